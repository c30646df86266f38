// Property lists as the pasteboard and its readers exchange them: strings,
// lists and dictionaries, kept as bytes in the XML property-list form.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace tavilune::platform {

struct PropertyList {
  using List = std::vector<PropertyList>;
  using Dictionary = std::map<std::string, PropertyList>;
  std::variant<std::string, List, Dictionary> value;

  const std::string* string() const { return std::get_if<std::string>(&value); }
  const List* list() const { return std::get_if<List>(&value); }
  const Dictionary* dictionary() const { return std::get_if<Dictionary>(&value); }
  // The list's strings, or none when this is not a list of strings only.
  std::optional<std::vector<std::string>> strings() const;

  bool operator==(const PropertyList&) const = default;
};

std::vector<std::uint8_t> encodePropertyList(const PropertyList& list);
// None when the bytes are not a property list of the kinds above.
std::optional<PropertyList> decodePropertyList(std::span<const std::uint8_t> bytes);

}  // namespace tavilune::platform
