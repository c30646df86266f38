// Opens the health check: one adapter and one sheet window per opening,
// both dropped when the window closes; opening it again while it shows runs
// the check again and brings the window forward.
#pragma once

#include <memory>
#include <optional>

#include "app/Paper/health_check_adapter.h"
#include "app/Paper/health_facts.h"
#include "app/Paper/paper_sheet_window_controller.h"
#include "app/Services/settings_store.h"

namespace tavilune::app {

class HealthCheckOpener {
 public:
  static constexpr const char* title = "Health Check";

  struct Needs {
    // Every member but the text measurer is required.
    SheetWindowPlatform window;
    // None: a Pango measurer made at the first opening.
    const ui::TextMeasurer* measurer = nullptr;

    HealthSources live;
    EnvironmentModel& environment;
    const SettingsStore& settings;
    // Registers its refused keys again before a check.
    HotKeyCenter& hotKeys;
    std::function<std::optional<bool>()> screenRecording;
    HealthCheckDoors doors;
    kit::Journal& journal;
  };

  explicit HealthCheckOpener(Needs needs);
  HealthCheckOpener(const HealthCheckOpener&) = delete;
  HealthCheckOpener& operator=(const HealthCheckOpener&) = delete;

  void open();
  // Fresh facts: the permissions read again first.
  kit::HealthFacts facts();

  // While the window is open.
  HealthCheckAdapter* adapter() const { return adapter_.get(); }
  PaperSheetWindowController* window() const { return window_.get(); }

 private:
  void closed();

  Needs needs_;
  std::unique_ptr<ui::TextMeasurer> ownMeasurer_;
  std::shared_ptr<HealthCheckAdapter> adapter_;
  std::shared_ptr<PaperSheetWindowController> window_;
  platform::Subscription stateWatch_;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app
