#include "ui/visible_text.h"

#include <cstdint>
#include <vector>

#include <unicode/utf8.h>

namespace tavilune::ui {
namespace {

constexpr char32_t replacement = 0xFFFD;

bool isEmbeddingOrOverride(char32_t c) { return c >= 0x202A && c <= 0x202E; }
bool opensIsolate(char32_t c) { return c >= 0x2066 && c <= 0x2068; }
constexpr char32_t closesIsolate = 0x2069;

// Whether any byte may start something to change: a control, a C1 control's
// lead byte, a bidi mark's lead byte or a byte that is not ASCII at all but
// could be ill-formed. Most texts are plain ASCII and go through untouched.
bool mayNeedChange(std::string_view text) {
  for (const char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x20 || b >= 0x7F) return true;
  }
  return false;
}

void append(std::string& out, char32_t c) {
  char bytes[U8_MAX_LENGTH];
  int32_t length = 0;
  UBool failed = false;
  U8_APPEND(bytes, length, U8_MAX_LENGTH, static_cast<UChar32>(c), failed);
  if (!failed) out.append(bytes, static_cast<std::size_t>(length));
}

}  // namespace

std::string visibleText(std::string_view text) {
  if (!mayNeedChange(text)) return std::string(text);
  const auto* units = reinterpret_cast<const uint8_t*>(text.data());
  const auto size = static_cast<int32_t>(text.size());

  // Which isolate openers have their closing mark, found in one pass: a
  // stack of the open ones, as the bidi algorithm pairs them.
  std::vector<int32_t> open;
  std::vector<bool> paired(text.size(), false);
  for (int32_t at = 0; at < size;) {
    const int32_t start = at;
    UChar32 c = 0;
    U8_NEXT(units, at, size, c);
    if (c >= 0 && opensIsolate(static_cast<char32_t>(c))) {
      open.push_back(start);
    } else if (c == closesIsolate && !open.empty()) {
      paired[static_cast<std::size_t>(open.back())] = true;
      paired[static_cast<std::size_t>(start)] = true;
      open.pop_back();
    }
  }

  std::string out;
  out.reserve(text.size());
  for (int32_t at = 0; at < size;) {
    const int32_t start = at;
    UChar32 read = 0;
    U8_NEXT(units, at, size, read);
    if (read < 0) {
      append(out, replacement);
      continue;
    }
    const auto c = static_cast<char32_t>(read);
    if (c >= 0x09 && c <= 0x0D) {
      // A tab or a line end keeps the words on either side apart, on one line.
      out.push_back(' ');
    } else if (c < 0x20) {
      append(out, 0x2400 + c);
    } else if (c == 0x7F) {
      append(out, 0x2421);
    } else if (c >= 0x80 && c <= 0x9F) {
      append(out, replacement);
    } else if (isEmbeddingOrOverride(c)) {
      // dropped: what it would turn round reads in its own order
    } else if ((opensIsolate(c) || c == closesIsolate) &&
               !paired[static_cast<std::size_t>(start)]) {
      // dropped: an isolate left open would reach past the text
    } else {
      out.append(text.substr(static_cast<std::size_t>(start),
                             static_cast<std::size_t>(at - start)));
    }
  }
  return out;
}

}  // namespace tavilune::ui
