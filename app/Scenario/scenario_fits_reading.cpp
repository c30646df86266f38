// Reading the step that starts Paste What Fits.
#include "app/Scenario/scenario_line.h"

namespace tavilune::app::scenario {

std::optional<Parsed> readFitsStep(Line& line, std::string_view verb) {
  // "paste access" is another step.
  if (verb != "paste" || !isWord(line.t, line.at, "what")) return std::nullopt;
  ++line.at;
  if (!line.word("fits")) return line.expected("fits");
  return finished(line, ChoosePasteWhatFits{});
}

}  // namespace tavilune::app::scenario
