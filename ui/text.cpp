#include "ui/text.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>

namespace tavilune::ui {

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

// Counted without making a string of each cluster: text is measured often.
std::size_t graphemeCount(const std::string& text) {
  if (text.empty()) return 0;
  std::size_t count = 0;
  forEachCluster(icu::UnicodeString::fromUTF8(text), [&](int32_t, int32_t) { ++count; });
  return count;
}

}  // namespace tavilune::ui
