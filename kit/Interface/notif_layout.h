// The measured bar: its width, the primary text as it fits, the reason line
// that fits, and where its button sits.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/Interface/notif_content.h"
#include "kit/Interface/pile_metrics.h"
#include "ui/geometry.h"
#include "ui/text.h"

namespace tavilune::kit {

struct NotifLayout {
  double width = 0;
  // What the content asks for before any zone, rounding or holding.
  double natural = 0;
  std::string primary;  // cut to fit when the content names a cut
  std::vector<NotifContent::Run> reason;  // the reason variant that fits
  // In the bar's own coordinates, centred vertically; none without a button.
  std::optional<ui::Rect> button;
  // The width of the button's key cap, 16 points and its legend's width:
  // measured here so that the button draws the cap it was given room for.
  std::optional<double> keyCap;

  // Fits `content` to `zone` when given, to the armed bar's width while its
  // key is armed, else to its natural width held in the metrics' range.
  static NotifLayout fit(const NotifContent& content, const PileMetrics& metrics, std::optional<double> zone,
                         const ui::TextMeasurer& measurer);
  // The capsule's width inside a window of `window` points: narrower by both
  // carry margins while a copy is carried, never below 0.
  static double capsuleWidth(double window, bool carried, const PileMetrics& metrics);
  // The width of the button alone (title, padding and key cap or link chevron).
  static double buttonWidth(const NotifContent& content, const PileMetrics& metrics,
                            const ui::TextMeasurer& measurer);
  // The key cap of a button with this legend.
  static double keyCapWidth(const std::string& key, const PileMetrics& metrics, const ui::TextMeasurer& measurer);
  // The width of a reason line's runs, each measured by itself.
  // The primary text cut as `mode` says until its whole width is within `room`.
  static std::string cutPrimary(const std::string& primary, MiddleTruncation::Mode mode, double room,
                                const PileMetrics& metrics, const ui::TextMeasurer& measurer);
  static double reasonWidth(const std::vector<NotifContent::Run>& runs, const PileMetrics& metrics,
                            const ui::TextMeasurer& measurer);

  friend bool operator==(const NotifLayout&, const NotifLayout&) = default;
};

}  // namespace tavilune::kit
