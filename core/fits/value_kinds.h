// Reading a copy's whole text as the kinds of value it may be, likeliest first:
// a fixed sequence of rules, so one text always reads the same way.
#pragma once

#include <string_view>
#include <vector>

#include "core/fits/value_kind.h"

namespace tavilune::core {

// Never empty; more than one kind only where a text reads several ways
// ("1234567" is a number and maybe a phone number).
std::vector<ValueKind> value_kinds(std::string_view text);

// The likeliest kind of a text.
ValueKind value_kind(std::string_view text);

std::vector<ValueKind> value_kinds_of(std::string_view text);

}  // namespace tavilune::core
