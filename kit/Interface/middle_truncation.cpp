#include "kit/Interface/middle_truncation.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "kit/Interface/measured_cut.h"
#include "ui/text.h"

namespace tavilune::kit {

namespace {

const std::string kEllipsis = "\xE2\x80\xA6";

// Whether the last code point of a cluster is white space in the Unicode sense.
bool endsInWhitespace(std::string_view cluster) {
  if (cluster.empty()) return false;
  int32_t i = static_cast<int32_t>(cluster.size());
  UChar32 c;
  U8_PREV(cluster.data(), 0, i, c);
  return c >= 0 && u_isUWhiteSpace(c);
}

// The grapheme clusters of a text (or of its tail) as spans of its bytes,
// with the sums of their guessed widths when a guide gives them.
struct Clusters {
  std::string_view text;
  std::vector<std::size_t> bounds;  // cluster i is [bounds[i], bounds[i + 1])
  std::vector<double> before;       // the first k clusters' guessed width; empty without a guide
  double ellipsis = 0;
  double room = 0;
  std::function<double(const std::string&)> piece;  // set only with a guide

  size_t size() const { return bounds.size() - 1; }
  std::string_view span(size_t from, size_t to) const { return text.substr(bounds[from], bounds[to] - bounds[from]); }
  bool guided() const { return !before.empty(); }
  bool exact() const { return guided() && piece != nullptr; }
  double width(size_t from, size_t to) const { return before[to] - before[from]; }
  // With an exact guide: the first `count` clusters and the ellipsis. The
  // last cluster's width holds its kerning with the one after it in the
  // text, so it is measured again beside the ellipsis.
  double headWidth(size_t count) const {
    if (count == 0) return ellipsis;
    return before[count - 1] + piece(std::string(span(count - 1, count)) + kEllipsis);
  }
  // With an exact guide: what the last `count` clusters add after the
  // ellipsis, with the ellipsis' kerning with the first of them.
  double tailWidth(size_t count) const {
    if (count == 0) return 0;
    const std::string first(span(size() - count, size() - count + 1));
    return piece(kEllipsis + first) - ellipsis - piece(first) + width(size() - count, size());
  }
  // How many of the first `count` clusters are left without trailing white space.
  size_t trimmed(size_t count) const {
    while (count > 0 && endsInWhitespace(span(count - 1, count))) --count;
    return count;
  }
  Clusters tail(size_t count) const {
    const size_t from = size() - count;
    Clusters out{text.substr(bounds[from]), {}, {}, ellipsis, room, piece};
    for (size_t i = from; i < bounds.size(); ++i) {
      out.bounds.push_back(bounds[i] - bounds[from]);
      if (guided()) out.before.push_back(before[i] - before[from]);
    }
    return out;
  }
};

std::string joined(std::string_view head, std::string_view tail = {}) {
  std::string out;
  out.reserve(head.size() + kEllipsis.size() + tail.size());
  out.append(head).append(kEllipsis).append(tail);
  return out;
}

// The largest k in [lo, hi] for which `fitsAt` holds, none when not even lo
// fits; `fitsAt` holds up to some k and fails beyond. Starting at a guess,
// a right one costs two tests.
std::optional<size_t> longestFitting(size_t lo, size_t hi, const std::function<bool(size_t)>& fitsAt,
                                     std::optional<size_t> guess, bool loFits) {
  if (guess) {
    const size_t g = std::clamp(*guess, lo, hi);
    if ((g == lo && loFits) || fitsAt(g)) {
      if (g == hi || !fitsAt(g + 1)) return g;
      lo = g + 1;  // the guess fell short
      loFits = true;
    } else {
      if (g == lo) return std::nullopt;
      if (fitsAt(g - 1)) return g - 1;
      if (g - 1 == lo) return std::nullopt;
      hi = g - 2;  // the guess went too far
    }
  }
  if (!loFits && !fitsAt(lo)) return std::nullopt;
  while (lo < hi) {
    const size_t mid = (lo + hi + 1) / 2;
    if (fitsAt(mid)) lo = mid; else hi = mid - 1;
  }
  return lo;
}

// The largest k in [0, hi] whose guessed width `widthAt(k)` is within the room.
size_t guessed(size_t hi, double room, const std::function<double(size_t)>& widthAt) {
  size_t k = 0;
  while (k < hi && widthAt(k + 1) <= room) ++k;
  return k;
}

// The largest k in [0, hi] whose exact width is within the room, none when
// not even 0's is, walked to from the guess: a good guess costs two widths.
std::optional<size_t> settled(size_t guess, size_t hi, double room, const std::function<double(size_t)>& exactAt) {
  size_t k = std::min(guess, hi);
  while (exactAt(k) > room) {
    if (k == 0) return std::nullopt;
    --k;
  }
  while (k < hi && exactAt(k + 1) <= room) ++k;
  return k;
}

std::string cutEnd(const Clusters& c, const std::function<bool(const std::string&)>& fits) {
  const size_t n = c.size();
  if (n == 0) return kEllipsis;
  auto headAt = [&](size_t k) { return joined(c.span(0, c.trimmed(k))); };
  std::optional<size_t> guess;
  if (c.guided()) guess = guessed(n - 1, c.room, [&](size_t k) { return c.width(0, c.trimmed(k)) + c.ellipsis; });
  if (c.exact()) {
    const auto k = settled(*guess, n - 1, c.room, [&](size_t k) { return c.headWidth(c.trimmed(k)); });
    return k ? headAt(*k) : kEllipsis;
  }
  // Without a guide the ellipsis alone is tested first.
  if (!guess && !fits(kEllipsis)) return kEllipsis;
  const auto k = longestFitting(0, n - 1, [&](size_t k) { return fits(headAt(k)); }, guess, !guess.has_value());
  return k ? headAt(*k) : kEllipsis;
}

// The cut of a text `fits` refused as it is.
std::string cutText(const Clusters& c, MiddleTruncation::Mode mode, size_t tail,
                    const std::function<bool(const std::string&)>& fits) {
  const size_t n = c.size();
  if (mode == MiddleTruncation::Mode::end || tail + 1 >= n) return cutEnd(c, fits);
  const std::string_view kept = c.span(n - tail, n);
  // When not even the ellipsis and the kept tail fit, the tail alone is cut at its end.
  auto tailAlone = [&] {
    const std::string alone(kept);
    return fits(alone) ? alone : cutEnd(c.tail(tail), fits);
  };
  auto candidateAt = [&](size_t k) { return joined(c.span(0, k), kept); };
  std::optional<size_t> guess;
  if (c.guided()) {
    const double rest = c.ellipsis + c.width(n - tail, n);
    guess = guessed(n - tail - 1, c.room, [&](size_t k) { return c.width(0, k) + rest; });
  }
  if (c.exact()) {
    const double after = c.tailWidth(tail);
    const auto k = settled(*guess, n - tail - 1, c.room, [&](size_t k) { return c.headWidth(k) + after; });
    return k ? candidateAt(*k) : tailAlone();
  }
  if (!c.guided() && !fits(joined({}, kept))) return tailAlone();
  const auto k = longestFitting(0, n - tail - 1, [&](size_t k) { return fits(candidateAt(k)); }, guess,
                                !guess.has_value());
  return k ? candidateAt(*k) : tailAlone();
}

}  // namespace

std::string MiddleTruncation::cut(const std::string& text, Mode mode, std::size_t tail,
                                  const std::function<bool(const std::string&)>& fits) {
  if (fits(text)) return text;
  return cutText(Clusters{text, ui::graphemeBounds(text), {}, 0, 0, {}}, mode, tail, fits);
}

std::string MiddleTruncation::cut(const std::string& text, Mode mode, std::size_t tail,
                                  const std::function<bool(const std::string&)>& fits, const Guide& guide) {
  return measuredCut(text, mode, tail, fits, guide, nullptr);
}

std::string measuredCut(const std::string& text, MiddleTruncation::Mode mode, std::size_t tail,
                        const std::function<bool(const std::string&)>& fits, const MiddleTruncation::Guide& guide,
                        const std::function<double(const std::string&)>& piece) {
  if (fits(text)) return text;
  Clusters c{text, ui::graphemeBounds(text), {}, 0, 0, {}};
  if (guide.clusters.size() == c.size()) {
    c.before.reserve(c.bounds.size());
    c.before.push_back(0);
    for (const double w : guide.clusters) c.before.push_back(c.before.back() + w);
    c.ellipsis = guide.ellipsis;
    c.room = guide.room;
    c.piece = piece;
  }
  return cutText(c, mode, tail, fits);
}

}  // namespace tavilune::kit
