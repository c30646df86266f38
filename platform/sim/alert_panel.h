// The simulated alerts: each is recorded with where it showed; a modal one is
// answered at once with its default button, a sheet waits for the test's click.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/alert_panel.h"
#include "platform/executor.h"

namespace tavilune::platform::sim {

class AlertPanels final : public platform::AlertPanels {
 public:
  struct Shown {
    AlertText alert;
    // The window's title for a sheet; none for a modal alert.
    std::optional<std::string> sheetOn;
    friend bool operator==(const Shown&, const Shown&) = default;
  };

  explicit AlertPanels(Executor& executor) : executor_(executor) {}

  void beginSheet(TitledWindow& window, AlertText alert, std::function<void(int)> done) override;
  int runModal(AlertText alert) override;

  // Every alert shown, oldest first.
  const std::vector<Shown>& shown() const { return shown_; }
  // Clicks a button of the open sheet; false when none is open or there is no such button.
  bool clickSheetButton(int index);

 private:
  Executor& executor_;
  std::vector<Shown> shown_;
  std::function<void(int)> sheetDone_;
  std::size_t sheetButtons_ = 0;
};

}  // namespace tavilune::platform::sim
