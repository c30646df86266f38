// The one owner of the engine, and the application's observable copy of the
// Flow: the copies, the counters, what the next paste is armed to deliver and
// the two text switches. Wraps the engine calls that need a fresh id or the
// time, and re-reads the engine after each change. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/Services/paste_form.h"
#include "core/engine/tavilune_engine.h"
#include "platform/clock.h"
#include "platform/published.h"

namespace tavilune::app {

class PasteFlowStore {
 public:
  // A pasteboard reading: (type identifier, bytes) in pasteboard order.
  using Reading = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;
  // A reading as the engine takes it, in the same order.
  static std::vector<core::RepresentationData> representations(const Reading& reading);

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
    platform::Clock* clock = nullptr;  // the wall clock stamps new copies
  };

  explicit PasteFlowStore(Needs needs);
  PasteFlowStore(const PasteFlowStore&) = delete;
  PasteFlowStore& operator=(const PasteFlowStore&) = delete;

  core::TaviluneEngine& engine() const { return *engine_; }
  // For the session file, which outlives no one but must not hold the store.
  const std::shared_ptr<core::TaviluneEngine>& sharedEngine() const { return engine_; }

  // Every refresh notifies; `arming`, `plainText` and `joinLines` subscribers
  // use the streams below, which pass on real changes only.
  const platform::Published<State>& state() const { return state_; }
  const std::vector<core::EntryView>& views() const { return state_.value().views; }
  const core::FlowStatusView& statusView() const { return state_.value().statusView; }
  const core::ArmingKind& arming() const { return state_.value().arming; }
  bool plainText() const { return state_.value().plainText; }
  bool joinLines() const { return state_.value().joinLines; }
  platform::Stream<core::ArmingKind> armingStream() const;
  platform::Stream<bool> plainTextStream() const;
  platform::Stream<bool> joinLinesStream() const;

  void refresh();

  core::CopyReport observeCopy(const Reading& representations, bool excluded,
                               std::optional<core::SourceData> source);
  // The same for representations whose buffers the engine is to share.
  core::CopyReport observeRepresentations(std::vector<core::RepresentationData> representations,
                                          bool excluded, std::optional<core::SourceData> source);
  std::optional<core::FlowEventKind> capture(const Reading& representations,
                                             std::optional<core::SourceData> source);
  std::optional<core::FlowEventKind> captureRepresentations(
      std::vector<core::RepresentationData> representations, std::optional<core::SourceData> source);
  NextPaste prepareNextPaste(bool filesOnly);
  bool clearFlow();
  bool restorePrevious();
  bool expirePrevious();
  std::optional<core::PreviousFlowView> previousFlow() const;
  std::optional<std::string> textPayload(const std::string& id) const;
  void rememberClipboard(const Reading& representations);
  void setAsNext(const std::string& id);
  // The text the sequential separator appends to this copy when it is pasted
  // now; none when it is the last waiting copy, the separator is off or the
  // copy is no text.
  std::optional<std::string> separator(const core::FlowEntry& after) const;

 private:
  std::uint64_t now() const;

  platform::Clock& clock_;
  std::shared_ptr<core::TaviluneEngine> engine_;
  platform::Published<State> state_;
};

}  // namespace tavilune::app
