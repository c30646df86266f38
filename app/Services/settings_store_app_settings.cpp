/*
 * Translates between the settings structure and its stored JSON object. Two tables, one of plain
 * fields and one of chords, tie each stored key to its place in the structure, and both decoding
 * and encoding walk them, so a key cannot be written under one name and read under another.
 * Decoding starts from the defaults and overwrites only what it can read, noting the rest as
 * repaired or dropped. Rules that span several fields are applied last, once the single values are
 * in place.
 */
#include "app/Services/settings_store_app_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <variant>

#include <nlohmann/json.hpp>

#include "app/Services/settings_record_fields.h"
#include "base/overloaded.h"
#include "core/item/text_decoding.h"

namespace tavilune::app {
namespace {

using Json = nlohmann::json;
using Bool = bool AppSettings::*;
using Int = int64_t AppSettings::*;
using Text = std::string AppSettings::*;
using List = std::vector<std::string> AppSettings::*;

// Ties a key to a member pointer whose type selects the reader used for it. The size of the table
// below must equal its rows: a spare entry would hold an empty key and a null member pointer,
// which encodeSettings would follow.
struct Field {
  std::string_view key;
  std::variant<Bool, Int, Text, List> member;
};

// The stored order of the keys; the chords follow.
const std::array<Field, 22> fields = {{
    {"launchAtLogin", &AppSettings::launchAtLogin},
    {"startFlowAutomatically", &AppSettings::startFlowAutomatically},
    {"rememberLastFlowState", &AppSettings::rememberLastFlowState},
    {"lastFlowEnabled", &AppSettings::lastFlowEnabled},
    {"copyFeedbackPosition", &AppSettings::copyFeedbackPosition},
    {"destinationToolbarPosition", &AppSettings::destinationToolbarPosition},
    {"rememberCustomPosition", &AppSettings::rememberCustomPosition},
    {"maxItems", &AppSettings::maxItems},
    {"maxMemoryMB", &AppSettings::maxMemoryMB},
    {"dropOldest", &AppSettings::dropOldest},
    {"removeAfterPaste", &AppSettings::removeAfterPaste},
    {"separatorIndex", &AppSettings::separatorIndex},
    {"customSeparator", &AppSettings::customSeparator},
    {"sequentialSeparatorOn", &AppSettings::sequentialSeparatorOn},
    {"sequentialSeparatorIndex", &AppSettings::sequentialSeparatorIndex},
    {"sequentialCustomSeparator", &AppSettings::sequentialCustomSeparator},
    {"clearOnQuit", &AppSettings::clearOnQuit},
    {"copyFeedbackEnabled", &AppSettings::copyFeedbackEnabled},
    {"notificationsEnabled", &AppSettings::notificationsEnabled},
    {"pasteDelayMilliseconds", &AppSettings::pasteDelayMilliseconds},
    {"excludedApplications", &AppSettings::excludedApplications},
    {"sessionRecoveryEnabled", &AppSettings::sessionRecoveryEnabled},
}};

// One chord is stored under two keys, one for the key code and one for the modifiers.
struct ChordField {
  ChordSlot slot;
  StoredChordKeys keys;
};

// The chords' keys in their stored order.
const std::array<ChordField, ShortcutChords::size> chordFields = {{
    {ShortcutCommand::toggleFlow, {"toggleShortcutKeyCode", "toggleShortcutModifiers"}},
    {ShortcutCommand::back, {"backShortcutKeyCode", "backShortcutModifiers"}},
    {ShortcutCommand::repeatLast, {"repeatShortcutKeyCode", "repeatShortcutModifiers"}},
    {ShortcutCommand::skip, {"skipShortcutKeyCode", "skipShortcutModifiers"}},
    {ShortcutCommand::showFlow, {"openPopoverKeyCode", "openPopoverModifiers"}},
    {ShortcutCommand::destinationMode, {"destinationModeKeyCode", "destinationModeModifiers"}},
    {ChordSlot::paste(), {"pasteNextShortcutKeyCode", "pasteNextShortcutModifiers"}},
    {ShortcutCommand::pasteAll, {"pasteAllShortcutKeyCode", "pasteAllShortcutModifiers"}},
    {ShortcutCommand::clearFlow, {"clearFlowShortcutKeyCode", "clearFlowShortcutModifiers"}},
    {ShortcutCommand::yes, {"yesShortcutKeyCode", "yesShortcutModifiers"}},
    {ShortcutCommand::next, {"nextShortcutKeyCode", "nextShortcutModifiers"}},
    {ShortcutCommand::pasteWhatFits,
     {"pasteWhatFitsShortcutKeyCode", "pasteWhatFitsShortcutModifiers"}},
    {ShortcutCommand::capture, {"captureShortcutKeyCode", "captureShortcutModifiers"}},
    {ShortcutCommand::fillForward, {"fillForwardShortcutKeyCode", "fillForwardShortcutModifiers"}},
    {ShortcutCommand::pasteAllAs, {"pasteAllAsShortcutKeyCode", "pasteAllAsShortcutModifiers"}},
}};

// The key code none is stored as.
constexpr int64_t noKeyCode = -1;

// U+FFFD in UTF-8.
constexpr std::string_view replacement = "\xEF\xBF\xBD";

// Reads the values a field can hold; none for anything else.
struct Reader {
  // The stored bytes had ill-formed UTF-8 that was replaced to parse them:
  // a text holding a replacement character may be one of the damaged ones.
  bool bytesWereRepaired = false;

  std::optional<bool> flag(const Json& value) const {
    if (value.is_boolean()) return value.get<bool>();
    return std::nullopt;
  }

  // The JSON library's own conversion truncates fractions and wraps large
  // numbers without a word; only exact 64-bit integers are taken.
  std::optional<int64_t> integer(const Json& value) const {
    // The library counts unsigned numbers as integers too, and parses those without a minus sign
    // as unsigned, so this branch takes the negative ones.
    if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<int64_t>();
    if (value.is_number_unsigned()) {
      const auto n = value.get<uint64_t>();
      if (n <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        return static_cast<int64_t>(n);
      }
      return std::nullopt;
    }
    // Whole numbers written as fractions or with exponents are accepted: 20.0 gives 20 and 1e3
    // gives 1000, but 20.5 gives none. Integers too large for 64 bits also arrive here as doubles
    // and fail the range test.
    if (value.is_number_float()) {
      const double d = value.get<double>();
      // 2^63 is exactly representable; every double below it in magnitude fits.
      if (std::isfinite(d) && std::trunc(d) == d && d >= -9223372036854775808.0 &&
          d < 9223372036854775808.0) {
        return static_cast<int64_t>(d);
      }
    }
    return std::nullopt;
  }

  std::optional<std::string> text(const Json& value) const {
    if (!value.is_string()) return std::nullopt;
    std::string s = value.get<std::string>();
    // A replacement character that was in the text from the start cannot be told from one put in
    // by the repair, so both are refused. In a record that was valid UTF-8 the character is kept.
    if (bytesWereRepaired && s.find(replacement) != std::string::npos) return std::nullopt;
    return s;
  }
};

// A null counts as a missing key, so it keeps the default without being noted as a repair. The
// pointer leads into the object and is valid only while that object is alive and unchanged.
const Json* present(const Json& object, std::string_view key) {
  auto found = object.find(key);
  if (found == object.end() || found->is_null()) return nullptr;
  return &*found;
}

}  // namespace

const AppSettings& AppSettings::defaults() {
  static const AppSettings record{};
  return record;
}

// A slot without a row in the table gets empty keys.
StoredChordKeys storedKeys(ChordSlot slot) {
  for (const ChordField& field : chordFields) {
    if (field.slot == slot) return field.keys;
  }
  return {};
}

SettingsDecoding decodeSettings(std::string_view bytes) {
  SettingsDecoding out;
  Reader reader;
  std::string repaired;
  if (!core::is_valid_utf8(bytes)) {
    // The view now points into this string, which is therefore declared outside the block to
    // outlive the parsing.
    repaired = core::lossy_utf8(bytes);
    bytes = repaired;
    reader.bytesWereRepaired = true;
  }
  Json object = Json::parse(bytes, nullptr, /*allow_exceptions=*/false);
  if (object.is_discarded()) {
    // One damaged character costs only its field: the others are read alone.
    object = readFieldByField(bytes);
    out.repaired = true;
  }
  // Also catches sound JSON of another kind, such as [1]. Unreadable and repaired are never both
  // set: here nothing was saved, so the repair is taken back.
  if (!object.is_object()) {
    out.unreadable = true;
    out.repaired = false;
    return out;
  }

  AppSettings& s = out.settings;
  auto bad = [&out] { out.repaired = true; };
  for (const Field& field : fields) {
    const Json* value = present(object, field.key);
    if (!value) continue;
    // A value of the wrong type keeps the default.
    const auto take = [&](auto member, auto read) {
      if (read) s.*member = *read; else bad();
    };
    std::visit(base::overloaded{
                   [&](Bool member) { take(member, reader.flag(*value)); },
                   [&](Int member) { take(member, reader.integer(*value)); },
                   [&](Text member) { take(member, reader.text(*value)); },
                   [&](List member) {
                     if (!value->is_array()) {
                       bad();
                       return;
                     }
                     // An entry that is no text goes alone; the others stay excluded.
                     auto& kept = s.*member;
                     for (const Json& entry : *value) {
                       auto v = reader.text(entry);
                       // Length is in bytes and is tested before the count, so an overlong entry
                       // is counted as too long even when the list is full. Drops for either limit
                       // have their own counts and do not mark the record as repaired.
                       if (!v) {
                         bad();
                       } else if (v->size() > AppSettings::longestApplicationIdentifier) {
                         ++out.excludedTooLong;
                       } else if (kept.size() >= AppSettings::mostExcludedApplications) {
                         ++out.excludedBeyondTheMost;
                       } else {
                         kept.push_back(std::move(*v));
                       }
                     }
                   },
               },
               field.member);
  }

  // A chord is a pair: one half that could not be read, a key code off the
  // keyboard or a negative modifier integer, which no version writes, takes
  // the default pair. A missing half is the default's half.
  for (const ChordField& field : chordFields) {
    const auto& fallback = AppSettings::defaults().chords[field.slot];
    // None means the half is there but cannot be read; a missing half gives the fallback. A record
    // with only a key code thus gets the default's modifiers, or 0 when the default has no chord.
    const auto half = [&](std::string_view key, int64_t otherwise) -> std::optional<int64_t> {
      const Json* value = present(object, key);
      return value ? reader.integer(*value) : otherwise;
    };
    const auto keyCode = half(field.keys.keyCode, fallback ? fallback->keyCode : noKeyCode);
    const auto modifiers =
        half(field.keys.modifiers, fallback ? static_cast<int64_t>(fallback->modifiers) : 0);
    if (!keyCode || !modifiers) {
      bad();
      continue;
    }
    // A stored -1 is a choice of no chord, so it clears the default chord, whatever the modifiers
    // are, and is not a repair.
    if (*keyCode == noKeyCode) {
      s.chords[field.slot] = std::nullopt;
      continue;
    }
    const auto chord =
        *modifiers >= 0 ? StoredChord::read(*keyCode, *modifiers) : std::optional<StoredChord>();
    // On failure the slot is left untouched and still holds the default pair.
    if (chord) s.chords[field.slot] = chord; else bad();
  }

  // The former name of the copy-feedback flag is read as its fallback.
  const Json* own = present(object, "copyFeedbackEnabled");
  const Json* legacy = present(object, "notificationsEnabled");
  // With the own key missing or unreadable, a stored notificationsEnabled of false turns the
  // feedback off; with neither readable it is on. This has to follow the field loop, whose result
  // it overwrites.
  if (!own || !reader.flag(*own)) {
    s.copyFeedbackEnabled = (legacy ? reader.flag(*legacy) : std::nullopt).value_or(true);
  }
  // Session recovery wins over clearing on quit. Both values must have been read by now, and the
  // change is not reported as a repair.
  if (s.sessionRecoveryEnabled) s.clearOnQuit = false;
  return out;
}

// Both load and setSettings pass through this clamp, so a published pause is within the limits;
// load also compares the result with its input to see whether the record must be rewritten.
std::chrono::milliseconds pasteDelay(int64_t storedMilliseconds) {
  return std::chrono::milliseconds(std::clamp(storedMilliseconds, AppSettings::minPasteDelayMs,
                                              AppSettings::maxPasteDelayMs));
}

std::optional<std::string> encodeSettings(const AppSettings& s) {
  // The ordered kind keeps keys as inserted, so the record follows the tables' order; the plain
  // one would sort them by name.
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const Field& field : fields) {
    std::visit([&](auto member) { object[std::string(field.key)] = s.*member; }, field.member);
  }
  for (const ChordField& field : chordFields) {
    const auto& chord = s.chords[field.slot];
    // No chord is written out as -1 and 0 rather than left out, because a missing key would be
    // read back as the default chord.
    object[std::string(field.keys.keyCode)] = chord ? chord->keyCode : noKeyCode;
    object[std::string(field.keys.modifiers)] = chord ? static_cast<int64_t>(chord->modifiers) : 0;
  }
  // Dumping throws when a text is not valid UTF-8. The caller then gets none instead of a partial
  // record.
  try {
    return object.dump();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

}  // namespace tavilune::app
