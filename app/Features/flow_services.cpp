/*
 * Puts the Flow's services through one combined check, which leaves out the system probe, a member
 * with a default value.
 */
#include "app/Features/flow_services.h"

#include "base/check.h"

namespace tavilune::app {

void FlowServices::check() const {
  TAVILUNE_CHECK(store && monitor && settingsStore && delivery && writer && session && thumbnails &&
                 environment && destinations && feedback && bar && executor && workspace &&
                 application && journal);
}

}  // namespace tavilune::app
