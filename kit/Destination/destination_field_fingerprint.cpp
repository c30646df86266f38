#include "kit/Destination/destination_field_fingerprint.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <string_view>
#include <utility>

#include "core/item/unicode_text.h"
#include "kit/Destination/canonical_text.h"

namespace tavilune::kit {

namespace {

constexpr const char* kRole = "role";
constexpr const char* kSubrole = "subrole";
constexpr const char* kIdentifier = "identifier";
constexpr const char* kLabel = "label";
constexpr const char* kPlaceholder = "placeholder";
constexpr const char* kPath = "path";

bool isTidiedAway(char32_t c) { return c == U':' || c == U'*' || core::is_white_space(c); }

// A label "Name :* " names "Name"; one of only colons or asterisks names nothing.
std::optional<std::string> tidy(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const std::string_view trimmed = core::trim_white_space(*text);
  if (trimmed.empty()) return std::nullopt;
  const std::string_view tidied = core::trim_end(trimmed, isTidiedAway);
  if (tidied.empty()) return std::nullopt;
  return std::string(tidied);
}

bool sameText(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || canonicallyEqual(*a, *b);
}

void mix(std::size_t& seed, std::size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

void mixText(std::size_t& seed, const std::optional<std::string>& text) {
  mix(seed, text.has_value() ? 1 : 0);
  if (text) mix(seed, std::hash<std::string>{}(canonicalText(*text)));
}

using Decoded = std::variant<DestinationFieldFingerprint, DestinationFieldFingerprint::CodingError>;
using What = DestinationFieldFingerprint::CodingError::What;

// Absent for a missing key or a null; an error for any other kind of value.
std::optional<DestinationFieldFingerprint::CodingError> readText(const nlohmann::json& object,
                                                                 const char* key,
                                                                 std::optional<std::string>& out) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return std::nullopt;
  if (!found->is_string()) return DestinationFieldFingerprint::CodingError{What::wrongType, key};
  out = found->get<std::string>();
  return std::nullopt;
}

std::optional<int> pathIndex(const nlohmann::json& value) {
  constexpr auto kLowest = std::numeric_limits<int>::min();
  constexpr auto kHighest = std::numeric_limits<int>::max();
  if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    if (n > static_cast<std::uint64_t>(kHighest)) return std::nullopt;
    return static_cast<int>(n);
  }
  if (value.is_number_integer()) {
    const auto n = value.get<std::int64_t>();
    if (n < kLowest || n > kHighest) return std::nullopt;
    return static_cast<int>(n);
  }
  // A writer that spells whole numbers as 3.0 still means 3.
  if (value.is_number_float()) {
    const double n = value.get<double>();
    if (!(n >= kLowest && n <= kHighest) || std::trunc(n) != n) return std::nullopt;
    return static_cast<int>(n);
  }
  return std::nullopt;
}

}  // namespace

DestinationFieldFingerprint::DestinationFieldFingerprint(Parts parts) : parts_(std::move(parts)) {
  parts_.label = tidy(parts_.label);
  parts_.placeholder = tidy(parts_.placeholder);
}

std::optional<std::string> DestinationFieldFingerprint::name() const {
  if (parts_.label) return parts_.label;
  return parts_.placeholder;
}

nlohmann::json DestinationFieldFingerprint::encoded() const {
  nlohmann::json object = nlohmann::json::object();
  const std::pair<const char*, const std::optional<std::string>*> texts[] = {
      {kRole, &parts_.role},
      {kSubrole, &parts_.subrole},
      {kIdentifier, &parts_.identifier},
      {kLabel, &parts_.label},
      {kPlaceholder, &parts_.placeholder}};
  for (const auto& [key, text] : texts) {
    if (*text) object[key] = **text;
  }
  object[kPath] = parts_.path;
  return object;
}

Decoded DestinationFieldFingerprint::decoded(const nlohmann::json& object) {
  if (!object.is_object()) return CodingError{What::notAnObject, ""};
  Parts parts;
  const std::pair<const char*, std::optional<std::string>*> texts[] = {
      {kRole, &parts.role},
      {kSubrole, &parts.subrole},
      {kIdentifier, &parts.identifier},
      {kLabel, &parts.label},
      {kPlaceholder, &parts.placeholder}};
  for (const auto& [key, text] : texts) {
    if (auto error = readText(object, key, *text)) return *error;
  }
  const auto path = object.find(kPath);
  if (path == object.end()) return CodingError{What::missing, kPath};
  if (!path->is_array()) return CodingError{What::wrongType, kPath};
  for (const nlohmann::json& value : *path) {
    const std::optional<int> index = pathIndex(value);
    if (!index) return CodingError{What::wrongType, kPath};
    parts.path.push_back(*index);
  }
  return DestinationFieldFingerprint(Stored{}, std::move(parts));
}

bool operator==(const DestinationFieldFingerprint& a, const DestinationFieldFingerprint& b) {
  return a.parts_.path == b.parts_.path && sameText(a.parts_.role, b.parts_.role) &&
         sameText(a.parts_.subrole, b.parts_.subrole) &&
         sameText(a.parts_.identifier, b.parts_.identifier) &&
         sameText(a.parts_.label, b.parts_.label) &&
         sameText(a.parts_.placeholder, b.parts_.placeholder);
}

std::size_t DestinationFieldFingerprint::hash() const {
  std::size_t seed = 0;
  mixText(seed, parts_.role);
  mixText(seed, parts_.subrole);
  mixText(seed, parts_.identifier);
  mixText(seed, parts_.label);
  mixText(seed, parts_.placeholder);
  mix(seed, parts_.path.size());
  for (const int index : parts_.path) mix(seed, std::hash<int>{}(index));
  return seed;
}

}  // namespace tavilune::kit
