// Which applications keep their text to themselves until they are asked.
#include <algorithm>
#include <array>

#include "kit/Capture/capture_pick.h"

namespace tavilune::kit {

namespace {

// Browsers whose pages publish their text only once assistance is asked for.
constexpr std::array<std::string_view, 7> askedBrowsers = {
    "com.google.Chrome",          "org.chromium.Chromium", "com.brave.Browser",
    "com.microsoft.edgemac",      "company.thebrowser.Browser",
    "com.vivaldi.Vivaldi",        "com.operasoftware.Opera",
};

// Applications built on an embedded browser behave the same.
constexpr std::array<std::string_view, 2> embeddedBrowsers = {
    "Electron Framework.framework",
    "Chromium Embedded Framework.framework",
};

bool isOrExtends(std::string_view bundleID, std::string_view family) {
  if (!bundleID.starts_with(family)) return false;
  return bundleID.size() == family.size() || bundleID[family.size()] == '.';
}

}  // namespace

bool CapturePick::publishesOnlyWhenAsked(std::string_view bundleID,
                                         const std::vector<std::string>& frameworks) {
  for (const std::string_view family : askedBrowsers) {
    if (isOrExtends(bundleID, family)) return true;
  }
  return std::any_of(frameworks.begin(), frameworks.end(), [](const std::string& entry) {
    return std::find(embeddedBrowsers.begin(), embeddedBrowsers.end(), entry) !=
           embeddedBrowsers.end();
  });
}

}  // namespace tavilune::kit
