// A copy carried out of the pile: what the drag offers where it is over, and
// whether the copy left the Flow when the drag ended.
#pragma once

#include "platform/pointer_events.h"

namespace tavilune::kit {

struct DragOut {
  // Copy towards other applications, move within ours; modifier keys never
  // change it.
  static platform::DragOperation offered(bool destinationIsOurs) {
    return destinationIsOurs ? platform::DragOperation::move : platform::DragOperation::copy;
  }

  // How the drag ended, as the session reports it.
  struct End {
    platform::DragOperation operation = platform::DragOperation::none;
    // The pile took it back (its own drop answered true).
    bool droppedBack = false;
    // The destination was a window of another application.
    bool destinationIsOtherApplication = false;
  };
  // Taken only when another application accepted it: a drop on any window
  // of ours, the pile's or another, keeps the copy waiting.
  static bool taken(const End& end) {
    return end.operation != platform::DragOperation::none && !end.droppedBack &&
           end.destinationIsOtherApplication;
  }
};

}  // namespace tavilune::kit
