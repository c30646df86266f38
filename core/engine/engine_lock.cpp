// The one lock of an engine: every call runs whole under it, and a call that
// fails inside leaves it poisoned so that no later call reads a broken state.
#include "core/engine/engine_lock.h"

#include "base/check.h"

namespace tavilune::core {

void EngineLock::stop_if_poisoned() const {
  const bool engine_failed_in_an_earlier_call = poisoned_;
  TAVILUNE_CHECK(!engine_failed_in_an_earlier_call);
}

}  // namespace tavilune::core
