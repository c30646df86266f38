// Raw values and the sentence of each run that holds the order.
#include "kit/Interface/flow_run.h"

namespace tavilune::kit {

std::optional<FlowRun> FlowRun::fromRawValue(std::string_view raw) {
  for (FlowRun run : allCases) {
    if (run.rawValue() == raw) return run;
  }
  return std::nullopt;
}

std::string_view FlowRun::rawValue() const {
  switch (value_) {
    case pasteAll:
      return "pasteAll";
    case fill:
      return "fill";
    case pasteAllAs:
      return "pasteAllAs";
    case fillForward:
      return "fillForward";
  }
  return "pasteAll";
}

std::string_view FlowRun::holdsTheOrder() const {
  switch (value_) {
    case pasteAll:
      return "Paste All is running. Move it once it is over.";
    case fill:
      return "Destination Mode is filling a form. Move it once the fill is over.";
    case pasteAllAs:
      return "Paste All As is running. Move it once it is over.";
    case fillForward:
      return "Fill Forward is running. Move it once it is over.";
  }
  return "";
}

}  // namespace tavilune::kit
