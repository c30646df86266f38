// What a field's paste filter makes of the text a ⌘V brings into it.
#pragma once

#include <string>

#include "platform/sim/form_element.h"

namespace tavilune::platform::sim {

std::string pasteFiltered(const FormElement::PasteFilter& filter, std::string text);

}  // namespace tavilune::platform::sim
