// Setting one stored setting by name through the stored form of the record,
// so the names and the checks are those the settings store itself uses.
#include "app/Scenario/scenario_settings.h"

#include <charconv>
#include <variant>

#include <nlohmann/json.hpp>

#include "app/Scenario/scenario_tokens.h"

namespace tavilune::app::scenario {
namespace {

using Json = nlohmann::json;

// Lists the names for the error message. They come from the encoded defaults, so a setting added
// to the record appears by itself; the tab setting is put in front separately.
std::string allowedKeys() {
  std::string keys(tabAfterPasteSetting);
  const Json record = Json::parse(*encodeSettings(AppSettings::defaults()));
  for (auto field = record.begin(); field != record.end(); ++field) keys += ", " + field.key();
  return keys;
}

// Quotes each value for the found half of a message: a and b become "a", "b", and an empty list
// becomes the word nothing.
std::string written(const std::vector<std::string>& values) {
  if (values.empty()) return "nothing";
  std::string text;
  for (const auto& value : values) text += (text.empty() ? "\"" : ", \"") + value + "\"";
  return text;
}

// The value as the stored record holds it, or what was expected.
std::variant<Json, std::string> valueFor(const Json& now, const std::vector<std::string>& values) {
  // The type of the value now stored decides how the words are read. A list takes them all, even
  // none; every other type needs exactly one.
  if (now.is_array()) return Json(values);
  if (values.size() != 1) {
    return expectedFound(now.is_boolean() ? "on or off" : "one value", written(values));
  }
  const std::string& value = values[0];
  if (now.is_boolean()) {
    if (auto on = switchValue(value)) return Json(*on);
    return expectedFound("on or off", written(values));
  }
  if (now.is_number_integer()) {
    int64_t number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // from_chars stops at the first character that is no digit, so "12px" leaves end short of the
    // text and is refused. Empty text and numbers too large for 64 bits are refused through the
    // error code.
    if (error != std::errc() || end != value.data() + value.size()) {
      return expectedFound("a whole number", written(values));
    }
    return Json(number);
  }
  return Json(value);
}

// Changes one field in the encoded record and decodes the whole again, so the result is either
// complete settings or a message, and the settings passed in stay as they were.
std::variant<AppSettings, std::string> apply(const AppSettings& settings, std::string_view key,
                                             const std::vector<std::string>& values) {
  const auto stored = encodeSettings(settings);
  Json record = Json::parse(*stored);
  const auto field = record.find(key);
  if (field == record.end()) {
    return expectedFound("a setting (" + allowedKeys() + ")", "\"" + std::string(key) + "\"");
  }
  auto value = valueFor(*field, values);
  if (auto* error = std::get_if<std::string>(&value)) return *error;
  *field = std::get<Json>(value);
  const SettingsDecoding decoded = decodeSettings(record.dump());
  // The decoder mends values it cannot accept. A repair therefore means that the new value was out
  // of bounds, and it is refused here instead of being replaced quietly.
  if (decoded.repaired || decoded.unreadable) {
    return expectedFound("a value " + std::string(key) + " can hold", written(values));
  }
  return decoded.settings;
}

}  // namespace

// The words are matched exactly, case included: "on" is true, "On" gives no value.
std::optional<bool> switchValue(std::string_view value) {
  if (value == "on" || value == "yes" || value == "true") return true;
  if (value == "off" || value == "no" || value == "false") return false;
  return std::nullopt;
}

std::optional<std::string> settingError(std::string_view key,
                                        const std::vector<std::string>& values) {
  if (key == tabAfterPasteSetting) {
    // This asks whether the word could be read, not what it says, so "off" is accepted just as
    // "on" is.
    if (values.size() == 1 && switchValue(values[0])) return std::nullopt;
    return expectedFound("on or off", written(values));
  }
  // The defaults serve as a trial record, so a setting can be checked with no application running;
  // the changed copy is dropped.
  auto applied = apply(AppSettings::defaults(), key, values);
  if (auto* error = std::get_if<std::string>(&applied)) return *error;
  return std::nullopt;
}

// Gives no reason when the key or value is refused; settingError has the message. The tab setting
// has no branch of its own here, unlike there.
std::optional<AppSettings> withSetting(const AppSettings& settings, std::string_view key,
                                       const std::vector<std::string>& values) {
  auto applied = apply(settings, key, values);
  if (auto* changed = std::get_if<AppSettings>(&applied)) return *changed;
  return std::nullopt;
}

}  // namespace tavilune::app::scenario
