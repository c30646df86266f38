/*
 * Ties a sheet window, the adapter that runs the checks and the sources they read together for one
 * opening. The adapter gets facts() as its source, and a changed state travels through stateWatch_
 * to the window, which redraws and refits. Closing the window drops the watch and the adapter, so
 * the next open() builds a new pair.
 */
#include "app/Paper/health_check_opener.h"

#include "base/check.h"
#include "paper/HealthCheck/health_check_view.h"
#include "ui/pango_text_measurer.h"

namespace tavilune::app {

HealthCheckOpener::HealthCheckOpener(Needs needs) : needs_(std::move(needs)) {
  TAVILUNE_CHECK(needs_.window.isComplete() && needs_.screenRecording &&
                 needs_.live.tapSwitchedOff && needs_.doors.checkPermissions && needs_.doors.openShortcuts &&
                 needs_.doors.showReport);
}

kit::HealthFacts HealthCheckOpener::facts() {
  needs_.environment.refreshPermissions();
  return readHealthFacts(needs_.live, needs_.settings.settings(), needs_.screenRecording(),
                         needs_.live.probe.secureInputHolder());
}

void HealthCheckOpener::open() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (window_ && window_->prepare().isVisible()) {
    adapter_->run("open");
    window_->show();
    return;
  }
  // Comes before the adapter reads its facts, so a key its other holder has let go of reads held,
  // not taken.
  if (!needs_.hotKeys.refused().empty()) needs_.hotKeys.apply(true);
  if (!needs_.measurer && !ownMeasurer_) ownMeasurer_ = std::make_unique<ui::PangoTextMeasurer>();
  auto adapter = std::make_shared<HealthCheckAdapter>(callbacks_.bindOr(kit::HealthFacts{}, [this] { return facts(); }), needs_.doors,
                                                      needs_.journal);
  const SheetWindowServices services = needs_.window.services(needs_.measurer ? *needs_.measurer : *ownMeasurer_);
  // The content holds its adapter: the window may redraw it until it is gone.
  auto window = std::make_shared<PaperSheetWindowController>(
      services, title, [adapter] { return paper::HealthCheckView::of(*adapter); });
  window->onClose = callbacks_.bind([this] { closed(); });
  window->onBackToFront = [weak = std::weak_ptr<HealthCheckAdapter>(adapter)] {
    if (auto held = weak.lock()) held->run("front");
  };
  // Holds the window weakly: its content already holds the adapter, and a strong pointer here
  // would let the adapter's state keep the window alive in turn.
  stateWatch_ = adapter->state().changes().connect(
      [weak = std::weak_ptr<PaperSheetWindowController>(window)](const paper::HealthCheckState&) {
        if (auto shown = weak.lock()) shown->contentChanged();
      });
  adapter_ = adapter;
  window_ = window;
  // The new adapter already has its facts and report, so they are journalled without a second run.
  HealthCheckAdapter::journal(needs_.journal, adapter->facts(), adapter->report(), "open");
  window->show();
}

void HealthCheckOpener::closed() {
  stateWatch_ = {};
  adapter_.reset();
  // The window is closing from inside its controller: it goes once that returns.
  needs_.window.executor.main().post([gone = std::move(window_)] {});
}

}  // namespace tavilune::app
