// The kinds of value a copy's text may be, and their stored names (the journal
// and the remembered-forms file keep a kind by its name, so names never change).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavilune::core {

// The order of the cases is part of the exported interface.
enum class ValueKind {
  Text,
  Email,
  Phone,
  Link,
  Number,
  Amount,
  Date,
  PostalCode,
  Address,
  PersonName
};

std::string value_kind_name(ValueKind kind);

// The kind whose name is exactly `name`, byte for byte.
std::optional<ValueKind> value_kind_named(std::string_view name);

}  // namespace tavilune::core
