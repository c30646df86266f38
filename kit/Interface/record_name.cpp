/*
 * Builds one styled run with the en space inside it, so that a missing name leaves no gap either.
 */
#include "kit/Interface/record_name.h"

namespace tavilune::kit {

ui::AttributedText RecordName::text(const std::optional<std::string>& name, const Tokens& tokens,
                                    const PileMetrics& metrics) {
  if (!name) return {};
  return ui::TextRun{*name + "\u2002", metrics.type.value, ui::FontWeight::Regular, true, 0, tokens.label2};
}

}  // namespace tavilune::kit
