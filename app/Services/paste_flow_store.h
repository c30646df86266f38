// The one owner of the engine, and the application's observable copy of the
// Flow: the copies, the counters, what the next paste is armed to deliver and
// the two text switches. Every change goes through a named command here,
// which re-reads the engine and publishes the new state itself; nobody else
// holds the engine but the session file. Commands are called on the main
// thread; the reads that go to the engine (the key tap asks whether the Flow
// is on) are safe from any thread, since the engine guards itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "app/Services/paste_form.h"
#include "core/engine/tavilune_engine.h"
#include "core/item/representation.h"
#include "platform/clock.h"
#include "platform/published.h"

namespace tavilune::app {

class FlowSessionStore;

class PasteFlowStore {
 public:
  // A pasteboard reading: (type identifier, bytes) in pasteboard order.
  using Reading = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;
  using Representations = std::vector<core::Representation>;
  // A reading as the engine takes it, in the same order; the bytes are taken over.
  static Representations representations(Reading reading);

  struct State {
    std::vector<core::EntryView> views{};
    core::FlowStatusView statusView{};
    core::ArmingKind arming = core::arming::Next{};
    bool plainText = false;
    bool joinLines = false;
    bool operator==(const State&) const = default;
  };

  // One paste handed out by the engine, ready to be written.
  struct PreparedPaste {
    core::FlowEntry entry;
    std::vector<core::RepresentationData> payload;
    std::uint64_t tx = 0;
    bool consumes = true;
    std::optional<std::int64_t> textLeftWaiting;
    PasteForm form{};  // the store always gives the default form
    bool operator==(const PreparedPaste&) const = default;
  };
  struct Nothing {
    bool operator==(const Nothing&) const = default;
  };
  struct WouldMakeAFile {
    bool operator==(const WouldMakeAFile&) const = default;
  };
  using NextPaste = std::variant<PreparedPaste, Nothing, WouldMakeAFile>;

  struct Needs {
    core::SettingsData engineSettings;
    platform::Clock& clock;  // the wall clock stamps new copies
  };

  explicit PasteFlowStore(Needs needs);
  PasteFlowStore(const PasteFlowStore&) = delete;
  PasteFlowStore& operator=(const PasteFlowStore&) = delete;

  // For the session file, which writes the Flow on its own queue and must not
  // hold the store.
  const std::shared_ptr<core::TaviluneEngine>& sharedEngine() const { return engine_; }

  // The published state. Every refresh notifies; `arming`, `plainText` and
  // `joinLines` subscribers use the streams below, which pass on real
  // changes only.
  const platform::Published<State>& state() const { return state_; }
  const std::vector<core::EntryView>& views() const { return state_.value().views; }
  const core::FlowStatusView& statusView() const { return state_.value().statusView; }
  const core::ArmingKind& arming() const { return state_.value().arming; }
  bool plainText() const { return state_.value().plainText; }
  bool joinLines() const { return state_.value().joinLines; }
  platform::Stream<core::ArmingKind> armingStream() const;
  platform::Stream<bool> plainTextStream() const;
  platform::Stream<bool> joinLinesStream() const;
  // Re-reads the engine and publishes; every command that changes the Flow
  // does it already.
  void refresh();

  // The Flow as the engine holds it this moment, which may be ahead of the
  // published state while a command runs.
  bool isOn() const;
  bool isLocked() const;
  bool isFinished() const;
  bool wantsPaste() const;
  core::ArmingKind liveArming() const;
  core::FlowStatusView liveStatus() const;
  std::uint64_t waitingTextCount() const;
  core::SettingsData engineSettings() const;
  std::vector<core::EntryView> liveViews() const;
  std::optional<core::FlowEntry> entry(const std::string& id) const;

  // What copies hold.
  std::vector<core::RepresentationData> representationsOf(const std::string& id) const;
  // The copy as a paste would deliver it now, with the text switches applied.
  std::vector<core::RepresentationData> payloadOf(const std::string& id) const;
  std::vector<core::RepresentationData> nextRepresentations() const;
  // The clipboard the person had before the Flow, kept to be put back.
  std::vector<core::RepresentationData> stash() const;
  std::optional<std::string> textPayload(const std::string& id) const;
  // The copy's text as a search reads it, its first `maxBytes` only.
  std::string searchTextOf(const std::string& id, std::size_t maxBytes) const;
  // The copy's text as the fitting rules read it, mostly read when it arrived.
  std::optional<core::FitText> fitTextOf(const std::string& id) const;
  // The pieces a split at `separator` would make of the copy.
  std::vector<std::string> splitPreview(const std::string& id, const std::string& separator) const;
  // The text the sequential separator appends to this copy when it is pasted
  // now; none when it is the last waiting copy, the separator is off or the
  // copy is no text.
  std::optional<std::string> separator(const core::FlowEntry& after) const;
  core::PasteAllSupportKind selectedSupport(const std::vector<std::string>& ids) const;
  std::string selectedText(const std::vector<std::string>& ids) const;
  std::vector<std::vector<std::uint8_t>> selectedFiles(const std::vector<std::string>& ids) const;

  // Copies coming in, each stamped with a fresh id and the time. The
  // representations are the core's own, so a copy is converted only once.
  core::CopyReport observeCopy(Representations representations, bool excluded,
                               std::optional<core::SourceData> source);
  core::CopyReport observeCopy(Reading reading, bool excluded, std::optional<core::SourceData> source);
  // A copy whose bytes were checked where it was read (`TaviluneEngine::check_copy`).
  core::CopyReport observeCopy(const core::CheckedCopy& copy, bool excluded,
                               std::optional<core::SourceData> source);
  std::optional<core::FlowEventKind> capture(Representations representations,
                                             std::optional<core::SourceData> source);
  std::optional<core::FlowEventKind> capture(Reading reading, std::optional<core::SourceData> source);
  // Keeps the clipboard the person had, to put back when the Flow goes off.
  void rememberClipboard(Representations representations);
  void rememberClipboard(Reading reading);
  void clearStash();

  // The switches and the engine's settings.
  std::optional<core::FlowEventKind> setOn(bool on);
  std::optional<core::FlowEventKind> setLocked(bool locked);
  void setPlainText(bool on);
  void setJoinLines(bool on);
  void updateSettings(core::SettingsData settings);
  // Restores the session file when there is one; true when it did.
  bool restoreFrom(FlowSessionStore& session);

  // Pastes. Beginning one changes nothing published; committing it does, and
  // releasing one that was not sent leaves the Flow as it was.
  NextPaste prepareNextPaste(bool filesOnly);
  std::optional<core::PasteTicket> beginPaste();
  std::optional<core::FlowOutcomeKind> commitPaste(std::uint64_t tx);
  void releasePaste(std::uint64_t tx);
  // Spends a paste armed to pass through once; true when there was one.
  bool takePassThrough();
  std::optional<core::FlowEntry> armRepeat();
  std::optional<core::FlowEntry> skipNext();
  std::optional<core::FlowEntry> stepBack();
  core::FlowOutcomeKind consumeNext();
  void consumeSelected(std::vector<std::string> ids);

  // Editing the Flow.
  bool remove(const std::string& id);
  bool split(const std::string& id, const std::string& separator);
  bool reorder(const std::string& id, std::uint64_t to);
  core::MakeNextKind makeNext(const std::string& id);
  // Moves a waiting copy to the front without the engine's refusals: the
  // unknown, behind or already next copy stays where it is, unpublished.
  void setAsNext(const std::string& id);
  bool startOver();
  bool reverse();
  void clear();
  bool clearFlow();

  // The previous Flow, kept a while after Clear Flow.
  std::optional<core::PreviousFlowView> previousFlow() const;
  bool restorePrevious();
  bool expirePrevious();

  // Records, several items and paste shapes.
  core::RecordsView records() const;
  std::optional<core::TableProposal> recordsProposal(const std::string& id) const;
  core::RecordsKeepKind keepAsRecords(const std::string& id, bool firstRowNames);
  bool redoRecord(const std::string& id);
  bool skipRecord(const std::string& id);
  core::CopyReadingKind copyReading(const std::string& id) const;
  core::ItemsKeepKind keepAsItems(const std::string& id);
  // The waiting copies made into one shaped paste; the Flow stays as it is.
  core::ShapedKind pasteAllAs(core::PasteShapeKind shape) const;
  // What the waiting copies would give in that shape; none when one is not text.
  std::optional<core::ShapePreview> shapePreview(core::PasteShapeKind shape) const;
  core::ShapedKind copyAllAsOneRow() const;

 private:
  friend struct PasteFlowStoreAccess;

  std::uint64_t now() const;
  // Runs a change on the engine, then publishes what it left.
  template <class Change>
  decltype(auto) changing(Change&& change) {
    if constexpr (std::is_void_v<std::invoke_result_t<Change, core::TaviluneEngine&>>) {
      std::forward<Change>(change)(*engine_);
      refresh();
    } else {
      auto answer = std::forward<Change>(change)(*engine_);
      refresh();
      return answer;
    }
  }

  platform::Clock& clock_;
  std::shared_ptr<core::TaviluneEngine> engine_;
  platform::Published<State> state_;
  // Where the published views stand in the engine's list.
  core::SequenceEdits::Mark viewsMark_;
};

}  // namespace tavilune::app
