#include "platform/sim/alert_panel.h"

namespace tavilune::platform::sim {

void AlertPanels::beginSheet(TitledWindow& window, AlertText alert, std::function<void(int)> done) {
  sheetButtons_ = alert.buttons.size();
  shown_.push_back({std::move(alert), window.title()});
  sheetDone_ = std::move(done);
}

int AlertPanels::runModal(AlertText alert) {
  shown_.push_back({std::move(alert), std::nullopt});
  return 0;
}

bool AlertPanels::clickSheetButton(int index) {
  if (!sheetDone_ || index < 0 || static_cast<std::size_t>(index) >= sheetButtons_) return false;
  auto done = std::move(sheetDone_);
  sheetDone_ = nullptr;
  executor_.main().post([done = std::move(done), index] {
    if (done) done(index);
  });
  return true;
}

}  // namespace tavilune::platform::sim
