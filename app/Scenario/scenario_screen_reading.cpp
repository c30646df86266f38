// Reading a picture of the screen: "save picture of the screen|bar|pile to FILE".
#include "app/Scenario/scenario_line.h"

namespace tavilune::app::scenario {

std::optional<Parsed> readScreenPicture(Line& line) {
  if (!line.word("the")) return std::nullopt;
  using Of = SaveScreenPicture::Of;
  std::optional<Of> of;
  if (line.word("screen")) of = Of::screen;
  else if (line.word("bar")) of = Of::bar;
  else if (line.word("pile")) of = Of::pile;
  if (!of) return line.expected("screen, bar or pile");
  if (!line.word("to")) return line.expected("to");
  const auto file = line.name();
  if (!file) return line.expected("a file's name");
  return finished(line, SaveScreenPicture{*of, *file});
}

}  // namespace tavilune::app::scenario
