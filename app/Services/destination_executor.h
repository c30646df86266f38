// Fills one field of another application's form with one waiting copy, and
// puts a field's former text back on Undo Fill: the cursor put into the
// field, the copy made the Flow's next, the field's text selected, the
// paste sent through the ordinary paste path, the copy committed or let go,
// and the field read back. Every question to the other application is
// awaited off the main thread. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Services/paste_delivery.h"
#include "app/Services/paste_flow_store.h"
#include "app/Services/person_watch.h"
#include "base/weak_callbacks.h"
#include "core/formfill/fill_run.h"
#include "kit/Destination/form_field.h"
#include "kit/Destination/form_reading.h"
#include "kit/Destination/form_window.h"
#include "platform/task.h"

namespace tavilune::app {

class DestinationExecutor {
 public:
  struct Timing {
    int focusTries = 5;
    int focusWaitMs = 40;
    int readFirstMs = 80;
    int readEveryMs = 60;
    int readTries = 10;
    friend bool operator==(const Timing&, const Timing&) = default;
  };

  // How one field's fill ended.
  struct Filled {
    core::FillOutcome outcome{};
    // The field's text just before the paste; none when it could not be read.
    std::optional<std::string> before{};
    // "same", "frame", "none", or "unasked" when the keyboard was not looked at.
    std::string focus{};
    // The copy ids the paste consumed.
    std::vector<std::string> consumed{};
    // The field's text at the last read after the paste; none when unread.
    std::optional<std::string> after{};
    friend bool operator==(const Filled&, const Filled&) = default;
  };

  // How one field's restore ended.
  struct PutBack {
    bool back = false;
    std::string how{};
    std::string focus{};
    friend bool operator==(const PutBack&, const PutBack&) = default;
  };

  // Waits that many milliseconds.
  using Sleep = std::function<platform::Task<>(int ms)>;

  struct Needs {
    kit::FormReading& reader;
    PasteDelivering& delivery;
    PasteFlowStore& store;
    PersonWatching& person;
    Sleep sleep;
    // Posts one Delete key; false when it could not.
    std::function<bool()> deleteKey;
    Timing timing{};
  };

  // The marker by which clipboard watchers know a write as not to be kept.
  static constexpr std::string_view transientType = "org.nspasteboard.TransientType";

  explicit DestinationExecutor(Needs needs);
  DestinationExecutor(const DestinationExecutor&) = delete;
  DestinationExecutor& operator=(const DestinationExecutor&) = delete;

  const Timing& timing() const { return needs_.timing; }

  // `copyID` is the copy the run names; `text` the row's copy's text,
  // written as plain text when `writes`.
  platform::Task<Filled> fill(kit::FormField field, std::string copyID, std::string text,
                              kit::FormWindow window, bool writes, bool keepsItsCopy,
                              std::vector<std::string> also);
  // Puts `former` back, but only while the field still holds `after` (what
  // the fill read back last), when that is known.
  platform::Task<PutBack> restore(kit::FormField field, std::string former,
                                  std::optional<std::string> after, kit::FormWindow window);

  // The payload with `separator` taken off the end of its first plain text;
  // the same for the engine's form of a payload.
  static std::vector<core::Representation> withoutSeparator(
      std::vector<core::Representation> payload, const std::optional<std::string>& separator);
  static std::vector<core::RepresentationData> withoutSeparator(
      std::vector<core::RepresentationData> payload, const std::optional<std::string>& separator);
  // Line ends as a comparison of field texts takes them: CR LF and CR as LF.
  static std::string normalised(std::string_view text);
  static std::string_view focusWord(std::optional<kit::FieldKeyboard::Way> way);

  // Prepares the Flow's next paste; by default the store's.
  std::function<PasteFlowStore::NextPaste()> nextPaste;
  // Told of every paste the engine committed; by default nothing.
  std::function<void(const core::FlowOutcomeKind&)> pasted;
  // The separator a paste of that copy would append; by default the store's.
  std::function<std::optional<std::string>(const core::FlowEntry&)> separatorAfter;
  // A restore put a field's former text on the clipboard; read and cleared by its caller.
  bool wroteAPreviousText = false;

 private:
  struct Hand;
  struct Read {
    bool matched = false;
    std::optional<std::string> last{};
  };

  // `known`: the field's keyboard as just read, which answers the first look.
  platform::Task<bool> putCursor(std::string fieldID, std::optional<kit::FieldKeyboard> known = std::nullopt);
  // Waits the first read's time, then reads up to the tries until a read matches.
  platform::Task<Read> readUntil(std::string fieldID, std::function<bool(const std::string&)> matches);
  platform::Task<PasteDelivering::Outcome> send(std::string via, bool ready,
                                                std::function<PasteDelivering::Payload()> payload,
                                                std::function<void()> didSend);
  PasteDelivering::Payload fillPayload(Hand& hand, const std::string& copyID,
                                       const std::string& text, bool writes);
  void sent(Hand& hand, bool keepsItsCopy, const std::vector<std::string>& also);
  std::optional<std::string> nextCopyID() const;
  std::optional<uint64_t> positionOf(const std::string& copyID) const;

  Needs needs_;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app
