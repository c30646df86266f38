// A small reader and writer of the XML property-list form, for the three
// kinds of values the pasteboard's readers use. Anything else is unreadable.
#include "platform/property_list.h"

#include <string_view>
#include <type_traits>
#include <utility>

namespace tavilune::platform {

namespace {

// Quotes stay as they are, since text is only written between tags, never in an attribute. For
// example, `a<b&c` becomes `a&lt;b&amp;c`.
void escape(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
}

// Calls itself for nested values. Dictionary entries come out in key order, the map's own, so
// equal lists give equal bytes.
void write(std::string& out, const PropertyList& list) {
  if (const auto* text = list.string()) {
    out += "<string>";
    escape(out, *text);
    out += "</string>";
  } else if (const auto* items = list.list()) {
    out += "<array>";
    for (const auto& item : *items) write(out, item);
    out += "</array>";
  } else if (const auto* entries = list.dictionary()) {
    out += "<dict>";
    for (const auto& [key, item] : *entries) {
      out += "<key>";
      escape(out, key);
      out += "</key>";
      write(out, item);
    }
    out += "</dict>";
  }
}

// The argument's type picks the variant's alternative, and an rvalue is moved in, so a finished
// list or dictionary is not copied.
template <typename T>
std::optional<PropertyList> holding(T&& value) {
  std::optional<PropertyList> out(std::in_place);
  out->value.emplace<std::decay_t<T>>(std::forward<T>(value));
  return out;
}

// Reads forward with one cursor and no backtracking: the first unreadable part makes the whole
// result none, through every level of nesting.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::optional<PropertyList> document() {
    skipProlog();
    if (!take("<plist")) return std::nullopt;
    // Steps over the attributes of the opening tag, such as its version, without checking them.
    if (!skipPast(">")) return std::nullopt;
    auto value = element();
    skipSpace();
    if (!value || !take("</plist>")) return std::nullopt;
    return value;
  }

 private:
  void skipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' ||
                                  text_[at_] == '\r' || text_[at_] == '\t')) {
      ++at_;
    }
  }
  // A failed try moves the cursor past white space at most, so callers can try one tag after
  // another.
  bool take(std::string_view token) {
    skipSpace();
    if (text_.substr(at_, token.size()) != token) return false;
    at_ += token.size();
    return true;
  }
  bool skipPast(std::string_view token) {
    const auto found = text_.find(token, at_);
    if (found == std::string_view::npos) return false;
    at_ = found + token.size();
    return true;
  }
  void skipProlog() {
    while (true) {
      skipSpace();
      if (text_.substr(at_, 2) == "<?" || text_.substr(at_, 2) == "<!") {
        // With no `>` left the cursor cannot advance, so the loop must end here; `document()` then
        // fails to find `<plist`.
        if (!skipPast(">")) return;
      } else {
        return;
      }
    }
  }
  // Starts right behind the opening tag, so white space inside the text is kept. The closing tag
  // is sought before entities are decoded, which works because a literal `<` is written as `&lt;`.
  std::optional<std::string> textUntil(std::string_view close) {
    const auto end = text_.find(close, at_);
    if (end == std::string_view::npos) return std::nullopt;
    std::string out;
    for (std::size_t i = at_; i < end; ++i) {
      if (text_[i] != '&') {
        out += text_[i];
        continue;
      }
      const auto semi = text_.find(';', i);
      // A semicolon beyond the closing tag belongs to later text, so this `&` begins no entity.
      if (semi == std::string_view::npos || semi > end) return std::nullopt;
      const auto name = text_.substr(i + 1, semi - i - 1);
      if (name == "amp") out += '&';
      else if (name == "lt") out += '<';
      else if (name == "gt") out += '>';
      else if (name == "quot") out += '"';
      else if (name == "apos") out += '\'';
      else return std::nullopt;
      // The loop's `++i` then steps over the semicolon. In `a&lt;b`, `&` is at 1 and `;` at 4, the
      // name is the 2 characters `lt`, and reading resumes at 5 with `b`.
      i = semi;
    }
    at_ = end + close.size();
    return out;
  }
  std::optional<PropertyList> element() {
    if (take("<string/>")) return holding(std::string());
    if (take("<string>")) {
      auto text = textUntil("</string>");
      if (!text) return std::nullopt;
      return holding(std::move(*text));
    }
    if (take("<array/>")) return holding(PropertyList::List{});
    if (take("<array>")) {
      PropertyList::List items;
      // In truncated input `element()` finds no tag and answers none, which ends the loop.
      while (!take("</array>")) {
        auto item = element();
        if (!item) return std::nullopt;
        items.push_back(std::move(*item));
      }
      return holding(std::move(items));
    }
    if (take("<dict/>")) return holding(PropertyList::Dictionary{});
    if (take("<dict>")) {
      PropertyList::Dictionary entries;
      while (!take("</dict>")) {
        if (!take("<key>")) return std::nullopt;
        auto key = textUntil("</key>");
        if (!key) return std::nullopt;
        auto item = element();
        if (!item) return std::nullopt;
        // When a key is repeated, the last value wins.
        entries.insert_or_assign(std::move(*key), std::move(*item));
      }
      return holding(std::move(entries));
    }
    // Other kinds, such as `<integer>`, end here.
    return std::nullopt;
  }

  std::string_view text_;
  // At most `text_.size()`, as it only moves past characters found; `substr` would throw beyond
  // that.
  std::size_t at_ = 0;
};

}  // namespace

// An empty list gives an empty vector, not none.
std::optional<std::vector<std::string>> PropertyList::strings() const {
  const auto* items = list();
  if (!items) return std::nullopt;
  std::vector<std::string> out;
  out.reserve(items->size());
  for (const auto& item : *items) {
    const auto* text = item.string();
    if (!text) return std::nullopt;
    out.push_back(*text);
  }
  return out;
}

std::vector<std::uint8_t> encodePropertyList(const PropertyList& list) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">";
  write(out, list);
  out += "</plist>";
  return {out.begin(), out.end()};
}

// Reads the caller's bytes in place; the result owns its strings, so the bytes need to last only
// for the call.
std::optional<PropertyList> decodePropertyList(std::span<const std::uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return Reader(text).document();
}

}  // namespace tavilune::platform
