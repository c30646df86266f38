// The stored settings as a scenario names them: every key of the stored
// settings record, and "tabAfterPaste" for the Tab-after-paste switch, which
// is a preference of its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Services/settings_store_app_settings.h"

namespace tavilune::app::scenario {

inline constexpr std::string_view tabAfterPasteSetting = "tabAfterPaste";

// None when the values suit the key; otherwise what was expected and found
// (for an unknown key, the keys there are).
std::optional<std::string> settingError(std::string_view key,
                                        const std::vector<std::string>& values);
// The settings with that key set; none when the values do not suit it or
// the key is "tabAfterPaste".
std::optional<AppSettings> withSetting(const AppSettings& settings, std::string_view key,
                                       const std::vector<std::string>& values);
// "on", "yes", "true" or "off", "no", "false"; none for anything else.
std::optional<bool> switchValue(std::string_view value);

}  // namespace tavilune::app::scenario
