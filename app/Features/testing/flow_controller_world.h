// The test application launched for the tests of the Flow controller: both
// keyboard permissions granted and Mail in front, what the system probe reads
// of the front application and its focused element, and what Tab after paste
// senses, set by the test. The models are the application's own, reached here
// by their names; `FlowControllerWorld` puts a recording stand-in in the bar's
// place, the pile's world (app/Interface/testing) keeps the application's own.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Features/testing/destination_model_standin.h"
#include "app/Features/flow_controller.h"
#include "app/Interface/testing/pile_presenter_standin.h"
#include "app/testing/test_application.h"

namespace tavilune::app::testing {

struct LaunchedForTheFlow : TestApplication {
  // `settings` are stored before the settings store loads them; `bar` stands
  // in the bar's place, if given, and `barMeasurer` measures the presenter's text.
  LaunchedForTheFlow(std::optional<AppSettings> settings, std::unique_ptr<PilePresenter> bar,
                     const ui::TextMeasurer* barMeasurer);

  // The person copies a text in another application; the monitor reads it.
  void copy(const std::string& text);
  // Events of that kind journalled so far, each as its fields.
  std::vector<kit::Journal::Fields> fields(std::string_view kind) const;
  std::string clipboardText();
  // Pastes the next copy as ⌘V does: prepared, written, committed, reported;
  // none when nothing was pasted.
  std::optional<core::FlowOutcomeKind> pasteNext();
  // The Tab-after-paste switch, as the settings store it.
  void setTabAfterPaste(bool on);
  // Whether copies that read as items or records get an offer, as the settings store it.
  void setMakesProposals(bool on);

  std::optional<std::string> front = "com.example.mail";
  std::optional<std::string> focusedRole = "AXTextArea";

  std::unique_ptr<AppUnderTest> app;
  DestinationModelStandIn& destinations;
  platform::sim::Pasteboard& board = desktop.pasteboards().general();
  FlowController* flow;
  PasteFlowStore* store = &app->store();
  SettingsStore* settingsStore = &app->settingsStore();
  FlowSessionStore* sessionStore = &app->sessionStore();
  SessionPersister* session = &app->session();
  EntryThumbnails* thumbnails = &app->thumbnails();
  Feedback* feedback = &app->feedback();
  EnvironmentModel* environment = &app->environment();
  ThenTabModel* thenTab = &app->thenTab();
  std::shared_ptr<ClipboardMonitor> monitor = app->monitor();
  PasteboardWriter& writer = app->writer();
  kit::PasteboardAccess& access = app->pasteboardAccess();
  FileValidation& files = app->fileValidation();
  FocusedElement& focused = app->focused();

 private:
  std::unique_ptr<AppUnderTest> launchForTheFlow(std::optional<AppSettings> settings,
                                                 std::unique_ptr<PilePresenter> bar,
                                                 const ui::TextMeasurer* barMeasurer);
};

// The Flow controller's world: the bar a recording stand-in.
struct FlowControllerWorld : LaunchedForTheFlow {
  explicit FlowControllerWorld(std::optional<AppSettings> settings = std::nullopt);

  PilePresenterStandIn& bar;
};

}  // namespace tavilune::app::testing
