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

double TextMeasurer::advance(const AttributedText& text) const {
  double sum = 0;
  for (const auto& run : text.runs) sum += advance(run);
  return sum;
}

std::vector<std::string> graphemes(const std::string& text) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
  // Making the break rules is costly; each thread keeps one iterator.
  thread_local UErrorCode status = U_ZERO_ERROR;
  thread_local std::unique_ptr<icu::BreakIterator> it(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status) || !it) {
    // Without break rules every code point stands alone.
    for (int32_t i = 0; i < u.length();) {
      const int32_t next = u.moveIndex32(i, 1);
      std::string s;
      u.tempSubStringBetween(i, next).toUTF8String(s);
      out.push_back(std::move(s));
      i = next;
    }
    return out;
  }
  it->setText(u);
  int32_t start = it->first();
  for (int32_t end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next()) {
    std::string s;
    u.tempSubStringBetween(start, end).toUTF8String(s);
    out.push_back(std::move(s));
  }
  return out;
}

std::size_t graphemeCount(const std::string& text) { return graphemes(text).size(); }

}  // namespace tavilune::ui
