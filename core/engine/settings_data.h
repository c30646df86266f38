// The engine's settings as the application gives them and reads them back:
// the engine's own settings record, field for field.
#pragma once

#include "core/settings/settings.h"

namespace tavilune::core {

using SettingsData = Settings;

}  // namespace tavilune::core
