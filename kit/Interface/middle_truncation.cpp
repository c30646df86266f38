#include "kit/Interface/middle_truncation.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <vector>

#include "ui/text.h"

namespace tavilune::kit {

namespace {

const std::string kEllipsis = "\xE2\x80\xA6";

// Whether the last code point of a cluster is white space in the Unicode sense.
bool endsInWhitespace(const std::string& cluster) {
  if (cluster.empty()) return false;
  int32_t i = static_cast<int32_t>(cluster.size());
  UChar32 c;
  U8_PREV(cluster.data(), 0, i, c);
  return c >= 0 && u_isUWhiteSpace(c);
}

std::string join(const std::vector<std::string>& clusters, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to; ++i) out += clusters[i];
  return out;
}

// The first `count` clusters without trailing white space.
std::string trimmedHead(const std::vector<std::string>& clusters, size_t count) {
  while (count > 0 && endsInWhitespace(clusters[count - 1])) --count;
  return join(clusters, 0, count);
}

std::string cutEnd(const std::vector<std::string>& c,
                   const std::function<bool(const std::string&)>& fits) {
  const size_t n = c.size();
  if (n == 0) return kEllipsis;
  if (!fits(kEllipsis)) return kEllipsis;
  size_t lo = 0, hi = n - 1;
  while (lo < hi) {
    const size_t mid = (lo + hi + 1) / 2;
    if (fits(trimmedHead(c, mid) + kEllipsis)) lo = mid; else hi = mid - 1;
  }
  return trimmedHead(c, lo) + kEllipsis;
}

}  // namespace

std::string MiddleTruncation::cut(const std::string& text, Mode mode, std::size_t tail,
                                  const std::function<bool(const std::string&)>& fits) {
  if (fits(text)) return text;
  const std::vector<std::string> c = ui::graphemes(text);
  const size_t n = c.size();
  if (mode == Mode::end) return cutEnd(c, fits);
  if (tail + 1 >= n) return cutEnd(c, fits);
  const std::string kept = join(c, n - tail, n);
  if (!fits(kEllipsis + kept)) return cut(kept, Mode::end, tail, fits);
  size_t lo = 0, hi = n - tail - 1;
  while (lo < hi) {
    const size_t mid = (lo + hi + 1) / 2;
    if (fits(join(c, 0, mid) + kEllipsis + kept)) lo = mid; else hi = mid - 1;
  }
  return join(c, 0, lo) + kEllipsis + kept;
}

}  // namespace tavilune::kit
