// One keyboard key: a rounded cap whose face stands on a lip, with a short
// legend, in the look of its state.
#pragma once

#include <optional>
#include <string>

#include "kit/Interface/notif_content.h"
#include "kit/Interface/pile_metrics.h"
#include "kit/Interface/tokens.h"
#include "ui/node.h"

namespace tavilune::kit {

struct KeycapView {
  NotifContent::Key state = NotifContent::Key::armed;
  PileMetrics::Key size;
  std::string legend;
  std::optional<RGBA> ink;
  double hairline = PileMetrics::standard().hairline;

  KeycapView(NotifContent::Key s, PileMetrics::Key k, std::string l, std::optional<RGBA> i)
      : state(s), size(k), legend(std::move(l)), ink(i) {}

  // The legend's colour: the ink, else the look's own.
  RGBA legendColor(const Tokens& tokens) const;

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const KeycapView&, const KeycapView&) = default;

 private:
  ui::Shape face(double inset) const;
  ui::Node armed(const Tokens::Amber& amber) const;
  ui::Node ready(const Tokens::Ready& ready) const;
  ui::Node hollow(const Tokens::Hollow& hollow) const;
};

}  // namespace tavilune::kit
