/*
 * Identifies a form field by its descriptive texts and its path of indexes, and carries that
 * identity to JSON and back. Texts read from another application are repaired and tidied on
 * construction, before anything compares, hashes or writes them. Equality and hash both go through
 * the canonical form of a text, so they must change together. Decoding stops at the first fault
 * and returns it as a value with the key concerned.
 */
#include "kit/Destination/destination_field_fingerprint.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <string_view>
#include <utility>

#include "core/engine/incoming_conversions.h"
#include "core/item/unicode_text.h"
#include "kit/Destination/canonical_text.h"

namespace tavilune::kit {

namespace {

constexpr const char* kFingerprintRole = "role";
constexpr const char* kFingerprintSubrole = "subrole";
constexpr const char* kFingerprintIdentifier = "identifier";
constexpr const char* kFingerprintLabel = "label";
constexpr const char* kFingerprintPlaceholder = "placeholder";
constexpr const char* kFingerprintPath = "path";

bool isTidiedOffFingerprint(char32_t c) { return c == U':' || c == U'*' || core::is_white_space(c); }

// A label "Name :* " names "Name"; one of only colons or asterisks names nothing.
std::optional<std::string> tidyFingerprintText(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const std::string_view trimmed = core::trim_white_space(*text);
  if (trimmed.empty()) return std::nullopt;
  // Only the end loses colons and asterisks: "Name :*" becomes "Name", while ":Name" stays as it
  // is.
  const std::string_view tidied = core::trim_end(trimmed, isTidiedOffFingerprint);
  if (tidied.empty()) return std::nullopt;
  return std::string(tidied);
}

// An absent text equals only another absent one; it does not match an empty text.
bool sameFingerprintText(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || canonicallyEqual(*a, *b);
}

void mixFingerprintHash(std::size_t& seed, std::size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

void mixFingerprintText(std::size_t& seed, const std::optional<std::string>& text) {
  // Mixes in whether the text is present, so that an absent text and an empty one feed the hash
  // differently, as equality tells them apart.
  mixFingerprintHash(seed, text.has_value() ? 1 : 0);
  // Hashes the canonical form because equality compares by it: an accent written as one character
  // or as two must give the same hash, or equal fingerprints would be lost in a hash table.
  if (text) mixFingerprintHash(seed, std::hash<std::string>{}(canonicalText(*text)));
}

using DecodedFingerprint = std::variant<DestinationFieldFingerprint, DestinationFieldFingerprint::CodingError>;
using FingerprintFault = DestinationFieldFingerprint::CodingError::What;

// Absent for a missing key or a null; an error for any other kind of value.
std::optional<DestinationFieldFingerprint::CodingError> readFingerprintText(const nlohmann::json& object,
                                                                 const char* key,
                                                                 std::optional<std::string>& out) {
  const auto found = object.find(key);
  // No error and nothing written: the caller's text stays absent.
  if (found == object.end() || found->is_null()) return std::nullopt;
  if (!found->is_string()) return DestinationFieldFingerprint::CodingError{FingerprintFault::wrongType, key};
  out = found->get<std::string>();
  return std::nullopt;
}

std::optional<int> fingerprintPathIndex(const nlohmann::json& value) {
  constexpr auto kLowest = std::numeric_limits<int>::min();
  constexpr auto kHighest = std::numeric_limits<int>::max();
  // Must come before the signed case, because the library's is_number_integer is true for unsigned
  // numbers too. Read as signed, 18446744073709551615 would turn into -1 and pass the range check.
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
    // The range is checked before the cast, since converting a double outside the range of int is
    // undefined. Written as a negated test, it also rejects NaN. 2.5 fails the second part, as its
    // whole part is 2.
    if (!(n >= kLowest && n <= kHighest) || std::trunc(n) != n) return std::nullopt;
    return static_cast<int>(n);
  }
  return std::nullopt;
}

}  // namespace

DestinationFieldFingerprint::DestinationFieldFingerprint(Parts parts) : parts_(std::move(parts)) {
  // Read from other applications: a text not well-formed would make every
  // later file of the remembered forms unwritable.
  for (std::optional<std::string>* text :
       {&parts_.role, &parts_.subrole, &parts_.identifier, &parts_.label, &parts_.placeholder}) {
    // Runs before the tidying below, so trimming works on well-formed text.
    if (*text) **text = core::valid_text(std::move(**text));
  }
  // Only the label and the placeholder are tidied; role, subrole and identifier keep their spaces
  // and punctuation.
  parts_.label = tidyFingerprintText(parts_.label);
  parts_.placeholder = tidyFingerprintText(parts_.placeholder);
}

// The label wins over the placeholder. A label of only colons was already dropped on construction,
// so the placeholder then gives the name.
std::optional<std::string> DestinationFieldFingerprint::name() const {
  if (parts_.label) return parts_.label;
  return parts_.placeholder;
}

nlohmann::json DestinationFieldFingerprint::encoded() const {
  nlohmann::json object = nlohmann::json::object();
  const std::pair<const char*, const std::optional<std::string>*> texts[] = {
      {kFingerprintRole, &parts_.role},
      {kFingerprintSubrole, &parts_.subrole},
      {kFingerprintIdentifier, &parts_.identifier},
      {kFingerprintLabel, &parts_.label},
      {kFingerprintPlaceholder, &parts_.placeholder}};
  for (const auto& [key, text] : texts) {
    // Absent texts are left out rather than written as null; decoding treats both as absent.
    if (*text) object[key] = **text;
  }
  // Written even when empty, because decoding refuses an object without a path.
  object[kFingerprintPath] = parts_.path;
  return object;
}

DecodedFingerprint DestinationFieldFingerprint::decoded(const nlohmann::json& object) {
  if (!object.is_object()) return CodingError{FingerprintFault::notAnObject, ""};
  Parts parts;
  const std::pair<const char*, std::optional<std::string>*> texts[] = {
      {kFingerprintRole, &parts.role},
      {kFingerprintSubrole, &parts.subrole},
      {kFingerprintIdentifier, &parts.identifier},
      {kFingerprintLabel, &parts.label},
      {kFingerprintPlaceholder, &parts.placeholder}};
  for (const auto& [key, text] : texts) {
    // The texts are read in the order of the table and before the path, so with several faults the
    // earliest in that order is reported.
    if (auto error = readFingerprintText(object, key, *text)) return *error;
  }
  const auto path = object.find(kFingerprintPath);
  if (path == object.end()) return CodingError{FingerprintFault::missing, kFingerprintPath};
  // A null path is a wrong type here, unlike a null text. An empty array is accepted.
  if (!path->is_array()) return CodingError{FingerprintFault::wrongType, kFingerprintPath};
  for (const nlohmann::json& value : *path) {
    const std::optional<int> index = fingerprintPathIndex(value);
    // One bad index refuses the whole fingerprint: a path with an entry skipped would point to
    // another field. The error names the path, not the position.
    if (!index) return CodingError{FingerprintFault::wrongType, kFingerprintPath};
    parts.path.push_back(*index);
  }
  return DestinationFieldFingerprint(Stored{}, std::move(parts));
}

bool operator==(const DestinationFieldFingerprint& a, const DestinationFieldFingerprint& b) {
  // The path is compared first, as comparing integers is cheaper than normalising texts.
  return a.parts_.path == b.parts_.path && sameFingerprintText(a.parts_.role, b.parts_.role) &&
         sameFingerprintText(a.parts_.subrole, b.parts_.subrole) &&
         sameFingerprintText(a.parts_.identifier, b.parts_.identifier) &&
         sameFingerprintText(a.parts_.label, b.parts_.label) &&
         sameFingerprintText(a.parts_.placeholder, b.parts_.placeholder);
}

// Mixes the same parts that equality compares. The standard promises equal std::hash results only
// within one run of a program, so the value must not be stored.
std::size_t DestinationFieldFingerprint::hash() const {
  std::size_t seed = 0;
  mixFingerprintText(seed, parts_.role);
  mixFingerprintText(seed, parts_.subrole);
  mixFingerprintText(seed, parts_.identifier);
  mixFingerprintText(seed, parts_.label);
  mixFingerprintText(seed, parts_.placeholder);
  mixFingerprintHash(seed, parts_.path.size());
  for (const int index : parts_.path) mixFingerprintHash(seed, std::hash<int>{}(index));
  return seed;
}

}  // namespace tavilune::kit
