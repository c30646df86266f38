// The capture reader over the platform's accessibility: the front window
// and every request but the walk go through its own form reader (each
// main-thread message waits at most 100 ms); a window's pieces are walked on
// the queue "com.tavilune.capture-read", the latest walk winning, so the
// main thread stays free for the key tap while a large window is read.
#pragma once

#include <atomic>
#include <memory>
#include <string_view>

#include "app/Services/live_form_reader.h"
#include "kit/Capture/capture_reading.h"
#include "platform/system.h"

namespace tavilune::app {

class LiveCaptureReader final : public kit::CaptureReading {
 public:
  struct Needs {
    platform::Accessibility& accessibility;
    const platform::Workspace& workspace;
    const platform::System& system;
    const platform::Clock& clock;
    platform::Executor& executor;
    const kit::KeyBudget& keyBudget;
  };

  static constexpr std::string_view readQueue = "com.tavilune.capture-read";
  static constexpr int maxElements = 6000;
  static constexpr std::size_t maxDepth = 90;
  static constexpr double walkSeconds = 2.0;

  // The reader must outlive the tasks its `pieces` hands out.
  explicit LiveCaptureReader(Needs needs);

  std::optional<kit::FormWindow> frontWindow() override { return forms_.frontWindow(); }
  platform::Task<std::optional<std::vector<kit::CapturePiece>>> pieces(kit::FormWindow window) override;
  kit::FormReadStats lastRead() const override { return lastRead_; }
  bool publishesOnlyWhenAsked(const kit::FormWindow& window) override;
  kit::FormAsk askForText(const kit::FormWindow& window, kit::FormAsk beyond) override {
    return forms_.askForFields(window, beyond);
  }
  void putBackWhatWasAsked() override { forms_.putBackWhatWasAsked(); }
  std::optional<ui::Rect> frame(const kit::FormWindow& window) override { return forms_.frame(window); }
  bool isInFront(const kit::FormWindow& window) override { return forms_.isInFront(window); }
  bool isTypingAPassword(const kit::FormWindow& window) override;
  void forget() override;

 private:
  platform::Accessibility& accessibility_;
  const platform::Workspace& workspace_;
  const platform::System& system_;
  const platform::Clock& clock_;
  platform::Executor& executor_;
  // Its own, never Destination Mode's: the two features share no cached
  // elements and no asked switches.
  LiveFormReader forms_;
  kit::FormReadStats lastRead_{};
  // The number of the latest walk; an earlier one stops and answers nothing.
  std::shared_ptr<std::atomic<uint64_t>> walks_ = std::make_shared<std::atomic<uint64_t>>(0);
};

}  // namespace tavilune::app
