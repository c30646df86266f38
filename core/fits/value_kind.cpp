// The one table of value-kind names.
#include "core/fits/value_kind.h"

#include <array>
#include <utility>

namespace tavilune::core {

namespace {

// Translates between kinds and names in both directions by scanning one table, so the two lookups
// cannot drift apart. A new kind needs a row here; without one value_kind_name answers "text",
// which reads back as Text and loses the kind.
constexpr std::array<std::pair<ValueKind, std::string_view>, 10> kNames{{
    {ValueKind::Text, "text"},
    {ValueKind::Email, "email"},
    {ValueKind::Phone, "phone"},
    {ValueKind::Link, "link"},
    {ValueKind::Number, "number"},
    {ValueKind::Amount, "amount"},
    {ValueKind::Date, "date"},
    {ValueKind::PostalCode, "postalCode"},
    {ValueKind::Address, "address"},
    {ValueKind::PersonName, "name"},
}};

}  // namespace

std::string value_kind_name(ValueKind kind) {
  for (const auto& [each, name] : kNames) {
    if (each == kind) return std::string(name);
  }
  return "text";
}

std::optional<ValueKind> value_kind_named(std::string_view name) {
  for (const auto& [kind, each] : kNames) {
    if (each == name) return kind;
  }
  return std::nullopt;
}

}  // namespace tavilune::core
