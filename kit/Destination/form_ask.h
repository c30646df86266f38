// How the application was asked to publish its accessibility tree before a
// reading.
#pragma once

#include "base/enum_names.h"

namespace tavilune::kit {

enum class FormAsk {
  manual,    // through the manual-accessibility attribute
  enhanced,  // through the enhanced-interface attribute of the application element
  none,      // not asked
};

inline constexpr base::EnumNames<FormAsk, 3> formAskNames{{{
    {FormAsk::manual, "manual"},
    {FormAsk::enhanced, "enhanced"},
    {FormAsk::none, "none"},
}}};

}  // namespace tavilune::kit
