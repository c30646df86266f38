// The words the pile's layout and cards share: the pill's, a deck's name,
// seats, the split chooser's confirm, lines of an opened card's text and
// the lid commands' explanations.
#include <unicode/utf8.h>

#include <algorithm>
#include <cmath>

#include "kit/Interface/pile_layout.h"

namespace tavilune::kit {
namespace {

constexpr std::string_view enDash = "\u2013";
constexpr std::string_view middleDot = " \u00b7 ";

// The byte offset of the first `units` UTF-16 units of a UTF-8 text, moved
// back to the start of a character that would be cut in two.
std::size_t utf16Prefix(std::string_view text, int64_t units) {
  int32_t offset = 0;
  const auto length = static_cast<int32_t>(text.size());
  int64_t counted = 0;
  while (offset < length) {
    const int32_t start = offset;
    UChar32 c = 0;
    U8_NEXT(text.data(), offset, length, c);
    const int64_t width = (c >= 0x10000) ? 2 : 1;
    if (counted + width > units) return static_cast<std::size_t>(start);
    counted += width;
  }
  return text.size();
}

}  // namespace

std::string PileLayout::betweenWords(int64_t first, int64_t last, int64_t count) {
  if (first < 1) return std::to_string(count) + " between";
  return std::to_string(first) + std::string(enDash) + std::to_string(last) +
         std::string(middleDot) + std::to_string(count) + " between";
}

std::string PileLayout::deckNameWords(const PileDeck& deck) {
  return std::to_string(deck.count()) + " from " + deck.place + std::string(middleDot) +
         deck.range();
}

std::string PileLayout::seat(int64_t from, int64_t count) {
  if (count < 2) return std::to_string(from);
  return std::to_string(from) + std::string(enDash) + std::to_string(from + count - 1);
}

std::string PileLayout::splitInto(int64_t pieces) {
  if (pieces < 2) return "Nothing to split";
  return "Split into " + std::to_string(pieces);
}

int64_t PileLayout::lines(const ui::TextMeasurer& measurer, std::string_view text, double width,
                          double size, int64_t most, int64_t boldPrefix) {
  if (text.empty() || !(width > 0)) return 1;
  ui::AttributedText set;
  const std::size_t bold = boldPrefix > 0 ? utf16Prefix(text, boldPrefix) : 0;
  if (bold > 0)
    set.runs.emplace_back(std::string(text.substr(0, bold)), size, ui::FontWeight::Semibold);
  if (bold < text.size()) set.runs.emplace_back(std::string(text.substr(bold)), size);
  const double height = measurer.wrap(set, width, std::nullopt).height;
  const double lineHeight = measurer.lineMetrics(size, ui::FontWeight::Regular).lineHeight;
  // A zero line height gives no number of lines: clamp before converting.
  const double k = std::round(height / lineHeight);
  const double upper = static_cast<double>(std::max<int64_t>(most, 1));
  if (std::isnan(k)) return 1;
  return static_cast<int64_t>(std::clamp(k, 1.0, upper));
}

PileScene::Explained PileLayout::explanation(LidCommand command, int64_t waiting) {
  const std::string copies = waiting == 1 ? std::string("the copy that waits")
                                          : std::to_string(waiting) + " copies that wait";
  switch (command) {
    case LidCommand::pasteAll:
      return {"Paste All", " pastes " + copies + ", one after another."};
    case LidCommand::fillForward:
      return {"Fill Forward", " fills the fields from the focused one on with " + copies + "."};
    case LidCommand::destinationMode:
      return {"Destination Mode", " fills a form you pick with " + copies + "."};
  }
  return {};
}

}  // namespace tavilune::kit
