// The reason a bar line shows: the full one when the bar fits it, else the
// first shorter variant that fits, else the last one, which is never measured.
#pragma once

#include <vector>

#include "kit/Interface/notif_content.h"
#include "kit/Interface/pile_metrics.h"
#include "ui/text.h"

namespace tavilune::kit {

using ReasonRuns = std::vector<NotifContent::Run>;

// The bar is measured with `content` as given (button included) and each
// reason in turn, against `widthNext` while the key is armed, else `widthMax`.
ReasonRuns fittedReason(NotifContent content, const std::vector<ReasonRuns>& shorter,
                        const PileMetrics& metrics, const ui::TextMeasurer& measurer);

}  // namespace tavilune::kit
