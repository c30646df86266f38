// The first-launch guide's adapter over the Flow controller on the stepped
// simulated desktop: the real Flow store, monitor, writer and lesson
// clipboard, the bar's recording stand-in or the application's own bar, and
// doors that record what they were asked. The Mac's version and paste access
// are the world's to set.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Features/testing/flow_controller_world.h"
#include "app/Paper/first_launch_adapter.h"
#include "app/Paper/lesson_clipboard.h"
#include "app/Interface/paper_preferences.h"
#include "app/Services/shortcut_key_translator.h"

namespace tavilune::app::testing {

struct GuideWorld : LaunchedForTheFlow {
  enum class Bar { standIn, application };
  explicit GuideWorld(Bar kind = Bar::standIn);

  // A new adapter (the last one is dropped first).
  FirstLaunchAdapter& open(FirstLaunchAdapter::Opening opening = FirstLaunchAdapter::Opening::firstRun,
                           paper::FirstLaunchStep step = paper::FirstLaunchStep::permissions);
  const paper::FirstLaunchState& state() const { return guide->state().value(); }
  void send(const paper::FirstLaunchIntent& intent) { guide->send(intent); }
  // The Flow on through the guide at the try-it step, then a sample line
  // copied and read by the monitor.
  void copyLine(int line);
  // Runs the queues while time passes.
  void pass(platform::Nanoseconds time) { desktop.advance(time); }

  // How often each copy's text was read, by id.
  std::map<std::string, int> textReads;
  int macOS = 26;
  kit::PasteAccessReading paste{};
  bool fieldHasKeyboard = true;
  bool loginItemOn = false;
  std::optional<bool> screenRecording;
  // Every door asked, in order ("close", "explainNever", "openSystemSettings deviceControl", …).
  std::vector<std::string> doors;

  // The bar the guide's lesson keeps from ending the Flow.
  PilePresenter& bar = app->notif();
  MacOSShortcutKeyTranslator translator{desktop.keyboardLayout()};
  PaperPreferences& preferences = app->preferences();
  LessonClipboard clipboard{{.pasteboard = board, .access = access, .writer = writer, .monitor = *monitor,
                             .journal = journal}};
  std::unique_ptr<FirstLaunchAdapter> guide;
};

}  // namespace tavilune::app::testing
