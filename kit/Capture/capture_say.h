// What a capture has the bar say: one situation with its counts, and the
// tally of a finished capture.
#pragma once

#include <string>
#include <variant>

namespace tavilune::kit {

// The counts of one finished capture.
struct CaptureTally {
  int kept = 0;     // copies that joined the Flow
  int notKept = 0;  // copies the full Flow turned away
  int secure = 0;   // password fields the capture touched and left out
  int tables = 0;   // how many of the copies are whole tables
  bool fromPicture = false;
  friend bool operator==(const CaptureTally&, const CaptureTally&) = default;
};

struct CaptureSay {
  // Waiting for a rectangle or a click; `esc`: Escape cancels now.
  struct Pick {
    bool esc = false;
    friend bool operator==(const Pick&, const Pick&) = default;
  };
  // A rectangle is being dragged; `values` copies it would add now.
  struct Dragging {
    int values = 0;
    bool esc = false;
    friend bool operator==(const Dragging&, const Dragging&) = default;
  };
  // The system asks the person for a permission; `pane` names where, as the caller words it.
  struct MacOSAsks {
    std::string pane;
    friend bool operator==(const MacOSAsks&, const MacOSAsks&) = default;
  };
  struct Captured {
    CaptureTally tally;
    friend bool operator==(const Captured&, const Captured&) = default;
  };
  // `values` copies left the Flow.
  struct Undone {
    int values = 0;
    friend bool operator==(const Undone&, const Undone&) = default;
  };
  struct Reading {
    friend bool operator==(const Reading&, const Reading&) = default;
  };
  struct ReadingPicture {
    friend bool operator==(const ReadingPicture&, const ReadingPicture&) = default;
  };
  // Only a picture can be read here, and that needs Screen Recording.
  struct NeedsScreenRecording {
    friend bool operator==(const NeedsScreenRecording&, const NeedsScreenRecording&) = default;
  };
  struct ScreenRecordingOff {
    friend bool operator==(const ScreenRecordingOff&, const ScreenRecordingOff&) = default;
  };

  using Case = std::variant<Pick, Dragging, MacOSAsks, Captured, Undone, Reading, ReadingPicture,
                            NeedsScreenRecording, ScreenRecordingOff>;
  Case value;

  friend bool operator==(const CaptureSay&, const CaptureSay&) = default;
};

}  // namespace tavilune::kit
