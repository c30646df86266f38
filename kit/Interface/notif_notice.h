// A titled notice on the bar: every refusal and every feature message reaches
// the bar as one.
#pragma once

#include <optional>
#include <string>

namespace tavilune::kit {

struct NotifNotice {
  std::string title;
  // Each "⌘V" in it is drawn as the chord.
  std::string message;
  // Used when `message` does not fit the bar's width.
  std::optional<std::string> shorter{};

  friend bool operator==(const NotifNotice&, const NotifNotice&) = default;
};

}  // namespace tavilune::kit
