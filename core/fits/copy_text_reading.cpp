// A copy's text as the fitting rules read it, read once with the copy.
#include "core/fits/copy_text_reading.h"

#include <string_view>

#include "core/item/representation.h"
#include "core/item/text_decoding.h"

namespace tavilune::core {
namespace {

std::optional<std::string_view> plain_text(const ClipboardEntry& copy) {
  const Representation* text = copy.find(kUtf8PlainText);
  if (text == nullptr) return std::nullopt;
  return text->text_view();
}

bool is_long(std::string_view text) { return text.size() > kLongestValueBytes; }

std::string_view beginning(std::string_view text) {
  if (!is_long(text)) return text;
  std::size_t end = kLongestValueBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

std::optional<TextReading> read_beginning(std::string_view text) {
  const std::string_view start = beginning(text);
  // Ill-formed bytes are no text to paste.
  if (start.empty() || !is_valid_utf8(start)) return std::nullopt;
  return is_long(text) ? long_text_reading() : read_text(start);
}

}  // namespace

std::optional<FitText> fit_text(const ClipboardEntry& copy) {
  const std::optional<std::string_view> text = plain_text(copy);
  if (!text) return std::nullopt;
  const KnownTextReading* known = copy.known_text_reading.get();
  // Kept only while the copy still holds the very text it was read from.
  std::optional<TextReading> reading =
      known != nullptr && known->text == text->data() && known->size == text->size()
          ? known->reading
          : read_beginning(*text);
  if (!reading) return std::nullopt;
  return FitText{.text = std::string(beginning(*text)), .reading = std::move(*reading)};
}

std::shared_ptr<const KnownTextReading> know_text_reading(const ClipboardEntry& copy) {
  const std::optional<std::string_view> text = plain_text(copy);
  if (!text) return nullptr;
  return std::make_shared<const KnownTextReading>(
      KnownTextReading{.text = text->data(), .size = text->size(), .reading = read_beginning(*text)});
}

}  // namespace tavilune::core
