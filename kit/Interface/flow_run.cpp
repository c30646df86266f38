// The sentence of each run that holds the order.
#include "kit/Interface/flow_run.h"

namespace tavilune::kit {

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
