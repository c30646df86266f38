// How a copy is written for one field: in the shape the field states, a full
// name split over two fields, a street and its town joined in one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/fits/field_ask.h"

namespace tavilune::core {

struct NameSplit {
  std::string first{};
  std::string last{};
  bool operator==(const NameSplit&) const = default;
};

// The text the field receives; absent when the copy is pasted unchanged.
std::optional<std::string> fit_value(std::string_view text, Shape shape);

// A name of exactly two words over a first-name and a last-name field.
std::optional<NameSplit> split_name(std::string_view text);

// "street, town", without the street's own trailing commas.
std::string join_address(std::string_view street, std::string_view town);

}  // namespace tavilune::core
