// What a form field asks for, read from its label, placeholder and identifier
// only (never from what it holds): a kind of value, a part of a name, a shape,
// a town, or a secret for which nothing may be chosen.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fits/value_kind.h"

namespace tavilune::core {

enum class NamePart { Whole, First, Last };

// How a value must be written for the field.
enum class Shape { AsCopied, DigitsOnly, PlainNumber };

// What a form says of one field; an absent text reads like an empty one.
struct FieldSign {
  std::optional<std::string> label{};
  std::optional<std::string> placeholder{};
  std::optional<std::string> identifier{};
  bool operator==(const FieldSign&) const = default;
};

struct FieldAsk {
  std::optional<ValueKind> kind{};
  std::optional<NamePart> part{};  // present exactly when kind is PersonName
  Shape shape = Shape::AsCopied;
  bool is_town = false;  // there is no value kind for a town
  bool is_secret = false;
  bool operator==(const FieldAsk&) const = default;
};

FieldAsk field_asks(const FieldSign& sign);

// The lower-cased words of a label or identifier: runs of letters and digits,
// also cut where a capital follows a small letter ("postalCode": postal, code).
std::vector<std::string> tokens(std::string_view text);

}  // namespace tavilune::core
