/*
 * Wires one opening of the guide together and takes it apart again on close. A state change in the
 * adapter, or a selection or focus change in the view, reaches the window as contentChanged(), and
 * the window then draws what the view's content() returns. The doors carry the guide's requests
 * the other way, to the permission manager, the dialogs, the login item and the clipboard.
 * adapter_ and window_ are set together at the end of open() and cleared together in closed(), so
 * either being null means that no guide is held.
 */
#include "app/Paper/first_launch_opener.h"

#include "base/check.h"
#include "base/main_thread.h"
#include "paper/FirstLaunch/first_launch_view.h"
#include "ui/pango_text_measurer.h"

namespace tavilune::app {

// An empty function is caught here at construction rather than when the guide first calls it.
FirstLaunchOpener::FirstLaunchOpener(Needs needs) : needs_(std::move(needs)) {
  TAVILUNE_CHECK(needs_.window.isComplete() && needs_.openHealthCheck &&
                 needs_.screenRecording);
}

// An absent flag reads as false, so a fresh set of preferences counts as not seen. The flag is
// only read here, not written.
void FirstLaunchOpener::showIfNeeded() {
  if (needs_.preferences.flag(PaperPreferences::Key::firstLaunchSeen, false)) return;
  needs_.window.executor.main().post(callbacks_.bind(
      [this] { open(FirstLaunchAdapter::Opening::firstRun, paper::FirstLaunchStep::permissions); }));
}

void FirstLaunchOpener::open(const std::string& opening, const std::string& step) {
  const auto how = FirstLaunchAdapter::opening(opening);
  const auto first = FirstLaunchAdapter::step(step);
  if (how && first) open(*how, *first);
}

FirstLaunchDoors FirstLaunchOpener::doors() {
  // The copy and restoreClipboard doors act on this same object. Their shared pointers keep it
  // alive for as long as either door is held.
  auto clipboard = std::make_shared<LessonClipboard>(needs_.clipboard);
  platform::Executor& executor = needs_.window.executor;
  return FirstLaunchDoors{
      .openSystemSettings = callbacks_.bind([this](paper::PermissionKind kind) { openSystemSettings(kind); }),
      .openHealthCheck = callbacks_.bind([this] { needs_.openHealthCheck(); }),
      .screenRecording = callbacks_.bind([this] { return needs_.screenRecording(); }),
      .openScreenRecording = callbacks_.bind([this] { needs_.permissions.openSystemSettingsScreenRecording(); }),
      .close = callbacks_.bind([this] {
        // Doors can be called while no guide is open, so window_ is tested first.
        if (window_) window_->prepare().close();
      }),
      .copy = [clipboard](const std::string& line) { return clipboard->copy(line); },
      .restoreClipboard = [clipboard](const std::vector<core::RepresentationData>& kept) {
        return clipboard->putBack(kept);
      },
      .fieldHasKeyboard = callbacks_.bind([this] { return window_ && window_->fieldHasKeyboard(); }),
      .explainNever = callbacks_.bind([this] { explainNever(); }),
      .openAtLoginIsOn = callbacks_.bind(
          [this] { return needs_.loginItem.status() == platform::LoginItem::Status::enabled; }),
      .after = [&executor](double seconds, std::function<void()> action) {
        // The delay comes as fractional seconds: 2.5 becomes 2,500,000,000 ns, and anything below
        // a nanosecond is cut off.
        executor.main().postAfter(
            std::chrono::duration_cast<platform::Nanoseconds>(std::chrono::duration<double>(seconds)),
            std::move(action));
      }};
}

void FirstLaunchOpener::openSystemSettings(paper::PermissionKind kind) {
  switch (kind) {
    case paper::PermissionKind::deviceControl:
      needs_.environment.openAccessibilitySettings();
      return;
    case paper::PermissionKind::inputMonitoring:
      // Access is requested only while it is not granted; the settings pane opens in both cases.
      if (!needs_.environment.state().value().inputMonitoringGranted) needs_.system.requestListenEventAccess();
      needs_.permissions.openSystemSettingsInputMonitoring();
      return;
    case paper::PermissionKind::pasteFromOtherApps:
      needs_.permissions.openSystemSettingsPrivacy();
      return;
  }
}

void FirstLaunchOpener::explainNever() {
  // A sheet on the guide while it shows, else modal: the dialogs choose by the window's visibility.
  const platform::Alert alert{.message = neverMessage, .informativeText = neverText, .buttons = {{"OK"}}};
  // With a single button there is nothing to decide, so the answer is ignored.
  needs_.dialogs.runAlert(alert, window_ ? &window_->prepare() : nullptr, [](int64_t) {});
}

void FirstLaunchOpener::open(FirstLaunchAdapter::Opening opening, paper::FirstLaunchStep step) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (window_ && window_->prepare().isVisible()) {
    window_->show();
    return;
  }
  // Refreshed before the adapter is made, so that the guide does not start from outdated
  // permissions.
  needs_.environment.refreshPermissions();
  // Made on the first opening that needs it, then kept in the opener for later ones.
  if (!needs_.measurer && !ownMeasurer_) ownMeasurer_ = std::make_unique<ui::PangoTextMeasurer>();
  auto adapter = std::make_shared<FirstLaunchAdapter>(FirstLaunchAdapter::Needs{
      .opening = opening,
      .step = step,
      .environment = needs_.environment,
      .probe = needs_.probe,
      .store = needs_.store,
      .readText = [store = &needs_.store](const std::string& id) { return store->textPayload(id); },
      .flow = needs_.flow,
      .session = needs_.session,
      .settings = needs_.settings,
      .preferences = needs_.preferences,
      .notif = needs_.notif,
      .shortcuts = needs_.shortcuts,
      .translator = needs_.translator,
      .doors = doors(),
      .executor = needs_.window.executor,
      .journal = needs_.journal});
  const SheetWindowServices services = needs_.window.services(needs_.measurer ? *needs_.measurer : *ownMeasurer_);
  // The view keeps the try-it page's own selection and focus; a change of
  // only those redraws the window. The content holds the adapter and the
  // view: the window may redraw them until it is gone.
  auto redraw = std::make_shared<std::function<void()>>([] {});
  // The view needs a redraw callback before the window exists, and the window needs the view for
  // its content. The shared function resolves this: it starts as a no-op and gets its real body
  // once the window is made.
  auto view = std::make_shared<paper::FirstLaunchView>(*adapter, [redraw] { (*redraw)(); });
  auto window = std::make_shared<PaperSheetWindowController>(services, title,
                                                             [adapter, view] { return view->content(); });
  *redraw = [weak = std::weak_ptr<PaperSheetWindowController>(window)] {
    // A strong pointer here would close a cycle of window, content, view and redraw, and none of
    // them would be freed.
    if (auto shown = weak.lock()) shown->contentChanged();
  };
  window->onClose = callbacks_.bind([this] { closed(); });
  window->onBackToFront = [weak = std::weak_ptr<FirstLaunchAdapter>(adapter)] {
    if (auto held = weak.lock()) held->cameBackToFront();
  };
  stateWatch_ = adapter->state().changes().connect(
      [weak = std::weak_ptr<PaperSheetWindowController>(window)](const paper::FirstLaunchState&) {
        if (auto shown = weak.lock()) shown->contentChanged();
      });
  // Both are stored before show(), so that a callback arriving while the window comes up already
  // finds them.
  adapter_ = adapter;
  window_ = window;
  window->show();
}

void FirstLaunchOpener::quit() {
  if (adapter_) adapter_->endLesson("quit");
}

void FirstLaunchOpener::closed() {
  // The watch goes first, so that state changes made by windowClosed() do not redraw a window that
  // is closing.
  stateWatch_ = {};
  if (adapter_) adapter_->windowClosed();
  // This drops only the opener's share; the window's content still holds the adapter until the
  // window itself goes.
  adapter_.reset();
  // The window is closing from inside its controller: it goes once that returns.
  needs_.window.executor.main().post([gone = std::move(window_)] {});
}

}  // namespace tavilune::app
