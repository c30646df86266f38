// Destination Mode over a form reader and an overlay the test sets and
// watches, the Flow store and the environment of a launched application,
// and a recording bar; on virtual time.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Features/destination_mode_model.h"
#include "app/Features/testing/destination_model_standin.h"
#include "app/Interface/testing/pile_presenter_standin.h"
#include "app/testing/test_application.h"
#include "ui/fake_text_measurer.h"

namespace tavilune::app::testing {

// A form reader answering what the test sets, counting what it is asked.
class SetFormReader final : public kit::FormReading {
 public:
  std::optional<kit::FormWindow> front;
  // The fields a read answers from its `publishAtRead`th read on; before it, none.
  std::vector<kit::FormField> fields_;
  int publishAtRead = 1;
  // What each ask answers in turn; none once they are used up.
  std::vector<kit::FormAsk> asks;
  std::optional<ui::Rect> windowFrame;
  bool inFront = true;
  std::map<std::string, ui::Rect> fieldFrames;
  int reads = 0;
  int putBacks = 0;
  int forgets = 0;
  kit::FormReadStats stats{.elements = 7, .milliseconds = 3};
  // How long a read of the fields, and of the front window, takes, as a slow application's does.
  platform::Nanoseconds takes{0};
  platform::Nanoseconds frontTakes{0};

  std::optional<kit::FormWindow> frontWindow() override { return front; }
  // As the live reader's, an awaited read answers nothing when the reader
  // forgot meanwhile: what it held is gone.
  platform::Task<std::optional<kit::FormWindow>> awaitFrontWindow() override {
    const int forgot = forgets;
    if (frontTakes.count() > 0) co_await platform::sleep(frontTakes);
    if (forgets != forgot) co_return std::nullopt;
    co_return front;
  }
  platform::Task<std::optional<std::vector<kit::FormField>>> fields(kit::FormWindow) override {
    ++reads;
    const int forgot = forgets;
    if (takes.count() > 0) co_await platform::sleep(takes);
    if (forgets != forgot || reads < publishAtRead || fields_.empty()) co_return std::nullopt;
    co_return fields_;
  }
  std::optional<kit::FormField> field(ui::Point, const kit::FormWindow&) override { return std::nullopt; }
  kit::FormReadStats lastRead() const override { return stats; }
  kit::FormAsk askForFields(const kit::FormWindow&, kit::FormAsk) override {
    if (asks.empty()) return kit::FormAsk::none;
    const kit::FormAsk next = asks.front();
    asks.erase(asks.begin());
    return next;
  }
  void putBackWhatWasAsked() override { ++putBacks; }
  std::optional<ui::Rect> frame(const kit::FormWindow&) override { return windowFrame; }
  bool isInFront(const kit::FormWindow&) override { return inFront; }
  std::optional<ui::Rect> frame(const std::string& id) override {
    const auto found = fieldFrames.find(id);
    if (found == fieldFrames.end()) return std::nullopt;
    return found->second;
  }
  std::optional<std::string> value(const std::string&) override { return std::nullopt; }
  bool focus(const std::string&) override { return false; }
  bool hasFocus(const std::string&) override { return false; }
  bool selectAll(const std::string&) override { return false; }
  kit::FieldKeyboard keyboard(const std::string&) override { return {}; }
  bool empty(const std::string&) override { return false; }
  void forget() override { ++forgets; }
};

// An overlay that keeps what it was last shown.
class WatchedOverlay final : public kit::FormOverlaying {
 public:
  std::optional<kit::FormScene> shown;
  int hides = 0;
  void show(const kit::FormScene& scene) override { shown = scene; }
  void hide() override {
    ++hides;
    shown.reset();
  }
};

// The journal's events whose kind begins with `prefix`, one line an event:
// its kind and its fields as name=value.
std::vector<std::string> journalLines(const kit::Journal& journal, std::string_view prefix);

// The model under test over the application's Flow, with a recording bar
// and overlay. Its owner resets `model` before the application goes.
struct DestinationModeUnderTest {
  struct Clipboard {
    DestinationModeModel::WriteClipboard write;
    std::function<DestinationModeModel::Cleared()> clear;
    std::function<bool()> lineIsTimed{};
  };
  void build(AppUnderTest& app, platform::Executor& executor, kit::Journal& journal, kit::FormReading& reader,
             SystemProbe probe, Clipboard clipboard);

  WatchedOverlay* overlay = nullptr;
  PilePresenterStandIn bar;
  ui::FakeTextMeasurer measurer;
  std::unique_ptr<DestinationModeModel> model;
  int flowChanges = 0;
};

class DestinationModeWorld : public TestApplication, public DestinationModeUnderTest {
 public:
  DestinationModeWorld();
  ~DestinationModeWorld();
  using DestinationModeUnderTest::bar;
  using DestinationModeUnderTest::flowChanges;
  using DestinationModeUnderTest::measurer;
  using DestinationModeUnderTest::model;
  using DestinationModeUnderTest::overlay;

  // A window of `fields` text fields, 30 points apart, in front.
  void formInFront(int fields);
  // Runs the main queue for `seconds` of virtual time.
  void wait(double seconds);
  // The "dest." journal, one line an event: its kind and its fields as name=value.
  std::vector<std::string> destJournal() const;

  std::unique_ptr<AppUnderTest> app;
  // Before the model, which reads through it until it goes.
  std::unique_ptr<SetFormReader> ownReader = std::make_unique<SetFormReader>();
  SetFormReader* reader = ownReader.get();
};

}  // namespace tavilune::app::testing
