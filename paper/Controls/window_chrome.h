// A drawn window frame around a screen, to show and judge it outside a real
// window: rounded corners, a hairline and three traffic-light dots. The
// screen inside reads `ShowsFocusKey` to show its focused look.
#pragma once

#include "ui/environment.h"
#include "ui/node.h"

namespace tavilune::paper {

struct ShowsFocusKey {
  using Value = bool;
  static Value defaultValue() { return false; }
};

enum class WindowChromeKind { settings, firstLaunch };

struct PaperWindowChrome {
  static constexpr double radius = 16;
  // How far the dots stand in from the leading edge and from the top.
  static double lightsInset(WindowChromeKind kind) { return kind == WindowChromeKind::settings ? 19 : 9; }
};

ui::Node WindowChrome(WindowChromeKind kind, bool showsFocus, ui::Node content);

}  // namespace tavilune::paper
