// The bar's trailing button: its title followed by a small key cap with the
// key that answers it, or its title in a soft capsule.
#pragma once

#include <optional>
#include <string>

#include "kit/Interface/pile_metrics.h"
#include "kit/Interface/tokens.h"
#include "ui/node.h"

namespace tavilune::kit {

struct NotifButton {
  std::string title;
  std::optional<std::string> key;  // none: a capsule button
  PileMetrics metrics;
  // The key cap's width as the bar's layout measured it: 16 points and its
  // legend's width rounded up (see `NotifLayout::keyCapWidth`).
  double keyWidth = 16;

  NotifButton(std::string t, std::optional<std::string> k, PileMetrics m, double kw = 16)
      : title(std::move(t)), key(std::move(k)), metrics(std::move(m)), keyWidth(kw) {}

  // The small key cap's measures: a legend a point larger than the reason.
  static PileMetrics::Key keyCap(const PileMetrics& metrics, double width);

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const NotifButton&, const NotifButton&) = default;

 private:
  ui::Node word(const Tokens& tokens) const;
};

// A link-styled button: its title, semibold, and a right chevron, in one colour.
struct NotifLink {
  std::string title;
  PileMetrics metrics;

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const NotifLink&, const NotifLink&) = default;
};

}  // namespace tavilune::kit
