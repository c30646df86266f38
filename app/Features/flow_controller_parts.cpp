// The Flow's commands that belong to its parts (pasting, card actions, offers).
// TEMPORARY: each forwards to its part once that part is built; until then the
// command does nothing.
#include "app/Features/flow_controller.h"

namespace tavilune::app {
namespace {

platform::Task<> nothingPasted() { co_return; }

}  // namespace

void FlowController::pasteAllTriggered() {}
void FlowController::pasteAllTriggeredFromUI() {}
platform::Task<> FlowController::pasteNextAndWait() { return nothingPasted(); }
void FlowController::pasteAll(kit::PasteShape) {}
void FlowController::startOver() {}
void FlowController::reverseOrder() {}
void FlowController::setPlainText(bool) {}
void FlowController::setJoinLines(bool) {}
void FlowController::clearSequence() {}
std::optional<std::vector<core::RepresentationData>> FlowController::dragPayload(const std::string&) {
  return std::nullopt;
}
void FlowController::copyFilePath(const std::string&) {}

}  // namespace tavilune::app
