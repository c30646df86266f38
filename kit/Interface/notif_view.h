// What the bar says, drawn: the ⌘V key cap or a sign, the kind cap, one or
// two lines of words, a count and a button or link, over a glass surface,
// with a thin progress line along its bottom edge.
#pragma once

#include <optional>
#include <string>

#include "kit/Interface/notif_content.h"
#include "kit/Interface/notif_layout.h"
#include "kit/Interface/pile_metrics.h"
#include "kit/Interface/tokens.h"
#include "ui/image.h"
#include "ui/node.h"

namespace tavilune::kit {

struct NotifView {
  NotifContent content;
  NotifLayout layout;
  std::optional<ui::Image> picture;  // the thumbnail a picture copy's kind cap shows
  double width = 0;
  PileMetrics metrics;
  // The row only: no surface, no progress line, no accessibility element
  // (the open pile's capsule draws those itself).
  bool bare = false;
  // A copy number the key cap shows in place of "⌘V" while a copy is carried.
  std::optional<std::string> seat;
  // The key cap takes the bar over: everything else fades; only with a seat.
  bool takes = false;

  // `width` none: the layout's width.
  NotifView(NotifContent content, NotifLayout layout, std::optional<ui::Image> picture, std::optional<double> width,
            PileMetrics metrics, bool bare, std::optional<std::string> seat, bool takes);

  // The row's identity: a new copy, primary text or reason line cross-fades it.
  std::string said() const;
  // The label of a file's cap: the primary text's extension in capitals,
  // when it has one short enough.
  std::optional<std::string> fileExtension() const;

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const NotifView&, const NotifView&) = default;

  // The progress line `width` long: its track, and over it the part done, a
  // fraction held to 0…1 (0 for one that is not a number).
  static ui::Node progressLine(double fraction, double width, const PileMetrics& metrics, const Tokens& tokens);

 private:
  ui::Node face(const Tokens& tokens) const;
  ui::Node keyCap(const Tokens& tokens) const;
  std::vector<ui::Node> beside(const Tokens& tokens) const;
  ui::Node words(const Tokens& tokens) const;
  ui::Node countText(const Tokens& tokens) const;
  ui::Node progress(const Tokens& tokens) const;
};

}  // namespace tavilune::kit
