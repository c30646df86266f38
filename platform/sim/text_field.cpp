#include "platform/sim/text_field.h"

#include <algorithm>

#include "platform/view.h"

namespace tavilune::platform {

namespace sim {

void TextField::becameFirstResponder() { editor_ = TextRange{0, utf16Length(string)}; }

void TextField::resignedFirstResponder() { editor_.reset(); }

void TextField::mouseDown(Point) {
  if (window() && !editor_) window()->makeFirstResponder(this);
}

bool TextField::setEditorSelection(TextRange range) {
  if (!editor_) return false;
  const std::size_t length = utf16Length(string);
  range.location = std::min(range.location, length);
  range.length = std::min(range.length, length - range.location);
  editor_ = range;
  return true;
}

bool TextField::keyDown(const KeyPress& key) {
  if (!editor_) return false;
  switch (key.named) {
    case KeyPress::Named::Return:
      if (onReturn) onReturn();
      return true;
    case KeyPress::Named::Escape:
      if (onEscape) onEscape();
      return true;
    case KeyPress::Named::Tab:
    case KeyPress::Named::BackTab:
      return false;
    case KeyPress::Named::Left:
    case KeyPress::Named::Right: {
      const std::size_t end = editor_->location + editor_->length;
      const std::size_t at = key.named == KeyPress::Named::Left
                                 ? (editor_->length ? editor_->location : (editor_->location ? editor_->location - 1 : 0))
                                 : (editor_->length ? end : std::min(end + 1, utf16Length(string)));
      editor_ = TextRange{at, 0};
      return true;
    }
    case KeyPress::Named::Delete:
    case KeyPress::Named::None:
      break;
  }
  TextRange range = *editor_;
  if (key.named == KeyPress::Named::Delete && range.length == 0) {
    if (range.location == 0) return true;
    // The character before the caret, whole (a surrogate pair is one).
    const std::size_t before = utf8Offset(string, range.location);
    std::size_t start = before;
    do --start;
    while (start > 0 && (static_cast<unsigned char>(string[start]) & 0xC0) == 0x80);
    const std::size_t units = utf16Length(std::string_view(string).substr(start, before - start));
    range = {range.location - units, units};
  }
  const std::size_t from = utf8Offset(string, range.location);
  const std::size_t to = utf8Offset(string, range.location + range.length);
  const std::string_view typed = key.named == KeyPress::Named::Delete ? std::string_view{} : key.characters;
  string.replace(from, to - from, typed);
  editor_ = TextRange{range.location + utf16Length(typed), 0};
  if (onChange) onChange();
  return true;
}

}  // namespace sim
}  // namespace tavilune::platform
