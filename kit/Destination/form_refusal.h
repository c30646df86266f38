// Why Destination Mode does not start, a fill does not begin or Undo Fill
// refuses, each with the one notice the bar shows for it.
#pragma once

#include <array>

#include "kit/Interface/notif_notice.h"

namespace tavilune::kit {

enum class FormRefusal {
  flowOff,
  nothingWaits,
  noWindow,
  needsAccessibility,
  notInFront,
  flowChangedSinceTheFill,
};

inline constexpr std::array<FormRefusal, 6> kAllFormRefusals = {
    FormRefusal::flowOff,    FormRefusal::nothingWaits, FormRefusal::noWindow,
    FormRefusal::needsAccessibility, FormRefusal::notInFront,
    FormRefusal::flowChangedSinceTheFill};

// Never a shorter message.
NotifNotice notice(FormRefusal refusal);

}  // namespace tavilune::kit
