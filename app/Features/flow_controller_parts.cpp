// The Flow's commands that belong to its parts: its own pastes, the card and
// pile actions and the offers.
#include "app/Features/flow_controller.h"

#include "app/Services/then_tab_model.h"
#include "base/check.h"

namespace tavilune::app {

// Builds the three parts that the forwarding methods below dereference without a check, so it must
// run before any of them. Each part gets the services, the controller and its own set of hooks.
// The hooks capture this, so they must not run once the controller is gone. connected() is called
// inside them, so it is looked up when a hook runs and not while the parts are being built.
void FlowController::makeParts() {
  cardActions_ = std::make_unique<FlowCardActions>(
      services_, *this,
      FlowCardActions::Hooks{
          .forgetThePreviousFlowInTime = [this] { forgetThePreviousFlowInTime(); },
          .addDropped =
              [this](const Reading& reading, const core::SourceData& source, std::string_view origin) {
                // std::string_view does not convert to std::string by itself, so the copy has to
                // be spelled out.
                return addDropped(reading, source, std::string(origin));
              },
          .missingFile =
              [this](const std::vector<core::Representation>& reps) {
                return connected().missingFile(reps);
              },
          .putPlainString =
              [this](std::string_view text) {
                return connected().putPlainString(text);
              },
      });
  offers_ = std::make_unique<FlowOffers>(
      services_, *this, FlowOffers::Hooks{.makesProposals = [this] {
        return connected().makesProposals();
      }});
  pasting_ = std::make_unique<FlowPasting>(
      services_, *this,
      FlowPasting::Hooks{
          .reachFiles =
              [this](const std::vector<core::Representation>& reps, double within) {
                return connected().reachFiles(reps, within);
              },
          .settleBeforeAPaste = [this] { return connected().thenTab.settleBeforeAPaste(); },
          .batchChanged = [this](std::optional<kit::FlowRun> run) {
            // The run replaces State::batch just as it comes, so an empty optional from the part
            // clears it.
            update([&](State& s) { s.batch = run; });
          },
      });
}

void FlowController::stopBatch() { pasting_->stopBatch(); }
void FlowController::pasteAllTriggered() { pasting_->pasteAllTriggered(); }
void FlowController::pasteAllTriggeredFromUI() { pasting_->pasteAllTriggeredFromUI(); }
// Hands back the part's own task without a co_await, so this wrapper adds no coroutine frame and
// the caller awaits the part's work directly.
platform::Task<> FlowController::pasteNextAndWait(PasteboardWriter::Settle settle) {
  return pasting_->pasteNextAndWait(settle);
}
void FlowController::pasteNextFromTheNotif() { pasting_->pasteNextFromTheNotif(); }
platform::Task<> FlowController::pasteNextFromTheNotifAndWait() {
  return pasting_->pasteNextFromTheNotifAndWait();
}
void FlowController::pasteAll(kit::PasteShape shape) { pasting_->pasteAll(shape); }

void FlowController::startOver() { cardActions_->startOver(); }
void FlowController::reverseOrder() { cardActions_->reverseOrder(); }
void FlowController::back() { cardActions_->back(); }
void FlowController::clearSequence() { cardActions_->clearSequence(); }
void FlowController::setPlainText(bool on) { cardActions_->setPlainText(on); }
void FlowController::setJoinLines(bool on) { cardActions_->setJoinLines(on); }
void FlowController::removeSequenceEntry(const std::string& id) { cardActions_->removeSequenceEntry(id); }
void FlowController::splitEntry(const std::string& id, const std::string& separator) {
  cardActions_->splitEntry(id, separator);
}
void FlowController::reorderEntry(const std::string& id, uint64_t to) { cardActions_->reorderEntry(id, to); }
// The part's answer is passed on untouched and nothing is reported from here, so a caller that
// drops the result loses the refusal.
std::optional<kit::Refusal> FlowController::setAsNext(const std::string& id) {
  return cardActions_->setAsNext(id);
}
std::optional<kit::FlowRun> FlowController::runHoldingTheNextCopy() const {
  return cardActions_->runHoldingTheNextCopy();
}
// An empty optional and an empty list are different answers, and both pass through as they come:
// test the optional before reading the list.
std::optional<std::vector<core::RepresentationData>> FlowController::dragPayload(const std::string& id) {
  return cardActions_->dragPayload(id);
}
void FlowController::draggedOut(const std::string& id, bool taken) { cardActions_->draggedOut(id, taken); }
void FlowController::copyFilePath(const std::string& id) { cardActions_->copyFilePath(id); }
std::optional<std::vector<std::string>> FlowController::files(const std::string& id) {
  return cardActions_->files(id);
}
void FlowController::addItsLink(const std::string& id) { cardActions_->addItsLink(id); }

// These commands go to offers_, whose single hook asks connected() whether proposals are made each
// time it runs, so a changed answer applies without building the part again.
void FlowController::copyAllAsOneRow() { offers_->copyAllAsOneRow(); }
bool FlowController::keepAsItems(const std::string& id) { return offers_->keepAsItems(id); }
bool FlowController::keepAsRecords(const std::string& id, bool firstRowNames) {
  return offers_->keepAsRecords(id, firstRowNames);
}
void FlowController::redoRecord(const std::string& id) { offers_->redoRecord(id); }
void FlowController::skipRecord(const std::string& id) { offers_->skipRecord(id); }
kit::RecordsBoard FlowController::recordsBoard() const { return offers_->recordsBoard(); }

}  // namespace tavilune::app
