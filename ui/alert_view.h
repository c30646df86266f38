// An alert as a sheet shows it: the message, the informative text and the
// buttons stacked at full width, the first the default one, a destructive
// one's title in red. Every alert picture is this view.
#pragma once

#include "platform/dialogs.h"
#include "ui/layout.h"
#include "ui/node.h"

namespace tavilune::ui {

struct AlertView {
  static constexpr double width = 260;
  // A sheet hangs from under the unified title bar and toolbar.
  static constexpr double sheetTop = 52;

  platform::Alert alert;
  Node body(const Environment& env) const;
  friend bool operator==(const AlertView&, const AlertView&) = default;

  // The sheet over a window's content of `size`, centred under its top.
  static LaidOut sheet(const platform::Alert& alert, const Environment& env, Size size, const TextMeasurer& measurer);
};

}  // namespace tavilune::ui
