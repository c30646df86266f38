// Capture's value types: where it stands, what it is made over and
// connected to, what it shows the scenarios and the capture it holds.
// `CaptureModel` keeps each as a member alias, so callers name them through
// the model.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Features/system_probe.h"
#include "app/Services/PictureReader/picture_reading.h"
#include "kit/Capture/capture_overlaying.h"
#include "kit/Capture/capture_reading.h"
#include "kit/Diagnostics/journal.h"
#include "platform/defaults.h"
#include "platform/executor.h"
#include "ui/geometry.h"
#include "ui/text.h"

namespace tavilune::app {

class EnvironmentModel;
class PasteFlowStore;

enum class CapturePhase : uint8_t { idle, picking, reading, asking, result };

// Whether the system already asked for Screen Recording on capture's behalf.
struct CaptureRemembered {
  std::function<bool()> wasAsked;
  std::function<void()> asked;
  // Over a preferences store, under `CaptureModel::screenAskedKey`; it outlives the model.
  static CaptureRemembered beside(platform::Defaults& defaults);
};

// What the model is made over.
struct CaptureNeeds {
  PasteFlowStore& store;
  EnvironmentModel& environment;
  SystemProbe probe;
  std::unique_ptr<kit::CaptureReading> reader;
  std::unique_ptr<kit::CaptureOverlaying> overlay;
  std::unique_ptr<PictureReading> picture;
  CaptureRemembered remembers;
  // Whether text runs right to left here.
  std::function<bool()> rightToLeft;
  platform::Executor& executor;
  kit::Journal& journal;
  // Lays out the bar's lines.
  const ui::TextMeasurer& measurer;
  // The Flow's limit of copies, for the bar's notices.
  std::function<int64_t()> maxItems;
  // After each copy an Undo took out: save the session soon and redraw the bar.
  std::function<void()> afterRemoval;
};

// What the composition root connects once, all of it required.
struct CaptureConnections {
  // Shows where the person grants the permissions capture needs.
  std::function<void()> openPermissions;
};

// What the capture holds, for the scenarios and the tests.
struct CaptureLook {
  std::optional<kit::FormWindow> window;
  std::vector<kit::CapturePiece> values;
  std::optional<ui::Rect> held;
  kit::FormAsk asked = kit::FormAsk::none;
  bool isHidden = false;
  std::vector<std::string> kept;
};

// The Flow as it stood right after a finish or an undo.
struct CaptureSettled {
  uint64_t done = 0;
  std::size_t copies = 0;
  friend bool operator==(const CaptureSettled&, const CaptureSettled&) = default;
};

// One capture from the command to its end; the model's own.
struct CaptureSession {
  kit::FormWindow window{};
  std::vector<kit::CapturePiece> values{};
  struct Drag {
    ui::Rect rectangle{};
    ui::Point corner{};
    std::vector<kit::CapturePiece> under{};
  };
  std::optional<Drag> drag{};
  // Kept on the window while the model looks closer, moved with it.
  std::optional<ui::Rect> held{};
  kit::FormAsk asked = kit::FormAsk::none;
  bool isHidden = false;
  bool readAgain = false;
  std::vector<std::string> kept{};
  std::optional<CaptureSettled> settled{};
};

}  // namespace tavilune::app
