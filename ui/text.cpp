#include "ui/text.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <atomic>

#include <memory>

namespace tavilune::ui {

namespace {
std::uint64_t nextMeasurerSerial() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

TextMeasurer::TextMeasurer() : serial_(nextMeasurerSerial()) {}
TextMeasurer::TextMeasurer(const TextMeasurer&) : serial_(nextMeasurerSerial()) {}
TextMeasurer& TextMeasurer::operator=(const TextMeasurer&) {
  serial_ = nextMeasurerSerial();
  return *this;
}

std::string AttributedText::plain() const {
  std::string out;
  for (const auto& run : runs) out += run.text;
  return out;
}

AttributedText AttributedText::scaled(double factor) const {
  AttributedText out = *this;
  for (auto& run : out.runs) {
    run.size *= factor;
    run.tracking *= factor;
  }
  return out;
}

double TextMeasurer::advance(const AttributedText& text) const {
  double sum = 0;
  for (const auto& run : text.runs) sum += advance(run);
  return sum;
}

std::vector<double> TextMeasurer::clusterAdvances(const TextRun& run) const {
  std::vector<double> out;
  for (auto& cluster : graphemes(run.text))
    out.push_back(advance(TextRun{std::move(cluster), run.size, run.weight, run.tabularDigits, run.tracking}));
  return out;
}

std::vector<AttributedText> TextMeasurer::wrapPieces(const AttributedText&, double, std::optional<int>) const {
  return {};
}

namespace {

// The grapheme-cluster break rules; making them is costly, so each thread
// keeps one iterator. Null when the rules cannot be made.
icu::BreakIterator* clusterBreaks() {
  thread_local UErrorCode status = U_ZERO_ERROR;
  thread_local std::unique_ptr<icu::BreakIterator> it(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  return U_FAILURE(status) ? nullptr : it.get();
}

// Calls `each(start, end)` for every cluster of `u`, in UTF-16 indices;
// without break rules every code point stands alone.
template <class Each>
void forEachCluster(const icu::UnicodeString& u, Each each) {
  icu::BreakIterator* it = clusterBreaks();
  if (!it) {
    for (int32_t i = 0; i < u.length();) {
      const int32_t next = u.moveIndex32(i, 1);
      each(i, next);
      i = next;
    }
    return;
  }
  it->setText(u);
  int32_t start = it->first();
  for (int32_t end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next()) each(start, end);
}

// ASCII makes a cluster of every byte but a CR followed by LF; long texts
// are cut and counted often, and segmenting them is most of that cost.
bool bytesAreClusters(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }) &&
         text.find("\r\n") == std::string::npos;
}

}  // namespace

std::vector<std::string> graphemes(const std::string& text) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
  forEachCluster(u, [&](int32_t start, int32_t end) {
    std::string s;
    u.tempSubStringBetween(start, end).toUTF8String(s);
    out.push_back(std::move(s));
  });
  return out;
}

std::vector<std::size_t> graphemeBounds(const std::string& text) {
  std::vector<std::size_t> out{0};
  if (text.empty()) return out;
  if (bytesAreClusters(text)) {
    out.resize(text.size() + 1);
    for (std::size_t i = 1; i <= text.size(); ++i) out[i] = i;
    return out;
  }
  const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  int32_t at = 0;
  forEachCluster(u, [&](int32_t start, int32_t end) {
    // An ill-formed sequence is one code point here as in the UTF-16 copy.
    for (int32_t n = u.countChar32(start, end - start); n > 0 && at < length; --n) {
      UChar32 c;
      U8_NEXT(bytes, at, length, c);
      (void)c;
    }
    out.push_back(static_cast<std::size_t>(at));
  });
  out.back() = text.size();
  return out;
}

GraphemeEnds graphemeEnds(const std::string& text, std::size_t first, std::size_t last) {
  GraphemeEnds out;
  if (text.empty()) return out;
  UErrorCode status = U_ZERO_ERROR;
  // Over the UTF-8 bytes themselves, so the break positions are byte offsets.
  UText* bytes = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
  icu::BreakIterator* it = clusterBreaks();
  if (it && U_SUCCESS(status)) it->setText(bytes, status);
  if (!it || U_FAILURE(status)) {
    utext_close(bytes);
    const std::vector<std::size_t> all = graphemeBounds(text);
    const std::size_t n = all.size() - 1;
    out.headEnds.assign(all.begin() + 1, all.begin() + 1 + static_cast<std::ptrdiff_t>(std::min(first, n)));
    out.tailStarts.assign(all.end() - 1 - static_cast<std::ptrdiff_t>(std::min(last, n)), all.end() - 1);
    return out;
  }
  it->first();
  for (int32_t end = it->next(); end != icu::BreakIterator::DONE && out.headEnds.size() < first; end = it->next())
    out.headEnds.push_back(static_cast<std::size_t>(end));
  it->last();
  for (int32_t start = it->previous(); start != icu::BreakIterator::DONE && out.tailStarts.size() < last;
       start = it->previous())
    out.tailStarts.push_back(static_cast<std::size_t>(start));
  std::reverse(out.tailStarts.begin(), out.tailStarts.end());
  // Every other use of the iterator gives it its text first.
  utext_close(bytes);
  return out;
}

// Counted without making a string of each cluster: text is measured often.
std::size_t graphemeCount(const std::string& text) {
  if (text.empty()) return 0;
  if (bytesAreClusters(text)) return text.size();
  std::size_t count = 0;
  forEachCluster(icu::UnicodeString::fromUTF8(text), [&](int32_t, int32_t) { ++count; });
  return count;
}

}  // namespace tavilune::ui
