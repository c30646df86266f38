// Splitting a line into words and quoted texts, escapes included.
#include "app/Scenario/scenario_tokens.h"

#include <optional>

#include "core/item/unicode_text.h"
#include "ui/visible_text.h"

namespace tavilune::app::scenario {
namespace {

// A comma separates just as a space does, so 1440,0 and 1440, 0 give the same two words.
bool isSeparator(char32_t c) {
  return c == ',' || core::is_white_space(c);
}

std::optional<uint32_t> hexValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint32_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<uint32_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<uint32_t>(c - 'A' + 10);
  return std::nullopt;
}

constexpr std::string_view escapes = "an escape \\n, \\t, \\\\, \\\" or \\u{1F600}";

// The escape after a backslash at `at`, moving `at` past it.
std::variant<std::string, std::string> readEscape(std::string_view line, std::size_t& at) {
  using Result = std::variant<std::string, std::string>;
  // Both alternatives are strings, so they can be told apart by index alone: 0 is the text, 1 an
  // error message.
  const auto error = [](std::string message) { return Result(std::in_place_index<1>, message); };
  const auto text = [](std::string value) { return Result(std::in_place_index<0>, value); };
  if (at >= line.size()) return error(expectedFound(escapes, "the end of the line"));
  const char c = line[at++];
  switch (c) {
    case 'n':
      return text("\n");
    case 't':
      return text("\t");
    case '\\':
      return text("\\");
    case '"':
      return text("\"");
    case 'u':
      break;
    default: {
      // Steps over the whole code point, so that the message never quotes half of a multi-byte
      // character.
      std::size_t from = at - 1;
      core::next_code_point(line, from);
      return error(
          expectedFound(escapes, "\"\\" + std::string(line.substr(at - 1, from - at + 1)) + "\""));
    }
  }
  // at is just past the u here, so two bytes back is the backslash.
  const std::size_t start = at - 2;
  const std::size_t close = line.find('}', at);
  const auto found = [&] {
    const std::size_t end = close == std::string_view::npos ? line.size() : close + 1;
    return "\"" + std::string(line.substr(start, end - start)) + "\"";
  };
  if (at >= line.size() || line[at] != '{' || close == std::string_view::npos) {
    return error(expectedFound("\\u{…} with 1 to 6 hexadecimal digits", found()));
  }
  uint32_t value = 0;
  const std::string_view digits = line.substr(at + 1, close - at - 1);
  // Six digits at most keep the value below 2^24, so the sum in the loop can't overflow.
  bool valid = !digits.empty() && digits.size() <= 6;
  for (char d : digits) {
    const auto v = hexValue(d);
    if (!v) valid = false;
    if (valid) value = value * 16 + *v;
  }
  if (!valid) return error(expectedFound("\\u{…} with 1 to 6 hexadecimal digits", found()));
  // Surrogates and values above 10FFFF are no characters and have no valid UTF-8 form.
  if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return error(expectedFound("a Unicode character", found()));
  }
  at = close + 1;
  std::string out;
  core::append_utf8(out, value);
  return text(out);
}

}  // namespace

std::string expectedFound(std::string_view expected, std::string_view found) {
  return "expected " + std::string(expected) + ", found " + std::string(found);
}

// Gives the line's tokens, or a message at the first fault. A blank line or a comment alone gives
// an empty list, not an error.
std::variant<Tokens, std::string> tokenize(std::string_view line) {
  Tokens tokens;
  std::size_t at = 0;
  while (at < line.size()) {
    std::size_t next = at;
    const char32_t c = core::next_code_point(line, next);
    if (isSeparator(c)) {
      at = next;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      std::string text;
      at = next;
      bool closed = false;
      while (at < line.size()) {
        // Going byte by byte is enough inside quotes, as no byte of a multi-byte UTF-8 character
        // equals a quote or a backslash.
        const char d = line[at++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d != '\\') {
          text += d;
          continue;
        }
        auto escaped = readEscape(line, at);
        if (escaped.index() == 1) return std::get<1>(escaped);
        text += std::get<0>(escaped);
      }
      if (!closed) return expectedFound("a closing quote", "the end of the line");
      // Keeps the quoted mark, since the text alone can't show whether it was a word. An empty
      // pair of quotes still makes a token.
      tokens.push_back(Token{.text = std::move(text), .quoted = true});
    } else {
      std::size_t end = at;
      while (end < line.size()) {
        std::size_t after = end;
        const char32_t d = core::next_code_point(line, after);
        // A quote ends a word without a space: reason="not now" becomes the word reason= and the
        // text not now.
        if (isSeparator(d) || d == '#' || d == '"') break;
        end = after;
      }
      tokens.push_back(Token{.text = std::string(line.substr(at, end - at)), .quoted = false});
      at = end;
    }
  }
  return tokens;
}

// Works on the raw line and keeps escapes as written, unlike tokenize.
std::string withoutComment(std::string_view line) {
  bool quoted = false;
  std::size_t end = line.size();
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Skips the byte after a backslash, so that an escaped quote doesn't end the text and turn a
    // later # into a comment.
    if (line[i] == '\\' && quoted) {
      ++i;
    } else if (line[i] == '"') {
      quoted = !quoted;
    } else if (line[i] == '#' && !quoted) {
      end = i;
      break;
    }
  }
  return std::string(core::trim_white_space(line.substr(0, end)));
}

std::string quoted(const std::string& text) { return "\"" + ui::visibleText(text) + "\""; }

}  // namespace tavilune::app::scenario
