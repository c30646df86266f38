// The test application with Notes in front and both keyboard permissions, for
// the paste coordinator's tests and benchmarks: the application's own Flow
// store, clipboard monitor, pasteboard writer, settle clock and key budget,
// with the bar a stand-in and the commands the keys run recorded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/testing/test_application.h"

namespace tavilune::app::testing {

class CoordinatorHarness : public TestApplication {
 public:
  static constexpr int32_t notes = 100;
  static constexpr const char* plainText = "public.utf8-plain-text";

  explicit CoordinatorHarness(
      platform::sim::Desktop::Mode mode = platform::sim::Desktop::Mode::Stepped,
      AppSettings settings = roomySettings(), std::filesystem::path root = {});

  // Room for the most copies and the most memory the settings allow.
  static AppSettings roomySettings();

  // Forgets the last paste, so the next paste chord is not held for the settle time.
  void forgetDispatch() { app->settle().reset(); }
  // A copy of `text` joins the Flow; its id.
  std::string copy(const std::string& text);
  // The chords the settings hold, as the person records them.
  void useChords(const ShortcutChords& chords);
  // A synthetic paste as the paste transactor makes it: write the next copy,
  // post a tagged ⌘V, commit.
  void syntheticPaste();
  // Starts the application's services and its coordinator.
  void start();
  // Runs the main queue until every key sent has passed the tap.
  void settle();
  void pressPasteChord();

  std::string typed() { return desktop.keyEvents().text(notes); }
  uint64_t pending() const { return store.liveStatus().pending; }
  // The general pasteboard's plain text, where a ⌘V finds it.
  std::optional<std::string> clipboardText();

  // Runs inside each answer of the main thread, once the key budget is set.
  std::function<void()> whileAnswering;
  // Changes the coordinator's hooks further when it starts.
  std::function<void(PasteCoordinator::Hooks&)> adjustHooks;
  std::vector<Notice> refusals;
  std::vector<std::string> commandsRun;

  std::unique_ptr<AppUnderTest> app;
  PasteFlowStore& store = app->store();
  GlobalShortcutManager& manager = app->shortcutManager();
  platform::sim::Pasteboard& board = desktop.pasteboards().general();
  // None until started.
  std::shared_ptr<PasteCoordinator> coordinator;

 private:
  // The hooks whose calls the tests read, recorded; the rest are the application's.
  void record(PasteCoordinator::Hooks& hooks);
};

}  // namespace tavilune::app::testing
