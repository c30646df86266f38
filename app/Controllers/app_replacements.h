// What a test hands the composition root in place of its own models.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/Features/destination_model.h"
#include "app/Features/system_probe.h"
#include "app/Interface/pile_presenter.h"
#include "app/Paper/settings_doors.h"
#include "app/Services/clipboard_monitor.h"
#include "app/Services/destination_mode_coordinator.h"
#include "app/Services/paste_coordinator.h"
#include "app/Services/tab_key.h"
#include "kit/Destination/form_reading.h"
#include "ui/text.h"

namespace tavilune::app {

// What a test puts in place of a model or of what the system tells; each
// one left empty is the application's own.
struct AppReplacements {
  // The bar in place of the application's presenter.
  std::unique_ptr<PilePresenter> bar;
  // Destination Mode in place of the application's model.
  // Makes Destination Mode over the application's own fill coordinator.
  std::function<std::unique_ptr<DestinationModel>(DestinationModeCoordinator&)> destinations;
  // Measures the presenter's text; none: a Pango measurer of its own.
  const ui::TextMeasurer* barMeasurer = nullptr;
  // Changes what the system probe reads (the application in front, the focused role, …).
  std::function<void(SystemProbe&)> probe;
  // What Tab after paste senses, with no watch of its own.
  std::optional<TabSenses> tabSenses;
  // Where the clipboard monitor hands its readings, in place of the Flow controller.
  std::optional<ClipboardMonitor::Connections> monitorReadings{};
  // Changes the hooks the paste coordinator is given (a test records the
  // commands its keys run, or answers in its own time).
  std::function<void(PasteCoordinator::Hooks&)> coordinatorHooks{};
  // Makes the settings screen's doors (the application chooser, the
  // questions, the login item) when the screen is first built, in place of
  // the desktop's dialogs and workspace.
  std::function<SettingsDoors()> settingsDoors{};
  // The remembered forms' own form reader in place of an accessibility one.
  std::function<std::unique_ptr<kit::FormReading>()> formsReader{};
};

}  // namespace tavilune::app
