// The façade's own work: its collaborators made over the services, the
// connections, and the one state published from what they hold.
#include "app/Features/flow_controller.h"

#include <utility>

#include "base/check.h"
#include "base/main_thread.h"

namespace tavilune::app {

// The order matters: the services move into their member first because the collaborators are built
// over it, and mirrorLock needs the intake that makeCollaborators creates. The connections come
// later through connect, so nothing that runs during construction may call connected(), which
// would stop the process.
FlowController::FlowController(FlowServices services) : services_(std::move(services)) {
  TAVILUNE_CHECK_MAIN_THREAD();
  makeCollaborators();
  makeParts();
  intake_->mirrorLock();
}

// The hooks capture this and look up their collaborator when they run, not when they are made.
// That lets an earlier one name a later one, as the handout does with the announcer and the switch
// with the intake. The price is that a hook must not fire before its target exists. The changed
// hook is the strictest: publish reads all five collaborators, so it may run only once the last of
// them is made.
void FlowController::makeCollaborators() {
  const auto changed = [this] { publish(); };
  // The Tab model is fetched through connected() at each call, because the books are made before
  // connect has supplied it.
  books_ = std::make_unique<AfterPasteBooks>(
      services_, *this,
      AfterPasteBooks::Hooks{.thenTab = [this]() -> ThenTabModel& { return connected().thenTab; },
                             .changed = changed});
  // Takes the books themselves, not a hook that finds them later, so books_ must already be filled
  // here.
  handout_ = std::make_unique<PasteHandout>(
      services_, *this, *books_,
      PasteHandout::Hooks{.announcedPasted = [this](const std::string& id) { announcer_->pasted(id); },
                          .changed = changed});
  announcer_ = std::make_unique<CopyAnnouncer>(
      services_, *this,
      CopyAnnouncer::Hooks{
          .detector = [this]() -> const platform::DataDetector& { return connected().detector; },
          .changed = changed});
  flowSwitch_ = std::make_unique<FlowSwitch>(
      services_, *this,
      FlowSwitch::Hooks{.mirrorLock = [this] { intake_->mirrorLock(); }, .changed = changed});
  // The propose hook reaches offers_, which is not made in this method, so no copy may be taken in
  // until that part exists too.
  intake_ = std::make_unique<CopyIntake>(
      services_, *this,
      CopyIntake::Hooks{
          .joined = [this](const std::string& id) { announcer_->joined(id); },
          .announceNewFlow = [this] { announcer_->announceNewFlow(); },
          .propose = [this](const std::string& id) { offers_->proposeWhatItReadsAs(id); },
          .rememberExisting =
              [this](const ClipboardMonitor::Representations& reading) {
                flowSwitch_->rememberExisting(reading);
              },
          .changed = changed});
}

// Replaces the whole state with what the collaborators hold at this moment. The batch has no
// collaborator to ask, so it is carried over from the current state; left out, it would be reset
// by each change elsewhere. A field added to State needs a line here for the same reason.
void FlowController::publish() {
  // Made whole from its writers, so a change copies the state once.
  state_ = State{
      .lastCopyKept = intake_->lastCopyKept(),
      .isCollectionLocked = intake_->isCollectionLocked(),
      .copiesThatCannotWait = intake_->copiesThatCannotWait(),
      .batch = state_.value().batch,
      .announcement = announcer_->announcement(),
      .pastedAhead = handout_->pastedAhead(),
      .tabRowInProgress = books_->tabRowInProgress(),
      .lockedFeedbackShown = intake_->lockedFeedbackShown(),
      .keepOlderStash = flowSwitch_->keepOlderStash(),
  };
}

// The checks cover the functions, which can be empty; the Tab model and the detector are
// references, so they must outlive their use by this controller. A second call replaces the whole
// set. The struct is built in place because its reference members rule out assignment.
void FlowController::connect(Connections connections) {
  TAVILUNE_CHECK_MAIN_THREAD();
  TAVILUNE_CHECK(connections.missingFile &&
                 connections.putPlainString && connections.reachFiles &&
                 connections.makesProposals && connections.showInFinder);
  connections_.emplace(std::move(connections));
}

// The returned function keeps a reference to the workspace, which must therefore outlive it. Files
// are revealed one by one in the order given, and an empty list does nothing.
std::function<void(const std::vector<std::string>& files)> FlowController::revealIn(
    platform::Workspace& workspace) {
  return [&workspace](const std::vector<std::string>& files) {
    for (const auto& file : files) workspace.revealFile(file);
  };
}

void FlowController::showInFinder(const std::vector<std::string>& files) {
  TAVILUNE_CHECK_MAIN_THREAD();
  connected().showInFinder(files);
}

// Flow on and off.
void FlowController::setFlowMode(bool on) { flowSwitch_->setFlowMode(on); }
// Checking here makes a forgotten connect stop the launch, not the first later action that happens
// to need a connection.
void FlowController::restorePreferenceOnLaunch() {
  // The end of start-up: every connection must be there by now.
  TAVILUNE_CHECK(connections_.has_value());
  flowSwitch_->restorePreferenceOnLaunch();
}
void FlowController::restorePasteboard() { flowSwitch_->restorePasteboard(); }

// Copies in.
ClipboardMonitor::Connections FlowController::monitorReadings() { return intake_->monitorReadings(); }
void FlowController::handleCopy(const Reading& reading, bool isExcluded,
                                const std::optional<core::SourceData>& source,
                                std::optional<int64_t> readAt) {
  intake_->handleCopy(reading, isExcluded, source, readAt);
}
void FlowController::protectedFilesCopied(int64_t readAt) { intake_->protectedFilesCopied(readAt); }
bool FlowController::addDropped(const Reading& reading,
                                const std::optional<core::SourceData>& source,
                                const std::string& origin) {
  return intake_->addDropped(reading, source, origin);
}
std::vector<std::string> FlowController::addCaptured(const std::vector<std::string>& values,
                                                     const std::optional<core::SourceData>& source) {
  return intake_->addCaptured(values, source);
}

// The bar and the previous Flow.
void FlowController::updateHUD(bool copyFeedbackEnabled) { announcer_->updateHUD(copyFeedbackEnabled); }
void FlowController::bringBackPreviousFlow() { announcer_->bringBackPreviousFlow(); }
void FlowController::forgetThePreviousFlowInTime() { announcer_->forgetThePreviousFlowInTime(); }

// The next paste and its outcome.
PasteFlowStore::NextPaste FlowController::nextPaste() { return handout_->nextPaste(); }
PasteForm FlowController::form(const PasteFlowStore::PreparedPaste& paste, bool filesOnly) const {
  return handout_->form(paste, filesOnly);
}
void FlowController::handlePasteOutcome(const core::FlowOutcomeKind& outcome) {
  handout_->handlePasteOutcome(outcome);
}
bool FlowController::endFlowAfterLastPaste() { return handout_->endFlowAfterLastPaste(); }

// After-paste bookkeeping for Tab after paste.
bool FlowController::wearsThenTab() const { return books_->wearsThenTab(); }
// The paste is taken by value and moved through, so the caller goes on with the returned one and
// not with what it passed in.
PasteFlowStore::NextPaste FlowController::withoutSeparatorBeforeATab(PasteFlowStore::NextPaste next) {
  return books_->withoutSeparatorBeforeATab(std::move(next));
}
void FlowController::pasteLeft(const PasteFlowStore::PreparedPaste& paste,
                               const std::optional<core::FlowOutcomeKind>& outcome, bool left) {
  books_->pasteLeft(paste, outcome, left);
}

}  // namespace tavilune::app
