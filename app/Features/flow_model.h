// What the application shell and the services use of the one application-side
// controller of the Flow.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Services/paste_flow_store.h"
#include "app/Services/paste_form.h"
#include "app/Services/pasteboard_writer.h"
#include "core/engine/flow_outcome_kind.h"
#include "core/engine/representation_data.h"
#include "kit/Flow/announcement.h"
#include "kit/Interface/flow_run.h"
#include "kit/Interface/paste_shape.h"
#include "kit/Interface/records_board.h"
#include "kit/Interface/refusal.h"
#include "kit/Paste/as_it_is.h"
#include "platform/published.h"
#include "platform/task.h"

namespace tavilune::app {

// A file copy handed out ahead of waiting text, told to the bar once pasted.
struct PastedAhead {
  std::string id;
  int64_t textWaiting = 0;
  bool operator==(const PastedAhead&) const = default;
};

// Everything the Flow model keeps between calls, as one value.
struct FlowState {
  // The copy kept last and the change count it was read at.
  std::optional<kit::AsItIs::LastCopy> lastCopyKept;
  // The engine's lock as the Flow last saw it.
  bool isCollectionLocked = false;
  // Waiting copies whose files the system protects: they must be pasted
  // before the person's next copy.
  std::set<std::string> copiesThatCannotWait;
  // The batch under way: Paste All, or Paste All As in a shape.
  std::optional<kit::FlowRun> batch;
  // The copy the bar announces.
  kit::Announcement::State announcement;
  std::optional<PastedAhead> pastedAhead;
  // The copy whose row of fields is being pasted with Tab after paste.
  std::optional<std::string> tabRowInProgress;
  // The bar said, once per run, that the Flow keeps no new copies.
  bool lockedFeedbackShown = false;
  // A restore still owed from the last Flow keeps its clipboard over the new Flow's.
  bool keepOlderStash = false;

  bool operator==(const FlowState&) const = default;
};

class FlowModel {
 public:
  using State = FlowState;
  // A pasteboard reading: (type identifier, bytes) in pasteboard order.
  using Reading = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

  virtual ~FlowModel() = default;

  // The clipboard monitor's handlers, on the main thread.
  virtual void handleCopy(const Reading& reading, bool isExcluded,
                          const std::optional<core::SourceData>& source,
                          std::optional<int64_t> readAt) = 0;
  virtual void protectedFilesCopied(int64_t readAt) = 0;

  // Something that joins the Flow without being a copy (a drop, a link added
  // from a card, a captured value); `origin` names it in the journal. True
  // when it joined.
  virtual bool addDropped(const Reading& reading, const std::optional<core::SourceData>& source,
                          const std::string& origin) = 0;
  // Captured texts, each its own copy, in order; the ids of those that joined.
  virtual std::vector<std::string> addCaptured(const std::vector<std::string>& values,
                                               const std::optional<core::SourceData>& source) = 0;

  virtual void setFlowMode(bool on) = 0;
  virtual void restorePreferenceOnLaunch() = 0;
  virtual void updateHUD(bool copyFeedbackEnabled) = 0;

  // The paste paths the paste coordinator's callbacks reach.
  virtual void handlePasteOutcome(const core::FlowOutcomeKind& outcome) = 0;
  // Turns the Flow off after its last paste unless the person keeps it on;
  // true when it did.
  virtual bool endFlowAfterLastPaste() = 0;
  virtual void pasteAllTriggered() = 0;
  // Brings the application last in front back first.
  virtual void pasteAllTriggeredFromUI() = 0;
  // `settle` is `done` when a held paste chord settled the clipboard monitor already.
  virtual platform::Task<> pasteNextAndWait(PasteboardWriter::Settle settle) = 0;
  // A Paste Next pressed on our own bar or pile, or asked by the Next command:
  // refused while our window holds the keyboard outside the lesson. The first
  // starts the second and returns at once.
  virtual void pasteNextFromTheNotif() = 0;
  virtual platform::Task<> pasteNextFromTheNotifAndWait() = 0;
  // The paste a Command-V delivers: a prepared paste, nothing, or a refusal
  // because Finder would make a file of it.
  virtual PasteFlowStore::NextPaste nextPaste() = 0;
  // After each paste: `outcome` is the engine's answer on committing it (none
  // when it was not committed), `left` whether it reached the front application.
  virtual void pasteLeft(const PasteFlowStore::PreparedPaste& paste,
                         const std::optional<core::FlowOutcomeKind>& outcome, bool left) = 0;
  // How the pasteboard writer writes the prepared paste.
  virtual PasteForm form(const PasteFlowStore::PreparedPaste& paste, bool filesOnly) const = 0;
  virtual void pasteAll(kit::PasteShape shape) = 0;

  // The More commands of the same names.
  virtual void startOver() = 0;
  virtual void reverseOrder() = 0;
  virtual void setPlainText(bool on) = 0;
  virtual void setJoinLines(bool on) = 0;
  virtual void clearSequence() = 0;
  virtual void bringBackPreviousFlow() = 0;

  // What a drag of the card out of the pile carries; none when the drag must
  // not start (a file of the copy is gone).
  virtual std::optional<std::vector<core::RepresentationData>> dragPayload(
      const std::string& id) = 0;
  // A file copy's paths as text, joining the Flow as a copy of its own.
  virtual void copyFilePath(const std::string& id) = 0;

  // The pile's, the cards' and the shortcuts' edits of the Flow.
  virtual void back() = 0;
  virtual void removeSequenceEntry(const std::string& id) = 0;
  virtual void splitEntry(const std::string& id, const std::string& separator) = 0;
  virtual void reorderEntry(const std::string& id, uint64_t to) = 0;
  // None when the copy was made the next one.
  virtual std::optional<kit::Refusal> setAsNext(const std::string& id) = 0;
  // The batch that forbids moving copies now, if any.
  virtual std::optional<kit::FlowRun> runHoldingTheNextCopy() const = 0;
  // A drag of the card out of the pile ended; `taken` when the target took it.
  virtual void draggedOut(const std::string& id, bool taken) = 0;
  // The copy's page address joins the Flow right after it.
  virtual void addItsLink(const std::string& id) = 0;
  // The file paths of a file copy, for Reveal in Finder; none (after saying
  // why) when the copy or one of its files is gone.
  virtual std::optional<std::vector<std::string>> files(const std::string& id) = 0;
  // Shows those files in the file browser.
  virtual void showInFinder(const std::vector<std::string>& files) = 0;

  // What the waiting copies read as: one row, several items, records.
  virtual void copyAllAsOneRow() = 0;
  virtual bool keepAsItems(const std::string& id) = 0;
  virtual bool keepAsRecords(const std::string& id, bool firstRowNames) = 0;
  virtual void redoRecord(const std::string& id) = 0;
  virtual void skipRecord(const std::string& id) = 0;
  virtual kit::RecordsBoard recordsBoard() const = 0;

  // Puts back the clipboard from before the Flow.
  virtual void restorePasteboard() = 0;
  // The front application gets Tab after paste now.
  virtual bool wearsThenTab() const = 0;

  // Cancels a Paste All or Paste All As under way (at quit).
  virtual void stopBatch() = 0;

  // Published only when it changed.
  virtual const platform::Published<FlowState, platform::Notify::OnChange>& state() const = 0;
};

}  // namespace tavilune::app
