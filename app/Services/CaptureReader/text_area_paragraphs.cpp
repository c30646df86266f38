/*
 * Finds which paragraphs of a text area fall in its visible character range and asks the area for
 * the frame of each. The text comes from the full value when it is small enough, otherwise from
 * the visible range alone, and spansOf then cuts it in one pass. Byte offsets cut the UTF-8 string
 * while UTF-16 offsets talk to the area, so both must advance together.
 */
#include "app/Services/CaptureReader/text_area_paragraphs.h"

#include <algorithm>
#include <cmath>

#include "app/Services/destination_field_probe.h"
#include "core/item/unicode_text.h"
#include "platform/text_field.h"

namespace tavilune::app {

namespace {

using platform::AXRange;
using Probe = DestinationFieldProbe;

bool isParagraphSeparator(char32_t c) { return c == '\n' || c == '\r' || c == 0x85 || c == 0x2029; }

bool isBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// One paragraph of the text: its bytes and its UTF-16 range, and where the
// next one begins.
struct Span {
  std::size_t byteStart = 0;
  std::size_t byteEnd = 0;
  int64_t location = 0;  // UTF-16 units
  int64_t length = 0;
  int64_t next = 0;  // past its separator
};

// Gives at least one span, even for empty text, and text ending in a separator gives a last empty
// one. For "a\r\nb" the first span has length 1 and next 3, and the second starts at location 3.
std::vector<Span> spansOf(std::string_view text) {
  std::vector<Span> spans;
  Span current;
  int64_t at = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t offset = i;
    const char32_t c = core::next_code_point(text, i);
    // Code points from 0x10000 up take a surrogate pair in UTF-16.
    const int64_t units = c >= 0x10000 ? 2 : 1;
    if (!isParagraphSeparator(c)) {
      at += units;
      continue;
    }
    current.byteEnd = offset;
    current.length = at - current.location;
    at += units;
    // A carriage return and a line feed end one paragraph together.
    if (c == '\r' && i < text.size() && text[i] == '\n') {
      ++i;
      ++at;
    }
    current.next = at;
    spans.push_back(current);
    current = {.byteStart = i, .byteEnd = i, .location = at, .length = 0, .next = at};
  }
  current.byteEnd = text.size();
  current.length = at - current.location;
  current.next = at;
  spans.push_back(current);
  return spans;
}

}  // namespace

std::optional<std::vector<TextAreaParagraphs::Paragraph>> TextAreaParagraphs::of(
    platform::Accessibility& ax, const platform::AXElement& area) {
  const std::optional<AXRange> visible = Probe::range(ax, area, "AXVisibleCharacterRange");
  if (!visible || visible->length < 1) return std::nullopt;

  std::optional<std::string> text;
  int64_t offset = 0;
  const auto count = platform::axValueAs<double>(ax.copyAttribute(area, "AXNumberOfCharacters"));
  // The size is checked before the value is copied, so a longer text is not fetched whole. A NaN
  // count fails the floor comparison.
  if (count && *count == std::floor(*count) && *count <= static_cast<double>(maxCharacters)) {
    text = Probe::plainText(ax.copyAttribute(area, "AXValue"));
  }
  if (!text) {
    const AXRange fetched{visible->location, std::min(visible->length, maxCharacters)};
    text = Probe::plainText(ax.copyParameterizedAttribute(area, "AXStringForRange", fetched));
    if (!text) return std::nullopt;
    offset = visible->location;
  }

  // From here positions count from the start of the fetched text: a visible location of 120 stays
  // 120 in the full value, but becomes 0 when only the range was fetched.
  const int64_t start = std::max<int64_t>(0, visible->location - offset);
  const auto length = static_cast<int64_t>(platform::utf16Length(*text));
  if (length <= start) return std::nullopt;
  const int64_t end = std::min(length, start + visible->length);

  std::vector<Paragraph> kept;
  for (const Span& span : spansOf(*text)) {
    // Only the paragraphs the visible range touches, each whole.
    if (span.next <= start) continue;
    // Spans run in text order, so no later one can touch the range.
    if (span.location >= end) break;
    const std::string_view paragraph = std::string_view(*text).substr(span.byteStart, span.byteEnd - span.byteStart);
    // Skipped before the frame is asked for, so blank paragraphs cost no call and do not count
    // towards maxParagraphs.
    if (isBlank(paragraph)) continue;
    // The offset is added back because the area counts from its own start.
    const auto bounds = platform::axValueAs<platform::AXRect>(ax.copyParameterizedAttribute(
        area, "AXBoundsForRange", AXRange{span.location + offset, span.length}));
    if (!bounds) return std::nullopt;
    kept.push_back({std::string(paragraph),
                    {bounds->origin.x, bounds->origin.y, bounds->size.width, bounds->size.height}});
    if (static_cast<int>(kept.size()) == maxParagraphs) break;
  }
  if (kept.empty()) return std::nullopt;
  return kept;
}

}  // namespace tavilune::app
