#include "app/Paper/settings_window_controller.h"

#include <algorithm>
#include <vector>

#include "paper/Controls/form.h"
#include "paper/Controls/popup.h"
#include "paper/Controls/switches.h"
#include "paper/Settings/general_pane.h"
#include "paper/Settings/recorder_signals.h"
#include "paper/Theme/paper_root.h"
#include "paper/Theme/paper_window.h"
#include "paper/Theme/system_colors.h"
#include "ui/layout.h"
#include "ui/platform_views.h"

namespace tavilune::app {

SettingsWindowController::SettingsWindowController(Needs needs, SettingsPaperAdapter& model, Head head)
    : needs_(std::move(needs)), model_(model), head_(head),
      front_(needs_.services.application, needs_.services.workspace, needs_.services.windows) {
  memory_->changed = callbacks_.bind([this] { refreshSoon(); });
}

double SettingsWindowController::chrome() const {
  return head_ == Head::toolbar ? paper::SettingsWindowView::headHeight : 0;
}

ui::Environment SettingsWindowController::environment() const {
  ui::Environment env = paper::screenEnvironment(needs_.services.appearance.current());
  env.set<ui::ViewFactoryKey>(needs_.services.viewFactory);
  env.set<paper::ArtLibraryKey>(needs_.services.art);
  env.set<paper::PaneAlertsKey>(paper::PaneAlerts{needs_.ask});
  platform::Application& application = needs_.services.application;
  platform::Workspace& workspace = needs_.services.workspace;
  platform::Executor& executor = needs_.services.executor;
  paper::RecorderSignals signals;
  signals.takesKeys = [&application](const platform::Window& w) { return w.isKey() && application.isActive(); };
  signals.observeEnd = [&workspace](const platform::Window&, std::function<void()> ended) {
    auto key = std::make_shared<platform::Subscription>(
        workspace.observeKeyWindow([ended](bool becameKey) { if (!becameKey) ended(); }));
    const int32_t own = workspace.ownPid();
    auto active = std::make_shared<platform::Subscription>(workspace.observeActivation(
        [ended, own](const std::optional<platform::RunningApplication>& app) { if (app && app->pid != own) ended(); }));
    return platform::Subscription([key, active] {
      key->cancel();
      active->cancel();
    });
  };
  signals.nextTurn = [&executor](std::function<void()> work) { executor.main().post(std::move(work)); };
  signals.beep = [&application] { application.beep(); };
  env.set<paper::RecorderSignalsKey>(signals);
  return env;
}

ui::Node SettingsWindowController::content() const { return content(availableHeight_, memory_); }

ui::Node SettingsWindowController::content(std::optional<double> availableHeight,
                                           std::shared_ptr<paper::SettingsViewMemory> memory) const {
  ui::Node screen =
      paper::SettingsWindowView::of(model_, availableHeight, head_ == Head::inContent, std::move(memory));
  if (head_ == Head::inContent) return screen;
  // The toolbar's band: the switcher alone, centred, over the title bar's line.
  ui::Node band = paper::SettingsHead(model_, true).frame(paper::SettingsWindowView::width, std::nullopt);
  return paper::PaperRoot(ui::VStack({band, screen}, 0));
}

std::optional<double> SettingsWindowController::availableHeight(std::optional<platform::Display> screen) const {
  if (!screen) {
    const auto displays = needs_.screens.activeDisplays();
    if (displays)
      for (const auto& d : *displays)
        if (d.isMain) screen = d;
    if (!screen && displays && !displays->empty()) screen = displays->front();
  }
  if (!screen) return std::nullopt;
  return std::max(leastAvailableHeight, screen->visible.height - chrome() - screenMargin);
}

platform::TitledWindow& SettingsWindowController::prepare(std::optional<platform::Display> screen) {
  if (window_) return *window_;
  platform::WindowStyle style;  // titled, closable, full-size content, title hidden, kept when closed
  window_ = needs_.services.windows.makeWindow(style, {0, 0, paper::SettingsWindowView::width, firstHeight});
  window_->setTitle(std::string(title));
  window_->setBackgroundColor(paper::PaperWindow::background);
  window_->setWillClose(callbacks_.bind([this] { windowWillClose(); }));
  host_ = std::make_unique<ui::WindowHost>(*window_, needs_.services.clock, needs_.services.measurer, needs_.text);
  // Below the switcher's band lies the pane area, which a wheel turn scrolls.
  host_->onWheel([this](ui::Point at, double, double dy) {
    if (at.y >= paper::SettingsWindowView::headHeight) memory_->scrollBy(-dy);
  });
  availableHeight_ = availableHeight(screen);
  // Fitted before its first layout, so the screen is laid out once, at the
  // size it opens at.
  const ui::Node shown = content();
  const ui::Environment env = environment();
  (void)WindowFit{paper::SettingsWindowView::width}.apply(
      *window_, ui::sizeThatFits(shown, env, {paper::SettingsWindowView::width, WindowFit::measuringHeight},
                                 needs_.services.measurer),
      0, false, needs_.services.appearance.current().reduceMotion);
  host_->update(shown, env);
  window_->center();
  cancellables_.push_back(model_.pane().changes().connect(callbacks_.bind([this](const paper::SettingsPane&) { refreshSoon(); })));
  cancellables_.push_back(model_.general().changes().connect(callbacks_.bind([this](const paper::GeneralState&) { refreshSoon(); })));
  cancellables_.push_back(model_.privacy().changes().connect(callbacks_.bind([this](const paper::PrivacyState&) { refreshSoon(); })));
  cancellables_.push_back(model_.shortcuts().changes().connect(callbacks_.bind([this](const paper::ShortcutsState&) { refreshSoon(); })));
  cancellables_.push_back(needs_.services.appearance.observe(callbacks_.bind([this](const platform::Appearance&) { refresh(false); })));
  return *window_;
}

void SettingsWindowController::refreshSoon() {
  // Announced while the screen is being drawn or a view reports: drawn on the next turn.
  // A refresh between the announcement and the turn has drawn it already.
  announced_ = true;
  if (refreshPosted_) return;
  refreshPosted_ = true;
  needs_.services.executor.main().post(callbacks_.bind([this] {
    refreshPosted_ = false;
    if (announced_) refresh(true);
  }));
}

void SettingsWindowController::refresh(bool animated) {
  if (!host_) return;
  announced_ = false;
  host_->update(content(), environment());
  fit(animated);
}

ui::Size SettingsWindowController::measureAhead(const ui::TextMeasurer& measurer) const {
  ui::LayoutInParts screen = resolveAhead(measurer);
  return measureAhead(screen);
}

ui::Size SettingsWindowController::measureAhead(ui::LayoutInParts& screen) {
  return {paper::SettingsWindowView::width,
          screen.measure({paper::SettingsWindowView::width, WindowFit::measuringHeight}).height};
}

ui::LayoutInParts SettingsWindowController::resolveAhead() const {
  return ui::LayoutInParts(content(availableHeight(std::nullopt), memory_), environment(), needs_.services.measurer);
}

ui::LayoutInParts SettingsWindowController::resolveAhead(const ui::TextMeasurer& measurer) const {
  // A memory of its own: what this layout reports must not reach the window's.
  return ui::LayoutInParts(content(availableHeight(std::nullopt), std::make_shared<paper::SettingsViewMemory>()),
                           environment(), measurer);
}

void SettingsWindowController::warmLayoutAhead(const ui::TextMeasurer& measurer) const {
  const ui::Binding<bool> off{[] { return false; }, [](bool) {}};
  const ui::Binding<int> first{[] { return 0; }, [](int) {}};
  std::vector<ui::Node> pieces{
      paper::SettingsHead(model_, true),
      paper::PaperGroup(
          {paper::SwitchRow("Open", "Help", off),
           paper::FormRow("Show", "Help", true, paper::PaperPopupOf("Show", {"One", "Two"}, first, "Help"))})};
  // And switches, which ask no words but are many nodes each: what the
  // screen's first pass touches of the layout's memory for the first time
  // is then shared between this turn and that one, about half each.
  std::vector<ui::Node> switches(8, paper::PaperSwitch("Open", off));
  pieces.push_back(ui::VStack(std::move(switches), 0));
  (void)ui::layout(paper::PaperRoot(ui::VStack(std::move(pieces), 0)), environment(),
                   {paper::SettingsWindowView::width, WindowFit::measuringHeight}, measurer);
}

void SettingsWindowController::fit(bool animated) {
  if (!window_ || !host_) return;
  if (WindowFit{paper::SettingsWindowView::width}.apply(*window_, *host_, 0, animated,
                                                       needs_.services.appearance.current().reduceMotion))
    host_->update(content(), environment());
}

void SettingsWindowController::show(std::optional<paper::SettingsPane> pane) {
  std::optional<platform::Display> main;
  if (const auto displays = needs_.screens.activeDisplays())
    for (const auto& d : *displays)
      if (d.isMain) main = d;
  const bool made = !window_;
  prepare(main);
  const platform::Rect laidOutAt = window_->targetFrame();
  // Named once: the window comes back to the frame kept under the name, and
  // keeps each later one there, across launches too.
  if (window_->frameAutosaveName().empty()) window_->setFrameAutosaveName(std::string(autosaveName));
  if (pane) model_.setPane(*pane);
  model_.refresh();
  const std::optional<double> height = availableHeight(main);
  // A window made just now shows the screen as it stands, unless the pane,
  // the states, the room or the kept frame changed since.
  if (!made || announced_ || height != availableHeight_ || window_->targetFrame() != laidOutAt) {
    availableHeight_ = height;
    refresh(false);
  }
  front_.remember();
  if (const auto level = needs_.services.unseenWindowsLevel()) {
    // Shown without the keyboard: a recording started here ends at once (the recorder's rule).
    window_->setLevel(*level);
    window_->orderFront();
  } else {
    needs_.services.application.activateIgnoringOtherApps();
    window_->makeKeyAndOrderFront();
  }
  needs_.journal.record("settings.open", {{"pane", std::string(model_.pane().value().title())},
                                          {"head", std::string(rawValue(head_))}});
}

void SettingsWindowController::windowWillClose() {
  model_.endRecording();
  model_.refresh();
  needs_.journal.record("settings.close");
  front_.giveBack(window_.get());
}

}  // namespace tavilune::app
