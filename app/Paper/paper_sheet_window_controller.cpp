#include "app/Paper/paper_sheet_window_controller.h"

#include <cmath>

#include "paper/Theme/paper_window.h"
#include "paper/Theme/system_colors.h"
#include "platform/text_field.h"
#include "ui/platform_views.h"

namespace tavilune::app {

PaperSheetWindowController::PaperSheetWindowController(SheetWindowServices services, std::string title,
                                                       std::function<ui::Node()> content)
    : services_(std::move(services)), title_(std::move(title)), content_(std::move(content)) {}

ui::Environment PaperSheetWindowController::environment() const {
  ui::Environment env = paper::screenEnvironment(services_.appearance.current());
  env.set<ui::ViewFactoryKey>(services_.viewFactory);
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
  if (shownSize_ == before) return;
  services_.executor.main().post(callbacks_.bind([this] { fit(true); }));
}

void PaperSheetWindowController::fit(bool animated) {
  if (!window_) return;
  const ui::Size size = host_->fittingSize({width, fittingHeight});
  if (size.height <= smallestHeight) return;
  // Measured from where the window is going, so a fit in mid-move neither
  // starts the move again nor loses the top edge.
  const platform::Rect current = window_->targetFrame();
  const platform::Rect content = window_->style().contentForFrame(current);
  const platform::Rect next = window_->style().frameForContent({content.x, content.y, width, size.height});
  if (std::abs(next.height - current.height) <= threshold && std::abs(next.width - current.width) <= threshold)
    return;
  const bool moves = animated && window_->isVisible() && !services_.appearance.current().reduceMotion;
  window_->setFrame(next, moves);
  host_->update(content_(), environment());
}

void PaperSheetWindowController::show() {
  prepare();
  fit(false);
  if (!services_.application.isActive()) {
    const auto front = services_.workspace.frontmostApplication();
    if (front && front->pid != services_.workspace.ownPid()) previousApp_ = front;
  }
  if (!activeWatch_) {
    activeWatch_ = services_.workspace.observeActivation(
        callbacks_.bind([this](const std::optional<platform::RunningApplication>& app) {
          if (!app || app->pid != services_.workspace.ownPid()) return;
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

void PaperSheetWindowController::windowWillClose() {
  activeWatch_.reset();
  onClose();
  giveTheFrontBack();
}

void PaperSheetWindowController::giveTheFrontBack() {
  for (const auto& other : services_.windows.visibleWindows()) {
    if (other != window_ && other->canBecomeMain()) {
      previousApp_.reset();
      return;
    }
  }
  if (services_.application.isActive()) {
    const auto previous = previousApp_ ? services_.workspace.runningApplication(previousApp_->pid) : std::nullopt;
    if (previous && !previous->terminated) {
      services_.application.yieldActivation(previous->pid);
      services_.workspace.activateApplication(previous->pid, false);
    } else {
      services_.application.deactivate();
    }
  }
  previousApp_.reset();
}

bool PaperSheetWindowController::fieldHasKeyboard() const {
  if (!window_ || !window_->isKey() || !services_.application.isActive()) return false;
  const auto* field = dynamic_cast<const platform::TextField*>(window_->firstResponder());
  return field && field->editorSelection().has_value();
}

}  // namespace tavilune::app
