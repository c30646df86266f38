// Reading the steps of finding in the open pile.
#include "app/Scenario/scenario_line.h"

namespace tavilune::app::scenario {

std::optional<Parsed> readFindStep(Line& line, std::string_view verb) {
  if (verb != "find") return std::nullopt;
  const auto text = line.text();
  if (!text) return line.expected("a text in quotes");
  return finished(line, Find{*text});
}

}  // namespace tavilune::app::scenario
