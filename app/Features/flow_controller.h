// The application-side controller of the Flow, a façade over its
// collaborators: the switch turns it on and off (and puts back the clipboard
// from before it), the intake brings each copy in and tells the person what
// became of it, the announcer announces copies and new Flows on the bar, the
// handout hands out the next paste and the books keep Tab after paste's
// facts. Pasting, the card actions and the offers are parts of their own. It
// owns them all, forwards to them and publishes the one state. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Features/after_paste_books.h"
#include "app/Features/copy_announcer.h"
#include "app/Features/copy_intake.h"
#include "app/Features/flow_card_actions.h"
#include "app/Features/flow_model.h"
#include "app/Features/flow_offers.h"
#include "app/Features/flow_pasting.h"
#include "app/Features/flow_services.h"
#include "app/Features/flow_switch.h"
#include "app/Features/paste_handout.h"
#include "base/check.h"
#include "platform/data_detector.h"
#include "platform/published.h"
#include "platform/workspace.h"

namespace tavilune::app {

class ThenTabModel;

class FlowController final : public FlowModel {
 public:
  // The margin after the previous Flow's time before it is forgotten.
  static constexpr platform::Nanoseconds forgetMargin = CopyAnnouncer::forgetMargin;

  // What comes once the other models exist, all of it required before launch.
  struct Connections {
    ThenTabModel& thenTab;
    // Tells a copy's kind on the bar as the pile does.
    const platform::DataDetector& detector;
    // The card actions' file check and plain pasteboard write (FlowCardActions::Hooks).
    std::function<std::optional<std::string>(const std::vector<core::Representation>&)> missingFile;
    std::function<bool(std::string_view text)> putPlainString;
    // The pastes' file check (FlowPasting::Hooks).
    std::function<std::vector<kit::FileReach>(const std::vector<core::Representation>&, double within)>
        reachFiles;
    // Whether a copy that reads as items or records gets an offer on the bar.
    std::function<bool()> makesProposals;
    // Reveal in Finder hands a copy's files here (`revealIn` shows them in a file browser window).
    std::function<void(const std::vector<std::string>& files)> showInFinder;
  };

  // Shows the files selected in a file browser window.
  static std::function<void(const std::vector<std::string>& files)> revealIn(
      platform::Workspace& workspace);

  explicit FlowController(FlowServices services);
  FlowController(const FlowController&) = delete;
  FlowController& operator=(const FlowController&) = delete;

  void connect(Connections connections);
  // Where the clipboard monitor hands its readings: the copies join the Flow.
  ClipboardMonitor::Connections monitorReadings();

  const platform::Published<State, platform::Notify::OnChange>& state() const override { return state_; }
  void stopBatch() override;
  // Reveal in Finder of a copy's files, through the connection.
  void showInFinder(const std::vector<std::string>& files) override;

  // Flow on and off (`FlowSwitch`), and copies in (`CopyIntake`).
  void setFlowMode(bool on) override;
  void restorePreferenceOnLaunch() override;
  void handleCopy(const Reading& reading, bool isExcluded,
                  const std::optional<core::SourceData>& source,
                  std::optional<int64_t> readAt) override;
  void protectedFilesCopied(int64_t readAt) override;
  bool addDropped(const Reading& reading, const std::optional<core::SourceData>& source,
                  const std::string& origin) override;
  std::vector<std::string> addCaptured(const std::vector<std::string>& values,
                                       const std::optional<core::SourceData>& source) override;
  void restorePasteboard() override;

  // The bar and the previous Flow (`CopyAnnouncer`).
  void updateHUD(bool copyFeedbackEnabled) override;
  void bringBackPreviousFlow() override;
  // Forgets the Flow put aside once its time is over (also after Clear Flow).
  void forgetThePreviousFlowInTime();

  // The next paste and its outcome (`PasteHandout`).
  PasteFlowStore::NextPaste nextPaste() override;
  PasteForm form(const PasteFlowStore::PreparedPaste& paste, bool filesOnly) const override;
  void handlePasteOutcome(const core::FlowOutcomeKind& outcome) override;
  bool endFlowAfterLastPaste() override;

  // After-paste bookkeeping for Tab after paste (`AfterPasteBooks`).
  bool wearsThenTab() const override;
  void pasteLeft(const PasteFlowStore::PreparedPaste& paste,
                 const std::optional<core::FlowOutcomeKind>& outcome, bool left) override;
  PasteFlowStore::NextPaste withoutSeparatorBeforeATab(PasteFlowStore::NextPaste next);

  // The parts that paste, act on cards and make offers.
  void pasteAllTriggered() override;
  void pasteAllTriggeredFromUI() override;
  platform::Task<> pasteNextAndWait(PasteboardWriter::Settle settle) override;
  void pasteNextFromTheNotif() override;
  platform::Task<> pasteNextFromTheNotifAndWait() override;
  void pasteAll(kit::PasteShape shape) override;
  void startOver() override;
  void reverseOrder() override;
  void setPlainText(bool on) override;
  void setJoinLines(bool on) override;
  void clearSequence() override;
  std::optional<std::vector<core::RepresentationData>> dragPayload(const std::string& id) override;
  void copyFilePath(const std::string& id) override;
  void back() override;
  void removeSequenceEntry(const std::string& id) override;
  void splitEntry(const std::string& id, const std::string& separator) override;
  void reorderEntry(const std::string& id, uint64_t to) override;
  std::optional<kit::Refusal> setAsNext(const std::string& id) override;
  std::optional<kit::FlowRun> runHoldingTheNextCopy() const override;
  void draggedOut(const std::string& id, bool taken) override;
  void addItsLink(const std::string& id) override;
  void copyAllAsOneRow() override;
  bool keepAsItems(const std::string& id) override;
  bool keepAsRecords(const std::string& id, bool firstRowNames) override;
  void redoRecord(const std::string& id) override;
  void skipRecord(const std::string& id) override;
  kit::RecordsBoard recordsBoard() const override;
  std::optional<std::vector<std::string>> files(const std::string& id) override;

 private:
  // The collaborators that hold the state, and the parts over them.
  void makeCollaborators();
  void makeParts();
  // Publishes what the collaborators hold; the batch is written by the pastes' hook.
  void publish();
  // Changes the state and publishes it when it changed.
  template <class Change>
  void update(Change&& change) {
    State next = state_.value();
    change(next);
    state_ = std::move(next);
  }

  FlowServices services_;
  std::optional<Connections> connections_;
  // Stops the process when used before `connect`.
  const Connections& connected() const {
    TAVILUNE_CHECK(connections_.has_value());
    return *connections_;
  }

  platform::Published<State, platform::Notify::OnChange> state_;
  // What it forwards to; they stand on `services_`, so they come after it.
  // Who writes which field of the state: the intake `lastCopyKept`,
  // `isCollectionLocked`, `lockedFeedbackShown` and `copiesThatCannotWait`; the
  // announcer `announcement`; the handout `pastedAhead`; the books
  // `tabRowInProgress`; the switch `keepOlderStash`; the pastes `batch`.
  std::unique_ptr<AfterPasteBooks> books_;
  std::unique_ptr<PasteHandout> handout_;
  std::unique_ptr<CopyAnnouncer> announcer_;
  std::unique_ptr<FlowSwitch> flowSwitch_;
  std::unique_ptr<CopyIntake> intake_;
  std::unique_ptr<FlowCardActions> cardActions_;
  std::unique_ptr<FlowOffers> offers_;
  std::unique_ptr<FlowPasting> pasting_;
};

}  // namespace tavilune::app
