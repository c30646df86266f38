// Opens the first-launch guide: one adapter and one sheet window per opening,
// both dropped when the window closes; opening it while it shows brings the
// window forward and keeps its step. It also makes the guide's doors, each
// set with a lesson clipboard of its own.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Paper/first_launch_adapter.h"
#include "app/Paper/first_launch_door.h"
#include "app/Paper/lesson_clipboard.h"
#include "app/Paper/paper_sheet_window_controller.h"
#include "app/Services/permission_manager.h"
#include "platform/dialogs.h"
#include "platform/login_item.h"
#include "platform/system.h"

namespace tavilune::app {

class FirstLaunchOpener : public FirstLaunchDoor {
 public:
  static constexpr const char* title = "Tavilune";

  struct Needs {
    // The window's services; the text measurer may be none (a Pango one is made).
    SheetWindowPlatform window;
    const ui::TextMeasurer* measurer = nullptr;

    // What each adapter is made with.
    EnvironmentModel& environment;
    SystemProbe probe;
    PasteFlowStore& store;
    FlowModel& flow;
    SessionPersister& session;
    SettingsStore& settings;
    PaperPreferences& preferences;
    PilePresenter& notif;
    ShortcutEnvironment shortcuts;
    const ShortcutKeyTranslating& translator;
    kit::Journal& journal;

    // What the doors reach.
    PermissionManager& permissions;
    platform::System& system;
    platform::LoginItem& loginItem;
    platform::Dialogs& dialogs;
    LessonClipboard::Needs clipboard;
    std::function<void()> openHealthCheck;
    std::function<std::optional<bool>()> screenRecording;
  };

  static constexpr const char* neverMessage = "Record a key for \u201cShow the Flow\u201d first.";
  static constexpr const char* neverText =
      "With Tavilune out of the menu bar, that key is how you open it. Record it in Settings \u203a "
      "Shortcuts, then choose Never in Settings \u203a General.";

  explicit FirstLaunchOpener(Needs needs);
  FirstLaunchOpener(const FirstLaunchOpener&) = delete;
  FirstLaunchOpener& operator=(const FirstLaunchOpener&) = delete;

  // At launch: opens the guide on a later turn of the main queue unless it was seen.
  void showIfNeeded() override;
  void open(FirstLaunchAdapter::Opening opening, paper::FirstLaunchStep step);
  // By raw values; an unknown opening or step opens nothing.
  void open(const std::string& opening, const std::string& step) override;
  // The application quits: a running lesson ends as "quit".
  void quit();
  // A new set of doors, with a new lesson clipboard.
  FirstLaunchDoors doors();

  // While the window is open.
  FirstLaunchAdapter* adapter() const override { return adapter_.get(); }
  PaperSheetWindowController* window() const { return window_.get(); }

 private:
  void openSystemSettings(paper::PermissionKind kind);
  void explainNever();
  void closed();

  Needs needs_;
  std::unique_ptr<ui::TextMeasurer> ownMeasurer_;
  std::shared_ptr<FirstLaunchAdapter> adapter_;
  std::shared_ptr<PaperSheetWindowController> window_;
  platform::Subscription stateWatch_;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app
