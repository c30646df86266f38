// Editing a simulated field's text at its selection, counted in UTF-16
// units as accessibility counts them.
#include "platform/sim/text_field_editing.h"

#include <algorithm>

#include "platform/text_field.h"

namespace tavilune::platform::sim {
namespace {

std::size_t byteOffset(std::string_view text, int64_t units) {
  // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
  // offset.
  return platform::utf8Offset(text, static_cast<std::size_t>(std::max<int64_t>(units, 0)));
}

}  // namespace

bool isUtf8Continuation(char c) {
  // The top two bits of a continuation byte are 10: 0xA9 & 0xC0 is 0x80, while 'a' (0x61) gives
  // 0x40.
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

int64_t unitsOf(std::string_view text) {
  return static_cast<int64_t>(platform::utf16Length(text));
}

void caretAtEnd(TextAppField& field) {
  field.selectionLocation = unitsOf(field.text);
  field.selectionLength = 0;
}

void replaceSelection(TextAppField& field, std::string_view with) {
  const std::size_t from = byteOffset(field.text, field.selectionLocation);
  const std::size_t to = byteOffset(field.text, field.selectionLocation + field.selectionLength);
  field.text.replace(from, to - from, with);
  // Counted anew from the bytes in front, because a location inside a surrogate pair moves to the
  // pair's end. A caret at 2 in "a😀b" maps to byte 5, so inserting "x" leaves it at 3 + 1 = 4.
  field.selectionLocation = unitsOf(std::string_view(field.text).substr(0, from)) +
                            unitsOf(with);
  field.selectionLength = 0;
}

// Delete takes the selection, else the character before the caret.
void deleteBackward(TextAppField& field) {
  if (field.selectionLength > 0) {
    replaceSelection(field, "");
    return;
  }
  std::size_t end = byteOffset(field.text, field.selectionLocation);
  // Nothing stands before the caret, and end - 1 below would wrap around.
  if (end == 0) return;
  std::size_t start = end - 1;
  while (start > 0 && isUtf8Continuation(field.text[start])) --start;
  field.text.erase(start, end - start);
  field.selectionLocation = unitsOf(std::string_view(field.text).substr(0, start));
}

void selectAll(TextAppField& field) {
  field.selectionLocation = 0;
  field.selectionLength = unitsOf(field.text);
}

}  // namespace tavilune::platform::sim
