// Why a capture does not start or takes nothing, each with the one notice
// the bar shows for it; the names travel through the journal.
#pragma once

#include "base/enum_names.h"
#include "kit/Interface/notif_notice.h"

namespace tavilune::kit {

enum class CaptureRefusal {
  flowOff,
  noWindow,
  needsAccessibility,
  nothingReadable,
  nothingInWindow,
  passwordField,
  passwordBeingTyped,
  windowGone,
  pictureNeedsNewerMac,
  pictureFailed,
  flowFull,
};

inline constexpr base::EnumNames<CaptureRefusal, 11> captureRefusalNames{{{
    {CaptureRefusal::flowOff, "flowOff"},
    {CaptureRefusal::noWindow, "noWindow"},
    {CaptureRefusal::needsAccessibility, "needsAccessibility"},
    {CaptureRefusal::nothingReadable, "nothingReadable"},
    {CaptureRefusal::nothingInWindow, "nothingInWindow"},
    {CaptureRefusal::passwordField, "passwordField"},
    {CaptureRefusal::passwordBeingTyped, "passwordBeingTyped"},
    {CaptureRefusal::windowGone, "windowGone"},
    {CaptureRefusal::pictureNeedsNewerMac, "pictureNeedsNewerMac"},
    {CaptureRefusal::pictureFailed, "pictureFailed"},
    {CaptureRefusal::flowFull, "flowFull"},
}}};

NotifNotice notice(CaptureRefusal refusal);

}  // namespace tavilune::kit
