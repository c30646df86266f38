// Kinds cross by their stored names, so a kind the core adds later reads as text.
#include "app/Features/fits_bridge.h"

#include "core/fits/value_kinds.h"

namespace tavilune::app {

std::vector<kit::FitKind> FitsBridge::kinds(std::string_view text) {
  std::vector<kit::FitKind> kinds;
  for (core::ValueKind kind : core::value_kinds_of(text)) {
    kinds.push_back(kit::fitKindFromRaw(core::value_kind_name(kind)).value_or(kit::FitKind::Text));
  }
  return kinds;
}

}  // namespace tavilune::app
