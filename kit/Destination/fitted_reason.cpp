#include "kit/Destination/fitted_reason.h"

#include "kit/Interface/notif_layout.h"

namespace tavilune::kit {

ReasonRuns fittedReason(NotifContent content, const std::vector<ReasonRuns>& shorter,
                        const PileMetrics& metrics, const ui::TextMeasurer& measurer) {
  const double limit =
      content.key == NotifContent::Key::armed ? metrics.notif.widthNext : metrics.notif.widthMax;
  // Measured with the current reason alone: the layout would otherwise fall
  // back to a narrower variant by itself and always seem to fit.
  content.reasonIfTooWide.clear();
  content.reasonIfStillTooWide.clear();
  for (const ReasonRuns& candidate : shorter) {
    if (NotifLayout::fit(content, metrics, std::nullopt, measurer).natural <= limit) break;
    content.reason = candidate;
  }
  return content.reason;
}

}  // namespace tavilune::kit
