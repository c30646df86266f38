// The three colours the screens take from the platform unchanged by the
// scheme: the control accent, the link colour and the keyboard-focus colour.
// A screen's host sets them from the platform appearance; the defaults are
// the simulated desktop's.
#pragma once

#include "platform/appearance.h"
#include "ui/color.h"
#include "ui/environment.h"

namespace tavilune::paper {

struct SystemColors {
  ui::RGBA accent = ui::RGBA(0, 122, 255, 1);
  ui::RGBA link = ui::RGBA(0, 104, 218, 1);
  ui::RGBA keyboardFocus = ui::RGBA(0, 103, 244, 0.5);
  friend bool operator==(const SystemColors&, const SystemColors&) = default;
};

struct SystemColorsKey {
  using Value = SystemColors;
  static Value defaultValue() { return {}; }
};

inline SystemColors systemColorsOf(const ui::Environment& env) { return env.get<SystemColorsKey>(); }

// A screen's environment under the system appearance: its colour scheme,
// motion and transparency settings, and its three colours.
ui::Environment screenEnvironment(const platform::Appearance& appearance);

}  // namespace tavilune::paper
