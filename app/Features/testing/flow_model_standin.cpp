// The stand-in's paste-and-wait finishes at once: nothing is pasted.
#include "app/Features/testing/flow_model_standin.h"

namespace tavilune::app {
namespace {

platform::Task<> finished() {
  co_return;
}

}  // namespace

platform::Task<> FlowModelStandIn::pasteNextAndWait(PasteboardWriter::Settle) {
  calls.add("pasteNextAndWait");
  return finished();
}

platform::Task<> FlowModelStandIn::pasteNextFromTheNotifAndWait() {
  calls.add("pasteNextFromTheNotifAndWait");
  return finished();
}

}  // namespace tavilune::app
