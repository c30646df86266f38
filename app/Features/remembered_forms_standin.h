// The remembered forms until the real ones come: they remember nothing.
#pragma once

#include "app/Features/remembered_forms.h"

namespace tavilune::app {

class RememberedFormsStandIn : public RememberedForms {};

}  // namespace tavilune::app
