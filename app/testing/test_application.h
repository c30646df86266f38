// The one test application: the composition root as the executable builds it
// (`AppState`), over the stepped simulated desktop, on virtual time. A test
// launches it (again, over the same files and preferences, for a later
// launch) and reaches every model by name through `AppUnderTest`.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Controllers/app_state.h"
#include "app/Interface/pile_presenter_model.h"
#include "kit/Diagnostics/journal.h"
#include "platform/sim/desktop.h"

namespace tavilune::app::testing {

// A launched composition root as a test sees it: every model by name.
class AppUnderTest : public AppState {
 public:
  using AppState::AppState;

  PasteFlowStore& store() { return *AppState::store; }
  // The Flow store of a composition root the shell launched.
  static PasteFlowStore& storeOf(AppState& app) { return *app.store; }
  const std::shared_ptr<ClipboardMonitor>& monitor() { return AppState::monitor; }
  SettingsStore& settingsStore() { return *AppState::settingsStore; }
  GlobalShortcutManager& shortcutManager() { return *AppState::shortcutManager; }
  Feedback& feedback() { return *AppState::feedback; }
  EnvironmentModel& environment() { return *AppState::environment; }
  DestinationModel& destinations() { return *AppState::destinations; }
  LiveFormReader& formReader() { return AppState::features_->formReader(); }
  PersonWatch& personWatch() { return AppState::features_->personWatch(); }
  DestinationExecutor& fieldExecutor() { return AppState::features_->fieldExecutor(); }
  DestinationModeCoordinator& fills() { return AppState::features_->fills(); }
  CaptureModel& capture() { return *AppState::capture; }
  ThenTabModel& thenTab() { return *AppState::thenTab; }
  FillForwardModel& forward() { return *AppState::forward; }
  FlowModel& flow() { return *AppState::flow; }
  NextCommand& next() { return *AppState::next; }
  PasteWhatFits& fits() { return *AppState::fits; }
  WorkSlot& workSlot() { return AppState::features_->workSlot(); }
  RememberedForms& forms() { return *AppState::forms; }
  RememberedFormsStore& formsStore() { return AppState::features_->formsStore(); }
  EntryThumbnails& thumbnails() { return *AppState::thumbnails; }
  PilePresenter& notif() { return *AppState::notif; }
  FlowSessionStore& sessionStore() { return *AppState::sessionStore; }
  SessionPersister& session() { return *AppState::session; }
  PaperPreferences& preferences() { return *AppState::preferences; }
  // None until the settings wiring made the guide's opener.
  FirstLaunchOpener* firstLaunch() { return AppState::screens_->firstLaunch(); }
  PasteboardWriter& writer() { return AppState::pasteChain_->writer(); }
  PasteKeystroke& keystroke() { return AppState::pasteChain_->keystroke(); }
  PasteDelivery& delivery() { return AppState::pasteChain_->delivery(); }
  kit::CarbonPasteboard& carbon() { return AppState::shared_->carbon(); }
  // The pasteboard the application watches and writes.
  platform::Pasteboard& pasteboard() { return AppState::shared_->pasteboard(); }
  HotKeyWiring& hotKeys() { return *AppState::hotKeys; }
  // None until the services first started.
  const std::shared_ptr<PasteCoordinator>& coordinator() { return AppState::coordinator; }
  bool lastLaunchAtLogin() const { return AppState::lifecycle_->lastLaunchAtLogin(); }
  kit::PasteboardAccess& pasteboardAccess() { return AppState::shared_->pasteboardAccess(); }
  FileValidation& fileValidation() { return AppState::shared_->fileValidation(); }
  kit::KeyBudget& keyBudget() { return AppState::shared_->keyBudget(); }
  FocusedElement& focused() { return AppState::shared_->focused(); }
  kit::PasteSettle& settle() { return AppState::shared_->settle(); }
  const MacOSShortcutKeyTranslator& keyTranslator() const { return AppState::shared_->translator(); }
  // The settings adapter goes (its doors' late answers find it gone); the
  // next use builds another.
  void dropSettingsModel() { paper().settingsModel_.reset(); }
};

class TestApplication {
 public:
  explicit TestApplication(platform::sim::Desktop::Mode mode = platform::sim::Desktop::Mode::Stepped,
                           std::filesystem::path root = {});

  // One main display, 1440 × 900 points with 875 of them visible, for our windows.
  void oneScreen();
  // A launch (or a later one) over the desktop's files and preferences.
  std::unique_ptr<AppUnderTest> launch(AppState::Replacements replacements = {});
  // With both keyboard permissions and Notes ("title", "body") in front: the
  // application launched, its services started and its Flow on.
  std::unique_ptr<AppUnderTest> startWithNotes();
  // What the composition root is given of the desktop.
  AppState::Platform platform();
  // The settings a later launch finds stored.
  void storeSettings(const AppSettings& settings);

  // Another application comes to the front.
  void bringToFront(std::string bundleID, std::string name);
  // Journal kinds recorded, in order.
  std::vector<std::string> kinds() const;
  // Journal events of this kind, in order.
  std::vector<kit::Journal::Event> events(std::string_view kind) const;
  // The bar's presenter as the application makes it.
  static PilePresenterModel& bar(AppState& app) { return static_cast<PilePresenterModel&>(app.bar()); }
  // The notice the bar shows now, none when it shows something else.
  static std::optional<kit::NotifNotice> barNotice(AppUnderTest& app);
  // The bar's reason line as one text.
  static std::string barReason(AppUnderTest& app);
  // The person copies a text into the Flow.
  static void copy(AppState& app, const std::string& text);
  // The id of the copy that joined the Flow last; empty when none did.
  static std::string newestCopy(const PasteFlowStore& store);

  platform::sim::Desktop desktop;
  // The screens' picture bundle a launch finds; none beside a test executable.
  std::optional<std::filesystem::path> artBundle;
  // On the desktop's virtual clock.
  kit::Journal journal{kit::Journal::sharedCapacity, [this] { return desktop.clock().uptimeNanoseconds(); }};
  std::ostringstream errors;
};

}  // namespace tavilune::app::testing
