#include "app/Services/settings_store_app_settings.h"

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

struct Field {
  std::string_view key;
  std::variant<Bool, Int, Text, List> member;
};

// The stored order of the keys.
const std::array<Field, 52> fields = {{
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
    {"toggleShortcutKeyCode", &AppSettings::toggleShortcutKeyCode},
    {"toggleShortcutModifiers", &AppSettings::toggleShortcutModifiers},
    {"backShortcutKeyCode", &AppSettings::backShortcutKeyCode},
    {"backShortcutModifiers", &AppSettings::backShortcutModifiers},
    {"repeatShortcutKeyCode", &AppSettings::repeatShortcutKeyCode},
    {"repeatShortcutModifiers", &AppSettings::repeatShortcutModifiers},
    {"skipShortcutKeyCode", &AppSettings::skipShortcutKeyCode},
    {"skipShortcutModifiers", &AppSettings::skipShortcutModifiers},
    {"openPopoverKeyCode", &AppSettings::openPopoverKeyCode},
    {"openPopoverModifiers", &AppSettings::openPopoverModifiers},
    {"destinationModeKeyCode", &AppSettings::destinationModeKeyCode},
    {"destinationModeModifiers", &AppSettings::destinationModeModifiers},
    {"pasteNextShortcutKeyCode", &AppSettings::pasteNextShortcutKeyCode},
    {"pasteNextShortcutModifiers", &AppSettings::pasteNextShortcutModifiers},
    {"pasteAllShortcutKeyCode", &AppSettings::pasteAllShortcutKeyCode},
    {"pasteAllShortcutModifiers", &AppSettings::pasteAllShortcutModifiers},
    {"clearFlowShortcutKeyCode", &AppSettings::clearFlowShortcutKeyCode},
    {"clearFlowShortcutModifiers", &AppSettings::clearFlowShortcutModifiers},
    {"yesShortcutKeyCode", &AppSettings::yesShortcutKeyCode},
    {"yesShortcutModifiers", &AppSettings::yesShortcutModifiers},
    {"nextShortcutKeyCode", &AppSettings::nextShortcutKeyCode},
    {"nextShortcutModifiers", &AppSettings::nextShortcutModifiers},
    {"pasteWhatFitsShortcutKeyCode", &AppSettings::pasteWhatFitsShortcutKeyCode},
    {"pasteWhatFitsShortcutModifiers", &AppSettings::pasteWhatFitsShortcutModifiers},
    {"captureShortcutKeyCode", &AppSettings::captureShortcutKeyCode},
    {"captureShortcutModifiers", &AppSettings::captureShortcutModifiers},
    {"fillForwardShortcutKeyCode", &AppSettings::fillForwardShortcutKeyCode},
    {"fillForwardShortcutModifiers", &AppSettings::fillForwardShortcutModifiers},
    {"pasteAllAsShortcutKeyCode", &AppSettings::pasteAllAsShortcutKeyCode},
    {"pasteAllAsShortcutModifiers", &AppSettings::pasteAllAsShortcutModifiers},
}};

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
    if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<int64_t>();
    if (value.is_number_unsigned()) {
      const auto n = value.get<uint64_t>();
      if (n <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        return static_cast<int64_t>(n);
      }
      return std::nullopt;
    }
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
    if (bytesWereRepaired && s.find(replacement) != std::string::npos) return std::nullopt;
    return s;
  }
};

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

const std::array<ChordPath, 15> shortcutPaths = {{
    {&AppSettings::toggleShortcutKeyCode, &AppSettings::toggleShortcutModifiers},
    {&AppSettings::openPopoverKeyCode, &AppSettings::openPopoverModifiers},
    {&AppSettings::yesShortcutKeyCode, &AppSettings::yesShortcutModifiers},
    {&AppSettings::nextShortcutKeyCode, &AppSettings::nextShortcutModifiers},
    {&AppSettings::pasteWhatFitsShortcutKeyCode, &AppSettings::pasteWhatFitsShortcutModifiers},
    {&AppSettings::destinationModeKeyCode, &AppSettings::destinationModeModifiers},
    {&AppSettings::captureShortcutKeyCode, &AppSettings::captureShortcutModifiers},
    {&AppSettings::fillForwardShortcutKeyCode, &AppSettings::fillForwardShortcutModifiers},
    {&AppSettings::pasteAllAsShortcutKeyCode, &AppSettings::pasteAllAsShortcutModifiers},
    {&AppSettings::pasteAllShortcutKeyCode, &AppSettings::pasteAllShortcutModifiers},
    {&AppSettings::clearFlowShortcutKeyCode, &AppSettings::clearFlowShortcutModifiers},
    {&AppSettings::backShortcutKeyCode, &AppSettings::backShortcutModifiers},
    {&AppSettings::repeatShortcutKeyCode, &AppSettings::repeatShortcutModifiers},
    {&AppSettings::skipShortcutKeyCode, &AppSettings::skipShortcutModifiers},
    {&AppSettings::pasteNextShortcutKeyCode, &AppSettings::pasteNextShortcutModifiers},
}};

SettingsDecoding decodeSettings(std::string_view bytes) {
  SettingsDecoding out;
  Reader reader;
  std::string repaired;
  if (!core::is_valid_utf8(bytes)) {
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
                     for (const Json& entry : *value) {
                       if (auto v = reader.text(entry)) (s.*member).push_back(*v); else bad();
                     }
                   },
               },
               field.member);
  }

  // A chord is a pair: one half that could not be read takes the default pair.
  for (const auto& [code, modifiers] : shortcutPaths) {
    for (const Field& field : fields) {
      const auto* asInt = std::get_if<Int>(&field.member);
      if (!asInt || (*asInt != code && *asInt != modifiers)) continue;
      const Json* value = present(object, field.key);
      if (value && !reader.integer(*value)) {
        s.*code = AppSettings::defaults().*code;
        s.*modifiers = AppSettings::defaults().*modifiers;
      }
    }
  }

  // The former name of the copy-feedback flag is read as its fallback.
  const Json* own = present(object, "copyFeedbackEnabled");
  const Json* legacy = present(object, "notificationsEnabled");
  if (!own || !reader.flag(*own)) {
    s.copyFeedbackEnabled = (legacy ? reader.flag(*legacy) : std::nullopt).value_or(true);
  }
  if (s.sessionRecoveryEnabled) s.clearOnQuit = false;
  return out;
}

std::optional<std::string> encodeSettings(const AppSettings& s) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const Field& field : fields) {
    std::visit([&](auto member) { object[std::string(field.key)] = s.*member; }, field.member);
  }
  try {
    return object.dump();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

}  // namespace tavilune::app
