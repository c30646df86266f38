// Any text handed to the scenario reader is read into steps or refused with
// the line it stopped at: never a crash, never a line that is not in the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "app/Scenario/scenario.h"
#include "base/check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavilune::app::scenario;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  const auto read = parseScenario(text);
  if (const auto* error = std::get_if<ParseError>(&read)) {
    TAVILUNE_CHECK(error->line >= 1 && error->line <= lines);
    return 0;
  }
  for (const Step& step : std::get<Scenario>(read).steps) {
    TAVILUNE_CHECK(step.line >= 1 && step.line <= lines);
  }
  return 0;
}
