// Separator texts of the settings record.
// A custom separator is used as it is, even when empty.
#include "core/settings/settings.h"

namespace tavilune::core {

std::string separator_text_of(SeparatorKind kind, const std::string& custom) {
  switch (kind) {
    case SeparatorKind::Space:
      return " ";
    case SeparatorKind::Newline:
      return "\n";
    case SeparatorKind::Tab:
      return "\t";
    case SeparatorKind::Comma:
      return ", ";
    case SeparatorKind::Custom:
      return custom;
  }
  return custom;
}

std::string Settings::separator_text() const {
  return separator_text_of(separator, custom_separator);
}

std::string Settings::sequential_separator_text() const {
  return separator_text_of(sequential_separator_kind, sequential_custom_separator);
}

}  // namespace tavilune::core
