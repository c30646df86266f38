// Editing a simulated field's text at its selection, as the keys, a paste
// and a drop do.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/sim/text_app_types.h"

namespace tavilune::platform::sim {

// A byte that continues a UTF-8 sequence.
bool isUtf8Continuation(char c);
// The text's length in UTF-16 code units.
int64_t unitsOf(std::string_view text);
// A caret after the field's text.
void caretAtEnd(TextAppField& field);
// The selection becomes `with`, the caret after it.
void replaceSelection(TextAppField& field, std::string_view with);
// Delete takes the selection, else the character before the caret.
void deleteBackward(TextAppField& field);
// All of the field's text selected.
void selectAll(TextAppField& field);

}  // namespace tavilune::platform::sim
