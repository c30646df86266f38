// Width fitting of the bar: every piece measured as it is drawn, rounded up
// to a whole point by itself before the pieces are added.
#include "kit/Interface/notif_layout.h"

#include <algorithm>
#include <cmath>

#include "kit/Interface/measured_cut.h"
#include "kit/Interface/whole_width.h"

namespace tavilune::kit {
namespace {

using ui::FontWeight;

// The room everything but the primary text and the reason takes.
double fixedPart(const NotifContent& c, const PileMetrics& m, const ui::TextMeasurer& measurer) {
  const auto& n = m.notif;
  double f = n.paddingLeading + n.paddingTrailing;
  if (c.key) {
    f += m.key.width + n.spacing;
    if (c.kind) f += n.spacing + n.afterKeyInset + m.cap.inNotif;
    if (c.sign) f += n.spacing + n.afterKeyInset + m.sign.box;
  } else if (c.leadingKind || c.sign) {
    // The leading slot and its gap are only there when something is drawn in it.
    f += m.cap.leading + n.spacing;
  }
  if (c.count) {
    f += n.spacing + wholeWidth(measurer, c.count->strong, m.type.count, FontWeight::Semibold, 0) +
         wholeWidth(measurer, c.count->rest, m.type.count, FontWeight::Regular, 0);
    if (c.tag) f += wholeWidth(measurer, *c.tag + " · ", m.type.count, FontWeight::Regular, 0);
  }
  if (c.button)
    f += n.spacing + NotifLayout::buttonWidth(c, m, measurer) - (n.paddingTrailing - n.buttonTrailing);
  if (c.name) f += wholeWidth(measurer, *c.name, m.type.value, FontWeight::Regular, 0) + 6;
  return f;
}

}  // namespace

double NotifLayout::keyCapWidth(const std::string& key, const PileMetrics& m, const ui::TextMeasurer& measurer) {
  // Its legend is a point larger than the reason.
  const double legend = m.type.reason + 1;
  return 16 + wholeWidth(measurer, key, legend, FontWeight::Semibold, legend * m.key.legendTracking);
}

double NotifLayout::buttonWidth(const NotifContent& c, const PileMetrics& m, const ui::TextMeasurer& measurer) {
  const std::string title = c.button.value_or("");
  const auto& n = m.notif;
  if (c.buttonKey) {
    return n.buttonPadding + wholeWidth(measurer, title, m.type.value, FontWeight::Semibold, 0) + 7 +
           keyCapWidth(*c.buttonKey, m, measurer);
  }
  // A link draws its title semibold, followed by its chevron.
  const FontWeight weight = c.buttonIsLink ? FontWeight::Semibold : FontWeight::Medium;
  return 2 * n.buttonPadding + wholeWidth(measurer, title, m.type.value, weight, 0) + (c.buttonIsLink ? 12 : 0);
}

double NotifLayout::reasonWidth(const std::vector<NotifContent::Run>& runs, const PileMetrics& m,
                                const ui::TextMeasurer& measurer) {
  double w = 0;
  for (const auto& run : runs)
    w += wholeWidth(measurer, run.text, m.type.reason, run.isChord ? FontWeight::Medium : FontWeight::Regular,
                    m.type.reason * (run.isChord ? m.type.chordTracking : m.type.reasonTracking));
  return w;
}

NotifLayout NotifLayout::fit(const NotifContent& c, const PileMetrics& m, std::optional<double> zone,
                             const ui::TextMeasurer& measurer) {
  const auto& n = m.notif;
  const bool armed = c.key == NotifContent::Key::armed;
  const double f = fixedPart(c, m, measurer);
  const double room = zone ? *zone : armed ? n.widthNext : n.widthMax;

  const std::vector<NotifContent::Run>* reason = &c.reason;
  double reasonW = reasonWidth(*reason, m, measurer);
  for (const auto* narrower : {&c.reasonIfTooWide, &c.reasonIfStillTooWide}) {
    if (narrower->empty() || f + reasonW <= room) continue;
    reason = narrower;
    reasonW = reasonWidth(*reason, m, measurer);
  }

  const double kern = m.type.value * m.type.valueTracking;
  // A text that may be cut is shaped once, cluster by cluster: its width and
  // the guess of its cut both come from that one shaping.
  if (c.cut) measurer.clusterAdvances(pieceRun(c.primary, m.type.value, FontWeight::Semibold, kern));
  const double primaryW = wholeWidth(measurer, c.primary, m.type.value, FontWeight::Semibold, kern);
  NotifLayout out;
  out.natural = f + std::max(primaryW, reasonW) + (c.count ? n.countAir : 0);
  out.width = zone ? *zone : armed ? n.widthNext : n.width(out.natural);
  out.reason = *reason;
  if (c.button) {
    const double b = buttonWidth(c, m, measurer);
    out.button = ui::Rect{out.width - n.buttonTrailing - b, (n.height - n.buttonHeight) / 2, b, n.buttonHeight};
    if (c.buttonKey) out.keyCap = keyCapWidth(*c.buttonKey, m, measurer);
  }
  out.primary = c.primary;
  if (c.cut) {
    // The count's air is not taken from the primary text's room.
    out.primary = cutPrimary(c.primary, *c.cut, out.width - f, m, measurer);
  }
  return out;
}

std::string NotifLayout::cutPrimary(const std::string& primary, MiddleTruncation::Mode mode, double room,
                                    const PileMetrics& m, const ui::TextMeasurer& measurer) {
  const double kern = m.type.value * m.type.valueTracking;
  auto fits = [&](const std::string& candidate) {
    if (candidate.empty()) return room >= 0;
    return wholeWidth(measurer, candidate, m.type.value, FontWeight::Semibold, kern) <= room;
  };
  // Shaped once by cluster (which measures the whole text too); a candidate
  // is then its clusters' widths with the pairs at the cut measured, never
  // shaped whole. A width rounded up is within the room when the width is
  // within the room's whole points.
  std::vector<double> clusters = measurer.clusterAdvances(pieceRun(primary, m.type.value, FontWeight::Semibold, kern));
  if (fits(primary)) return primary;
  auto piece = [&](const std::string& text) {
    return measurer.advance(pieceRun(text, m.type.value, FontWeight::Semibold, kern));
  };
  const MiddleTruncation::Guide guide{std::move(clusters), piece("\xE2\x80\xA6"), std::floor(room)};
  return measuredCut(primary, mode, static_cast<size_t>(m.type.keptTail), fits, guide, piece);
}

double NotifLayout::capsuleWidth(double window, bool carried, const PileMetrics& m) {
  const double w = carried ? window - 2 * m.notif.carryMargin : window;
  return w > 0 ? w : 0;  // also 0 for a width that is not a number
}

}  // namespace tavilune::kit
