// What a finished Destination Mode fill hands on: the window, every field
// read from it, the plan's rows and how each row ended.
#pragma once

#include <vector>

#include "app/Services/destination_mode_coordinator.h"
#include "core/formfill/fill_run.h"
#include "kit/Destination/form_field.h"
#include "kit/Destination/form_window.h"

namespace tavilune::app {

struct FormFilled {
  kit::FormWindow window{};
  std::vector<kit::FormField> all{};
  std::vector<DestinationModeCoordinator::Row> rows{};
  std::vector<core::FillRowState> states{};  // one per row, in the rows' order
  // Not stopped, no row missed or left waiting, and at least one field checked or sent.
  bool endedWell = false;
};

}  // namespace tavilune::app
