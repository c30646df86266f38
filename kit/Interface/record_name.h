// The name of the record field the bar speaks of during a records run, set
// in front of the bar's primary text.
#pragma once

#include <optional>
#include <string>

#include "kit/Interface/pile_metrics.h"
#include "kit/Interface/tokens.h"
#include "ui/text.h"

namespace tavilune::kit {

struct RecordName {
  // Empty without a name; else the name and one en space, regular at the
  // value size with tabular digits, in the secondary label colour.
  static ui::AttributedText text(const std::optional<std::string>& name, const Tokens& tokens,
                                 const PileMetrics& metrics);
};

}  // namespace tavilune::kit
