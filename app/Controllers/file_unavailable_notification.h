// The local notification the application state presents: a Notice under
// "notice" when a copied file cannot be handed over.
#pragma once

#include <string_view>

namespace tavilune::app {

inline constexpr std::string_view fileUnavailableNotification = "Tavilune.fileUnavailable";

}  // namespace tavilune::app
