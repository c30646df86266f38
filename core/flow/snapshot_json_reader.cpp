// The strict JSON pull reader behind the snapshot: whitespace, literals,
// numbers and strings exactly as RFC 8259 writes them, strings checked as UTF-8.
#include "core/flow/snapshot_json_reader.h"

#include <array>
#include <cstring>

#include "core/item/text_decoding.h"

namespace tavilune::core {
namespace {

// Characters a string holds as they are: not a control character, not the
// quotation mark, not the backslash. Bytes from 0x80 are checked as UTF-8 after.
constexpr std::array<bool, 256> make_plain_table() {
  std::array<bool, 256> table{};
  for (std::size_t c = 0x20; c < 256; ++c) table[c] = c != '"' && c != '\\';
  return table;
}
constexpr auto kPlain = make_plain_table();

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

void append_utf8(std::uint32_t code_point, std::string& out) {
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    out += static_cast<char>(0xE0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code_point >> 18));
    out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

}  // namespace

void SnapshotJsonReader::skip_whitespace() {
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
    ++pos_;
  }
}

char SnapshotJsonReader::peek() {
  skip_whitespace();
  return pos_ < text_.size() ? text_[pos_] : '\0';
}

bool SnapshotJsonReader::finish() {
  skip_whitespace();
  return pos_ == text_.size();
}

bool SnapshotJsonReader::enter_object() {
  if (peek() != '{' || depth_ == kMaxDepth) return false;
  ++pos_;
  ++depth_;
  had_item_ = false;
  return true;
}

bool SnapshotJsonReader::enter_array() {
  if (peek() != '[' || depth_ == kMaxDepth) return false;
  ++pos_;
  ++depth_;
  had_item_ = false;
  return true;
}

bool SnapshotJsonReader::close_container() {
  ++pos_;
  --depth_;
  // The container just closed was an item of the one around it.
  had_item_ = true;
  return true;
}

SnapshotJsonReader::Next SnapshotJsonReader::after_item(char closing) {
  const char c = peek();
  if (c == closing) {
    close_container();
    return Next::End;
  }
  if (had_item_) {
    if (c != ',') return Next::Fail;
    ++pos_;
  }
  had_item_ = true;
  return Next::Item;
}

SnapshotJsonReader::Next SnapshotJsonReader::next_member(std::string& key) {
  const Next next = after_item('}');
  if (next != Next::Item) return next;
  if (!read_string(key) || peek() != ':') return Next::Fail;
  ++pos_;
  return Next::Item;
}

SnapshotJsonReader::Next SnapshotJsonReader::next_element() {
  return after_item(']');
}

bool SnapshotJsonReader::read_hex4(std::uint32_t& value) {
  if (text_.size() - pos_ < 4) return false;
  value = 0;
  for (int i = 0; i < 4; ++i) {
    const char c = text_[pos_++];
    std::uint32_t digit;
    if (is_digit(c)) {
      digit = static_cast<std::uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<std::uint32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<std::uint32_t>(c - 'A' + 10);
    } else {
      return false;
    }
    value = value << 4 | digit;
  }
  return true;
}

// At the character after a backslash.
bool SnapshotJsonReader::read_escape(std::string& out) {
  if (pos_ >= text_.size()) return false;
  const char c = text_[pos_++];
  switch (c) {
    case '"':
    case '\\':
    case '/':
      out += c;
      return true;
    case 'b':
      out += '\b';
      return true;
    case 'f':
      out += '\f';
      return true;
    case 'n':
      out += '\n';
      return true;
    case 'r':
      out += '\r';
      return true;
    case 't':
      out += '\t';
      return true;
    case 'u':
      break;
    default:
      return false;
  }
  std::uint32_t unit;
  if (!read_hex4(unit)) return false;
  if (unit >= 0xDC00 && unit <= 0xDFFF) return false;  // a trailing surrogate alone
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    // A leading surrogate counts only with its trailing half: text stays valid UTF-8.
    std::uint32_t low;
    if (text_.substr(pos_, 2) != "\\u") return false;
    pos_ += 2;
    if (!read_hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
  }
  append_utf8(unit, out);
  return true;
}

bool SnapshotJsonReader::read_string(std::string& out) {
  if (peek() != '"') return false;
  ++pos_;
  out.clear();
  const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data());
  for (;;) {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && kPlain[bytes[pos_]]) ++pos_;
    // A multi-byte sequence never holds a quotation mark or a backslash, so
    // checking each run between escapes is checking the whole text.
    const std::string_view run = text_.substr(start, pos_ - start);
    if (!is_valid_utf8(run)) return false;
    out += run;
    if (pos_ >= text_.size()) return false;
    const char c = text_[pos_++];
    if (c == '"') return true;
    if (c != '\\' || !read_escape(out)) return false;  // a control character, or a bad escape
  }
}

std::optional<std::string_view> SnapshotJsonReader::raw_string_ahead() {
  if (peek() != '"') return std::nullopt;
  const char* begin = text_.data() + pos_ + 1;
  const void* quote = std::memchr(begin, '"', text_.size() - pos_ - 1);
  if (quote == nullptr) return std::nullopt;
  return std::string_view(begin, static_cast<std::size_t>(static_cast<const char*>(quote) - begin));
}

void SnapshotJsonReader::skip_raw_string(std::string_view raw) {
  pos_ = static_cast<std::size_t>(raw.data() - text_.data()) + raw.size() + 1;
}

bool SnapshotJsonReader::read_u64(std::uint64_t& out) {
  if (!is_digit(peek())) return false;  // a minus sign included, "-0" too
  std::uint64_t value = 0;
  if (text_[pos_] == '0') {
    ++pos_;
  } else {
    while (pos_ < text_.size() && is_digit(text_[pos_])) {
      const auto digit = static_cast<std::uint64_t>(text_[pos_] - '0');
      if (value > (UINT64_MAX - digit) / 10) return false;
      value = value * 10 + digit;
      ++pos_;
    }
  }
  if (pos_ < text_.size()) {
    const char c = text_[pos_];
    if (is_digit(c) || c == '.' || c == 'e' || c == 'E') return false;
  }
  out = value;
  return true;
}

bool SnapshotJsonReader::skip_literal(std::string_view word) {
  if (text_.substr(pos_, word.size()) != word) return false;
  pos_ += word.size();
  return true;
}

bool SnapshotJsonReader::read_bool(bool& out) {
  const char c = peek();
  if (c == 't' && skip_literal("true")) {
    out = true;
    return true;
  }
  if (c == 'f' && skip_literal("false")) {
    out = false;
    return true;
  }
  return false;
}

bool SnapshotJsonReader::take_null() {
  return peek() == 'n' && skip_literal("null");
}

bool SnapshotJsonReader::skip_number() {
  auto digits = [this] {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && is_digit(text_[pos_])) ++pos_;
    return pos_ > start;
  };
  auto take = [this](char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  };
  take('-');
  if (take('0')) {
    // no further digits may follow a leading zero; the next read refuses them
  } else if (!digits()) {
    return false;
  }
  if (take('.') && !digits()) return false;
  if (take('e') || take('E')) {
    if (!take('+')) take('-');
    if (!digits()) return false;
  }
  return true;
}

bool SnapshotJsonReader::skip_value() {
  // Containers opened by this skip, innermost last: true for an object.
  std::array<bool, kMaxDepth> is_object{};
  int open = 0;
  std::string scratch;
  for (;;) {
    bool ok;
    switch (peek()) {
      case '{':
        ok = enter_object();
        if (ok) is_object[open++] = true;
        break;
      case '[':
        ok = enter_array();
        if (ok) is_object[open++] = false;
        break;
      case '"':
        ok = read_string(scratch);
        break;
      case 't':
        ok = skip_literal("true");
        break;
      case 'f':
        ok = skip_literal("false");
        break;
      case 'n':
        ok = skip_literal("null");
        break;
      default:
        ok = skip_number();
        break;
    }
    if (!ok) return false;
    // Up to the next value to check, closing the containers that end here.
    for (;;) {
      if (open == 0) return true;
      const Next next = is_object[open - 1] ? next_member(scratch) : next_element();
      if (next == Next::Fail) return false;
      if (next == Next::Item) break;
      --open;
    }
  }
}

}  // namespace tavilune::core
