/*
 * Keeps one window of fixed width whose content comes from a function called again for each
 * redraw. prepare() makes the window and its host on first use, refresh() redraws and measures,
 * fit() sizes the window, and show() brings it forward and starts watching for the application's
 * return to the front. Until prepare() has run, refresh(), contentChanged() and fit() do nothing.
 */
#include "app/Paper/paper_sheet_window_controller.h"

#include "paper/Theme/paper_window.h"
#include "paper/Theme/system_colors.h"
#include "platform/text_field.h"
#include "ui/platform_views.h"

namespace tavilune::app {

SheetWindowServices SheetWindowPlatform::services(const ui::TextMeasurer& measurer) const {
  SheetWindowServices services{windows, application, workspace, appearance, executor, executor.clock(), measurer,
                               viewFactory};
  services.unseenWindowsLevel = unseenWindowsLevel;
  services.art = art;
  return services;
}

PaperSheetWindowController::PaperSheetWindowController(SheetWindowServices services, std::string title,
                                                       std::function<ui::Node()> content)
    : services_(std::move(services)), title_(std::move(title)), content_(std::move(content)) {}

ui::Environment PaperSheetWindowController::environment() const {
  ui::Environment env = paper::screenEnvironment(services_.appearance.current());
  env.set<ui::ViewFactoryKey>(services_.viewFactory);
  env.set<paper::ArtLibraryKey>(services_.art);
  return env;
}

platform::TitledWindow& PaperSheetWindowController::prepare() {
  if (window_) return *window_;
  platform::WindowStyle style;  // titled, closable, full-size content, title hidden, kept when closed
  window_ = services_.windows.makeWindow(style, {0, 0, width, firstHeight});
  window_->setTitle(title_);
  window_->setBackgroundColor(paper::PaperWindow::background);
  window_->setWillClose(callbacks_.bind([this] { windowWillClose(); }));
  host_ = std::make_unique<ui::WindowHost>(*window_, services_.clock, services_.measurer);
  // The order matters: the host needs content before it can be fitted, and centring comes last so
  // that it uses the fitted height, not firstHeight.
  refresh();
  fit(false);
  window_->center();
  // The screens follow the system's appearance while the window lives.
  appearanceWatch_ = services_.appearance.observe(callbacks_.bind([this](const platform::Appearance&) { refresh(); }));
  return *window_;
}

void PaperSheetWindowController::refresh() {
  if (!host_) return;
  host_->update(content_(), environment());
  shownSize_ = host_->fittingSize({width, fittingHeight});
}

void PaperSheetWindowController::contentChanged() {
  if (!host_) return;
  const auto before = shownSize_;
  refresh();
  // A redraw of the same size leaves the window alone; only a new size posts an animated fit.
  if (shownSize_ == before) return;
  services_.executor.main().post(callbacks_.bind([this] { fit(true); }));
}

void PaperSheetWindowController::fit(bool animated) {
  if (!window_) return;
  if (WindowFit{width}.apply(*window_, *host_, 0, animated, services_.appearance.current().reduceMotion))
    host_->update(content_(), environment());
}

void PaperSheetWindowController::show() {
  prepare();
  fit(false);
  // Must come before the application is activated below, while whatever was in front still is;
  // windowWillClose() gives the front back.
  front_.remember();
  if (!activeWatch_) {
    activeWatch_ = services_.workspace.observeActivation(
        callbacks_.bind([this](const std::optional<platform::RunningApplication>& app) {
          if (!app || app->pid != services_.workspace.ownPid()) return;
          // Visibility is tested when the posted call runs, not when the activation arrives, so a
          // window closed in between gets no onBackToFront().
          services_.executor.main().post(callbacks_.bind([this] {
            if (window_ && window_->isVisible()) onBackToFront();
          }));
        }));
  }
  if (const auto level = services_.unseenWindowsLevel()) {
    window_->setLevel(*level);
    window_->orderFront();
  } else {
    services_.application.activateIgnoringOtherApps();
    window_->makeKeyAndOrderFront();
  }
}

// The activation watch ends before onClose(), and the next show() makes a new one. An owner must
// not destroy the controller inside onClose(), as front_ and window_ are still used after it.
void PaperSheetWindowController::windowWillClose() {
  activeWatch_.reset();
  onClose();
  front_.giveBack(window_.get());
}

bool PaperSheetWindowController::fieldHasKeyboard() const {
  if (!window_ || !window_->isKey() || !services_.application.isActive()) return false;
  const auto* field = dynamic_cast<const platform::TextField*>(window_->firstResponder());
  return field && field->editorSelection().has_value();
}

}  // namespace tavilune::app
