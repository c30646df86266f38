// A settable, recording stand-in for the Flow model until the real one comes:
// it remembers every call and answers what a test or the application sets.
#pragma once

#include "app/Features/flow_model.h"
#include "app/Support/call_log.h"

namespace tavilune::app {

// Stands in for the Flow model without keeping a Flow: commands are logged in calls by name with
// their main arguments, and questions are answered from fields a test sets beforehand. Large
// arguments are logged as a count or an id, and copies handed in are also kept whole. The state is
// a published value that a test assigns, so parts watching it react as they would to a real
// change. A test with a real Flow store can have nextPaste ask that store instead of giving a
// fixed answer.
class FlowModelStandIn : public FlowModel {
 public:
  void handleCopy(const Reading& reading, bool isExcluded,
                  const std::optional<core::SourceData>& source,
                  std::optional<int64_t> readAt) override {
    // The log takes the number of representations and the source's application; the full reading
    // and source go to copies.
    calls.add("handleCopy", reading.size(), isExcluded,
              source ? std::optional(source->app) : std::nullopt, readAt);
    copies.push_back({reading, source});
  }
  void protectedFilesCopied(int64_t readAt) override { calls.add("protectedFilesCopied", readAt); }
  bool addDropped(const Reading& reading, const std::optional<core::SourceData>&,
                  const std::string& origin) override {
    calls.add("addDropped", reading.size(), origin);
    // The answer does not depend on the reading: false unless the test has set it.
    return addDroppedAnswer;
  }
  std::vector<std::string> addCaptured(const std::vector<std::string>& values,
                                       const std::optional<core::SourceData>&) override {
    calls.add("addCaptured", values.size());
    return addCapturedAnswer;
  }
  void setFlowMode(bool on) override {
    // Kept beside the log so a test can check the last request directly; the published state is
    // left as it was.
    flowOn = on;
    calls.add("setFlowMode", on);
  }
  void restorePreferenceOnLaunch() override { calls.add("restorePreferenceOnLaunch"); }
  void updateHUD(bool copyFeedbackEnabled) override { calls.add("updateHUD", copyFeedbackEnabled); }
  void handlePasteOutcome(const core::FlowOutcomeKind&) override {
    calls.add("handlePasteOutcome");
  }
  bool endFlowAfterLastPaste() override {
    calls.add("endFlowAfterLastPaste");
    // Callers are told that the Flow did not end, whatever was pasted before.
    return false;
  }
  void pasteAllTriggered() override { calls.add("pasteAllTriggered"); }
  void pasteAllTriggeredFromUI() override { calls.add("pasteAllTriggeredFromUI"); }
  // Logs the call and returns a task that is already finished at its first step; settle is ignored
  // and nothing is pasted.
  platform::Task<> pasteNextAndWait(PasteboardWriter::Settle settle) override;
  void pasteNextFromTheNotif() override { calls.add("pasteNextFromTheNotif"); }
  platform::Task<> pasteNextFromTheNotifAndWait() override;
  PasteFlowStore::NextPaste nextPaste() override {
    calls.add("nextPaste");
    // The function wins over the fixed answer and is asked anew at each call, so a store behind it
    // can hand out a different copy every time.
    return nextPasteFrom ? nextPasteFrom() : nextPasteAnswer;
  }
  void pasteLeft(const PasteFlowStore::PreparedPaste& paste,
                 const std::optional<core::FlowOutcomeKind>& outcome, bool left) override {
    // Logs whether there was an outcome, not which one; a test that needs the kind has to look
    // elsewhere.
    calls.add("pasteLeft", paste.entry.id, outcome.has_value(), left);
  }
  PasteForm form(const PasteFlowStore::PreparedPaste&, bool filesOnly) const override {
    // Passes filesOnly through and leaves the copy time empty; the paste itself is not looked at
    // and the call is not logged.
    return PasteForm{.asCopiedAt = std::nullopt, .filesOnly = filesOnly};
  }
  void pasteAll(kit::PasteShape shape) override { calls.add("pasteAll", shape.rawValue()); }
  void startOver() override { calls.add("startOver"); }
  void reverseOrder() override { calls.add("reverseOrder"); }
  void setPlainText(bool on) override { calls.add("setPlainText", on); }
  void setJoinLines(bool on) override { calls.add("setJoinLines", on); }
  void clearSequence() override { calls.add("clearSequence"); }
  void bringBackPreviousFlow() override { calls.add("bringBackPreviousFlow"); }
  std::optional<std::vector<core::RepresentationData>> dragPayload(const std::string& id) override {
    calls.add("dragPayload", id);
    return std::nullopt;
  }
  void copyFilePath(const std::string& id) override { calls.add("copyFilePath", id); }
  void back() override { calls.add("back"); }
  void removeSequenceEntry(const std::string& id) override { calls.add("removeSequenceEntry", id); }
  void splitEntry(const std::string& id, const std::string& separator) override {
    calls.add("splitEntry", id, separator);
  }
  void reorderEntry(const std::string& id, uint64_t to) override {
    // The wanted position is logged as given, with no check against a range and no reordering.
    calls.add("reorderEntry", id, to);
  }
  std::optional<kit::Refusal> setAsNext(const std::string& id) override {
    calls.add("setAsNext", id);
    // Empty by default, which means no refusal; set a refusal to test the other path.
    return setAsNextAnswer;
  }
  std::optional<kit::FlowRun> runHoldingTheNextCopy() const override { return runHolding; }
  void draggedOut(const std::string& id, bool taken) override {
    calls.add("draggedOut", id, taken);
  }
  void addItsLink(const std::string& id) override { calls.add("addItsLink", id); }
  std::optional<std::vector<std::string>> files(const std::string& id) override {
    calls.add("files", id);
    // Answers none rather than an empty list, for any id.
    return std::nullopt;
  }
  void showInFinder(const std::vector<std::string>& files) override {
    calls.add("showInFinder", files.size());
  }
  void copyAllAsOneRow() override { calls.add("copyAllAsOneRow"); }
  bool keepAsItems(const std::string& id) override {
    calls.add("keepAsItems", id);
    // Shared with keepAsRecords: setting keepAnswer changes what both return.
    return keepAnswer;
  }
  bool keepAsRecords(const std::string& id, bool firstRowNames) override {
    calls.add("keepAsRecords", id, firstRowNames);
    return keepAnswer;
  }
  void redoRecord(const std::string& id) override { calls.add("redoRecord", id); }
  void skipRecord(const std::string& id) override { calls.add("skipRecord", id); }
  kit::RecordsBoard recordsBoard() const override { return board; }
  void restorePasteboard() override { calls.add("restorePasteboard"); }
  bool wearsThenTab() const override { return wearsThenTabAnswer; }
  void stopBatch() override { calls.add("stopBatch"); }
  // Hands out the very object a test writes to, so a watcher of this reference sees later
  // assignments.
  const platform::Published<State, platform::Notify::OnChange>& state() const override {
    return published;
  }

  // A batch began or ended, as the pastes tell it.
  void setBatch(std::optional<kit::FlowRun> run) {
    // Works on a copy and assigns it whole: the other parts of the state stay as they are, and the
    // change is published by the assignment. An empty run ends the batch.
    State next = published.value();
    next.batch = run;
    published = std::move(next);
  }
  // The state it shows; a test or a part under test sets it.
  platform::Published<State, platform::Notify::OnChange> published{};

  CallLog calls;
  // Every copy handed in, with its source.
  struct Copy {
    // Held by value, so it outlasts the reference handleCopy was given.
    Reading reading;
    std::optional<core::SourceData> source;
  };
  std::vector<Copy> copies;
  // What setFlowMode last asked for.
  bool flowOn = false;
  bool wearsThenTabAnswer = false;
  bool addDroppedAnswer = false;
  std::vector<std::string> addCapturedAnswer{};
  // Until a test sets something else, there is nothing to paste.
  PasteFlowStore::NextPaste nextPasteAnswer = PasteFlowStore::Nothing{};
  std::optional<kit::Refusal> setAsNextAnswer{};
  std::optional<kit::FlowRun> runHolding{};
  bool keepAnswer = false;
  kit::RecordsBoard board{};
  // When set, nextPaste asks it instead (a test's real Flow store).
  std::function<PasteFlowStore::NextPaste()> nextPasteFrom{};
};

}  // namespace tavilune::app
