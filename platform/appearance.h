// The system's appearance: its name ("Aqua", "DarkAqua" or another), the
// accent, link and keyboard-focus colours, and the accessibility display
// settings Reduce Motion and Reduce Transparency, and whether VoiceOver or
// Switch Control runs. Observers hear each change.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/published.h"

namespace tavilune::platform {

// An sRGB colour, channels as fractions, with its opacity.
struct SystemColor {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 1;
  friend bool operator==(const SystemColor&, const SystemColor&) = default;
};

namespace appearanceName {
inline constexpr std::string_view aqua = "Aqua";
inline constexpr std::string_view darkAqua = "DarkAqua";
}  // namespace appearanceName

struct Appearance {
  std::string name{appearanceName::aqua};
  SystemColor accent;
  SystemColor link;
  SystemColor keyboardFocus;
  bool reduceMotion = false;
  bool reduceTransparency = false;
  // Assistive technology running: VoiceOver, Switch Control.
  bool voiceOver = false;
  bool switchControl = false;
  friend bool operator==(const Appearance&, const Appearance&) = default;

  // The candidate this appearance is drawn like: its own name, or the name a
  // high-contrast variant ("AccessibilityHighContrast" + name) is made from;
  // none when it matches no candidate.
  std::optional<std::string_view> bestMatch(std::initializer_list<std::string_view> candidates) const;
};

class AppearanceSource {
 public:
  using Handler = std::function<void(const Appearance&)>;
  virtual ~AppearanceSource() = default;
  virtual Appearance current() const = 0;
  // Each change is delivered on the main queue, with the appearance as it is
  // then, until the subscription ends.
  [[nodiscard]] virtual Subscription observe(Handler handler) = 0;
};

}  // namespace tavilune::platform
