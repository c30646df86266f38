// A capture model over a reader, an overlay and a picture reader the test
// sets and watches, the Flow store, Flow model and environment of a launched
// application, and a recording bar; on virtual time.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Features/capture_model.h"
#include "app/Features/testing/destination_model_standin.h"
#include "app/Interface/testing/pile_presenter_standin.h"
#include "app/testing/test_application.h"
#include "ui/fake_text_measurer.h"

namespace tavilune::app::testing {

// A capture reader answering what the test sets, counting what it is asked.
class SetCaptureReader final : public kit::CaptureReading {
 public:
  std::optional<kit::FormWindow> front;
  // The pieces a reading answers from its `publishAtRead`th reading on; before it, none.
  std::vector<kit::CapturePiece> pieces_;
  int publishAtRead = 1;
  bool publishesOnlyWhenAsked_ = false;
  // What each ask answers in turn; none once they are used up.
  std::vector<kit::FormAsk> asks;
  std::optional<ui::Rect> windowFrame;
  bool inFront = true;
  bool typingAPassword = false;
  int reads = 0;
  int putBacks = 0;
  int forgets = 0;
  // Run after each frame asked, so a test moves the window mid-task.
  std::function<void()> onFrame;

  std::optional<kit::FormWindow> frontWindow() override { return front; }
  platform::Task<std::optional<std::vector<kit::CapturePiece>>> pieces(kit::FormWindow) override {
    ++reads;
    if (reads < publishAtRead || pieces_.empty()) co_return std::nullopt;
    co_return pieces_;
  }
  kit::FormReadStats lastRead() const override { return {.elements = 9, .milliseconds = 4}; }
  bool publishesOnlyWhenAsked(const kit::FormWindow&) override { return publishesOnlyWhenAsked_; }
  kit::FormAsk askForText(const kit::FormWindow&, kit::FormAsk) override {
    if (asks.empty()) return kit::FormAsk::none;
    const kit::FormAsk next = asks.front();
    asks.erase(asks.begin());
    return next;
  }
  void putBackWhatWasAsked() override { ++putBacks; }
  std::optional<ui::Rect> frame(const kit::FormWindow&) override {
    const std::optional<ui::Rect> now = windowFrame;
    if (onFrame) onFrame();
    return now;
  }
  bool isInFront(const kit::FormWindow&) override { return inFront; }
  bool isTypingAPassword(const kit::FormWindow&) override { return typingAPassword; }
  void forget() override { ++forgets; }
};

// An overlay that keeps what it was last shown.
class WatchedCaptureOverlay final : public kit::CaptureOverlaying {
 public:
  std::optional<kit::CaptureScene> shown;
  int shows = 0;
  int hides = 0;
  void show(const kit::CaptureScene& scene) override {
    ++shows;
    shown = scene;
  }
  void hide() override {
    ++hides;
    shown.reset();
  }
};

// A picture reader answering each read in turn after `delay` on the clock,
// keeping every rectangle it was asked.
class SetPictureReader final : public PictureReading {
 public:
  explicit SetPictureReader(platform::Executor& executor)
      : executor_(executor), access_([this] { return allowed; }, [this] { ++asks; }) {}
  bool allowed = true;
  int asks = 0;
  std::deque<PictureRead> answers;
  std::vector<ui::Rect> asked;
  platform::Nanoseconds delay{0};
  // Run when a read is asked, before it answers.
  std::function<void()> onRead;

  const ScreenAccess& access() const override { return access_; }
  platform::Task<PictureRead> read(ui::Rect rectangle) override {
    asked.push_back(rectangle);
    if (onRead) onRead();
    if (delay.count() > 0) co_await platform::sleep(delay);
    if (answers.empty()) co_return std::vector<kit::CapturePiece>{};
    PictureRead next = std::move(answers.front());
    answers.pop_front();
    co_return next;
  }

 private:
  platform::Executor& executor_;
  ScreenAccess access_;
};

class CaptureWorld : public TestApplication {
 public:
  // Over the settings a launch finds stored; none: the defaults.
  explicit CaptureWorld(std::optional<AppSettings> settings = std::nullopt);

  // A window of `lines` static texts, 30 points apart, in front.
  void windowInFront(int lines);
  // Runs the main queue for `seconds` of virtual time.
  void wait(double seconds);
  // Gives the command and lets the first reading answer.
  void start();
  // Drags from `from` to `to` over the catcher and releases there.
  void drag(ui::Point from, ui::Point to);
  // The "capture." journal, one line an event: its kind and its fields as name=value.
  std::vector<std::string> captureJournal() const;
  // The texts waiting in the Flow, in order.
  std::vector<std::string> waiting() const;

  std::unique_ptr<AppUnderTest> app;
  SetCaptureReader* reader = nullptr;
  WatchedCaptureOverlay* overlay = nullptr;
  SetPictureReader* picture = nullptr;
  PilePresenterStandIn bar;
  ui::FakeTextMeasurer measurer;
  bool rightToLeft = false;
  int removals = 0;
  int permissionsOpened = 0;
  std::unique_ptr<CaptureModel> model;
};

}  // namespace tavilune::app::testing
