// What a field's paste filter makes of pasted text.
#include "platform/sim/paste_filter.h"

#include <cctype>

#include "platform/sim/text_field_editing.h"

namespace tavilune::platform::sim {

std::string pasteFiltered(const FormElement::PasteFilter& filter, std::string text) {
  using Kind = FormElement::PasteFilter::Kind;
  switch (filter.kind) {
    case Kind::none:
      return text;
    case Kind::stripTrailingNewline:
      // Takes off one newline at most: "a\n\n" becomes "a\n".
      if (!text.empty() && text.back() == '\n') text.pop_back();
      return text;
    case Kind::crlfToLf: {
      std::string out;
      for (std::size_t i = 0; i < text.size(); ++i) {
        // Skips a \r only right before a \n, which the next pass copies. A lone \r stays.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
      }
      return out;
    }
    case Kind::upperCase:
      // toupper is undefined for negative values, which a plain char above 127 can have, hence the
      // unsigned cast.
      for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return text;
    case Kind::cut: {
      std::size_t kept = 0, at = 0;
      // Counts code points, not bytes, so no character is split: "aéb" with cutTo 2 keeps three
      // bytes, "aé".
      while (at < text.size() && kept < filter.cutTo) {
        ++at;
        while (at < text.size() && isUtf8Continuation(text[at])) ++at;
        ++kept;
      }
      return text.substr(0, at);
    }
    case Kind::refuse:
      return {};
  }
  return text;
}

}  // namespace tavilune::platform::sim
