#include "ui/outline_coverage.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "ui/kept_coverage.h"
#include "ui/picture_pool.h"

namespace tavilune::ui {

namespace {

// A coverage's boxes and the rows drawn travel with its picture.
const cairo_user_data_key_t kDrawnKey{};

// Rows alike for fewer than this many are bounded together with their
// neighbours: each box costs a composite of its own.
constexpr int kSteadyRows = 8;
// A wholly covered run narrower than this stays in its run's box, as does
// one of fewer pixels than this many times the steady rows.
constexpr int kFullColumns = 16;

// Eight bytes of a line at once, to step over long runs alike.
std::uint64_t eightAt(const std::uint8_t* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

bool holdsZeroByte(std::uint64_t w) { return ((w - 0x0101010101010101ull) & ~w & 0x8080808080808080ull) != 0; }

// Appends the runs of one line to `out`, as begin and end pairs: those that
// hold any coverage, then a marker, then those wholly covered.
void appendRuns(const std::uint8_t* line, int n, std::vector<int>& out) {
  const std::size_t covered = out.size();
  for (int x = 0; x < n;) {
    while (x + 8 <= n && eightAt(line + x) == 0) x += 8;
    while (x < n && line[x] == 0) ++x;
    if (x >= n) break;
    const int start = x;
    while (x + 8 <= n && !holdsZeroByte(eightAt(line + x))) x += 8;
    while (x < n && line[x] != 0) ++x;
    out.push_back(start);
    out.push_back(x);
  }
  const std::size_t marker = out.size();
  out.push_back(-1);
  // Wholly covered runs lie within the covered ones: a hairline's few
  // pixels a line are all that is read again.
  for (std::size_t run = covered; run < marker; run += 2) {
    const int end = out[run + 1];
    for (int x = out[run]; x < end;) {
      while (x + 8 <= end && !holdsZeroByte(~eightAt(line + x))) x += 8;
      while (x < end && line[x] != 0xFF) ++x;
      if (x >= end) break;
      const int start = x;
      while (x + 8 <= end && eightAt(line + x) == ~std::uint64_t{0}) x += 8;
      while (x < end && line[x] == 0xFF) ++x;
      out.push_back(start);
      out.push_back(x);
    }
  }
}

// Boxes are joined while what is kept stays within this many bytes, or
// twice the boxes' own: each mask costs Cairo about as much as blending a
// few thousand pixels, and a small outline's picture is kept whole.
constexpr long kJoinedBytes = 4096;
// Beyond this many boxes only neighbours in their order are tried together,
// and no more joins than this are made.
constexpr std::size_t kJoinedAnyTwo = 24;

long areaOf(const OutlineCoverage::Box& b) { return static_cast<long>(b.x1 - b.x0) * (b.y1 - b.y0); }

bool meet(const OutlineCoverage::Box& a, const OutlineCoverage::Box& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// Joins `boxes` into fewer, larger ones, each pixel still in one of them:
// the two whose bounds add the fewest kept bytes first, with every box
// their bounds meet. A wholly covered box keeps no bytes when `fullKeepsNone`.
void joinBoxes(std::vector<OutlineCoverage::Box>& boxes, bool fullKeepsNone) {
  using Box = OutlineCoverage::Box;
  const auto kept = [&](const Box& b) { return fullKeepsNone && b.full ? 0 : areaOf(b); };
  long total = 0;
  for (const Box& b : boxes) total += kept(b);
  const long budget = std::max(kJoinedBytes, 2 * total);
  std::vector<char> in, bestIn;
  for (std::size_t round = 0; round < kJoinedAnyTwo && boxes.size() > 1; ++round) {
    const std::size_t n = boxes.size();
    const std::size_t reach = n > kJoinedAnyTwo ? 4 : n;
    long bestExtra = LONG_MAX;
    Box best;
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = i + 1; j < std::min(n, i + 1 + reach); ++j) {
        const Box& a = boxes[i];
        const Box& b = boxes[j];
        Box both{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1), false};
        long extra = areaOf(both) - kept(a) - kept(b);
        if (extra >= bestExtra || total + extra > budget) continue;
        // The bounds grow round every box they meet, until they meet no more.
        in.assign(n, 0);
        in[i] = in[j] = 1;
        for (bool grew = true; grew && extra < bestExtra;) {
          grew = false;
          for (std::size_t k = 0; k < n; ++k) {
            if (in[k] || !meet(both, boxes[k])) continue;
            in[k] = 1;
            both = {std::min(both.x0, boxes[k].x0), std::min(both.y0, boxes[k].y0), std::max(both.x1, boxes[k].x1),
                    std::max(both.y1, boxes[k].y1), false};
            grew = true;
          }
          extra = areaOf(both);
          for (std::size_t k = 0; k < n; ++k) extra -= in[k] ? kept(boxes[k]) : 0;
        }
        if (extra >= bestExtra || total + extra > budget) continue;
        bestExtra = extra;
        best = both;
        bestIn = in;
      }
    }
    if (bestExtra == LONG_MAX) break;
    std::vector<Box> joined;
    joined.reserve(n);
    for (std::size_t k = 0; k < n; ++k)
      if (!bestIn[k]) joined.push_back(boxes[k]);
    joined.push_back(best);
    boxes = std::move(joined);
    total += bestExtra;
  }
}

}  // namespace

OutlineCoverage::OutlineCoverage(const Path& path, const cairo_matrix_t& user, double x0, double y0, double x1,
                                 double y1, Painted painted)
    : painted_(painted) {
  if (!std::isfinite(x0 + y0 + x1 + y1) || x1 <= x0 || y1 <= y0) return;
  // Far outside any picture: no whole pixel to measure from.
  if (std::max({std::abs(x0), std::abs(y0), std::abs(x1), std::abs(y1)}) > INT_MAX / 4) return;
  left_ = static_cast<int>(std::floor(x0)) - 1;
  top_ = static_cast<int>(std::floor(y0)) - 1;
  width_ = static_cast<int>(std::ceil(x1)) + 1 - left_;
  height_ = static_cast<int>(std::ceil(y1)) + 1 - top_;
  key_.reserve(25 + path.elements().size() * 40);
  appendBytesOf(key_, width_);
  appendBytesOf(key_, height_);
  // An erased coverage keeps other bytes than a blended one.
  appendBytesOf(key_, painted_);
  // The outline on the rasterizer's grid (1/256 of a pixel) from the whole
  // pixel the picture starts at: a move by whole pixels keeps the key.
  for (const auto& e : path.elements()) {
    appendBytesOf(key_, static_cast<char>(e.verb));
    const int points = e.verb == Path::Verb::Cubic ? 3 : e.verb == Path::Verb::Close ? 0 : 1;
    for (int i = 0; i < points; ++i) {
      double x = e.points[i].x, y = e.points[i].y;
      cairo_matrix_transform_point(&user, &x, &y);
      appendBytesOf(key_, std::round((x - left_) * 256));
      appendBytesOf(key_, std::round((y - top_) * 256));
    }
  }
}

OutlineCoverage::Drawn::~Drawn() {
  for (cairo_pattern_t* mask : masks) cairo_pattern_destroy(mask);
}

cairo_surface_t* OutlineCoverage::coverage(KeptCoverage& kept, double fromY, double toY,
                                           const std::function<void(cairo_t*)>& draw) const {
  if (!placed()) return nullptr;
  // The picture's rows within those asked for.
  const auto row = [this](double y) {
    return static_cast<int>(std::clamp(y - top_, 0.0, static_cast<double>(height_)));
  };
  const std::pair wanted = std::isfinite(fromY + toY) ? std::pair{row(std::floor(fromY)), row(std::ceil(toY))}
                                                      : std::pair{0, height_};
  cairo_surface_t* found = kept.find(key_).surface;
  const auto* drawn = found ? static_cast<const Drawn*>(cairo_surface_get_user_data(found, &kDrawnKey)) : nullptr;
  if (found && !drawn) return found;
  // The rows wanted that are not drawn yet.
  std::vector<std::pair<int, int>> gaps;
  int from = wanted.first;
  for (const auto& [begin, end] : drawn ? drawn->layout.rows : std::vector<std::pair<int, int>>{}) {
    if (begin >= wanted.second) break;
    if (begin > from) gaps.emplace_back(from, begin);
    from = std::max(from, end);
  }
  if (from < wanted.second) gaps.emplace_back(from, wanted.second);
  if (found && gaps.empty()) return found;
  cairo_surface_t* made = withRows(found, gaps, draw);
  if (found) cairo_surface_destroy(found);
  if (!made) return nullptr;
  if (found)
    kept.keepInstead(key_, {made, 0, 0});
  else
    kept.keep(key_, {made, 0, 0});
  return made;
}

cairo_surface_t* OutlineCoverage::withRows(cairo_surface_t* from, const std::vector<std::pair<int, int>>& gaps,
                                           const std::function<void(cairo_t*)>& draw) const {
  Layout layout = from ? static_cast<const Drawn*>(cairo_surface_get_user_data(from, &kDrawnKey))->layout : Layout{};
  const std::size_t keptBytes = layout.bytes;
  // Each gap's rows drawn on a picture of their own, and their boxes'
  // bytes gathered from it.
  std::vector<std::uint8_t> added;
  for (const auto& [begin, end] : gaps) {
    cairo_surface_t* rows = PicturePool::shared().surface(CAIRO_FORMAT_A8, width_, end - begin);
    if (cairo_surface_status(rows) != CAIRO_STATUS_SUCCESS || !cairo_image_surface_get_data(rows)) {
      cairo_surface_destroy(rows);
      return nullptr;
    }
    cairo_surface_set_device_offset(rows, -left_, -(top_ + begin));
    // Cairo's rasterizer gives each pixel of the rows the coverage it gives
    // them over the whole outline: the clip only bounds where it works.
    cairo_t* cr = cairo_create(rows);
    cairo_rectangle(cr, left_, top_ + begin, width_, end - begin);
    cairo_clip(cr);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(rows);
    const int stride = cairo_image_surface_get_stride(rows);
    const std::uint8_t* data = cairo_image_surface_get_data(rows);
    std::vector<Box> boxes;
    splitLines({data, stride, 0, 0, width_, end - begin, false}, boxes);
    joinBoxes(boxes, painted_ == Painted::erasing);
    for (Box b : boxes) {
      Part part{b, layout.bytes, 0};
      part.box.y0 += begin;
      part.box.y1 += begin;
      if (!(b.full && painted_ == Painted::erasing)) {
        const int w = b.x1 - b.x0;
        part.stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, w);
        added.resize(added.size() + static_cast<std::size_t>(part.stride) * static_cast<std::size_t>(b.y1 - b.y0));
        std::uint8_t* to = added.data() + (layout.bytes - keptBytes);
        for (int y = b.y0; y < b.y1; ++y, to += part.stride)
          std::memcpy(to, data + static_cast<std::size_t>(y) * stride + b.x0, static_cast<std::size_t>(w));
        layout.bytes += static_cast<std::size_t>(part.stride) * static_cast<std::size_t>(b.y1 - b.y0);
      }
      layout.parts.push_back(part);
    }
    cairo_surface_destroy(rows);
  }
  layout.rows.insert(layout.rows.end(), gaps.begin(), gaps.end());
  std::sort(layout.rows.begin(), layout.rows.end());
  std::vector<std::pair<int, int>> joined;
  for (const auto& rows : layout.rows) {
    if (!joined.empty() && rows.first <= joined.back().second)
      joined.back().second = std::max(joined.back().second, rows.second);
    else
      joined.push_back(rows);
  }
  layout.rows = std::move(joined);
  // The bytes in rows of a picture no taller than Cairo draws.
  int width = 64;
  while (layout.bytes > static_cast<std::size_t>(width) * 32767) width *= 2;
  const int height = std::max(1, static_cast<int>((layout.bytes + width - 1) / width));
  cairo_surface_t* made = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  std::uint8_t* bytes = cairo_image_surface_get_data(made);
  if (cairo_surface_status(made) != CAIRO_STATUS_SUCCESS || !bytes ||
      cairo_image_surface_get_stride(made) != width) {
    cairo_surface_destroy(made);
    return nullptr;
  }
  cairo_surface_flush(made);
  if (from && keptBytes > 0) {
    cairo_surface_flush(from);
    std::memcpy(bytes, cairo_image_surface_get_data(from), keptBytes);
  }
  if (!added.empty()) std::memcpy(bytes + keptBytes, added.data(), added.size());
  cairo_surface_mark_dirty(made);
  auto* drawn = new Drawn(std::move(layout));
  if (cairo_surface_set_user_data(made, &kDrawnKey, drawn, destroyDrawn) != CAIRO_STATUS_SUCCESS) {
    delete drawn;
    cairo_surface_destroy(made);
    return nullptr;
  }
  return made;
}

std::function<void(cairo_surface_t*)> OutlineCoverage::carried(cairo_surface_t* coverage) {
  const auto* drawn = static_cast<const Drawn*>(cairo_surface_get_user_data(coverage, &kDrawnKey));
  if (!drawn) return {};
  return [layout = drawn->layout](cairo_surface_t* made) {
    auto* copy = new Drawn(layout);
    if (cairo_surface_set_user_data(made, &kDrawnKey, copy, destroyDrawn) != CAIRO_STATUS_SUCCESS) delete copy;
  };
}

cairo_pattern_t* OutlineCoverage::maskOf(cairo_surface_t* coverage, Drawn& drawn, std::size_t i) {
  if (drawn.masks.size() < drawn.layout.parts.size()) drawn.masks.resize(drawn.layout.parts.size(), nullptr);
  cairo_pattern_t*& mask = drawn.masks[i];
  if (!mask) {
    const Part& part = drawn.layout.parts[i];
    cairo_surface_t* bytes =
        cairo_image_surface_create_for_data(cairo_image_surface_get_data(coverage) + part.offset, CAIRO_FORMAT_A8,
                                            part.box.x1 - part.box.x0, part.box.y1 - part.box.y0, part.stride);
    mask = cairo_pattern_create_for_surface(bytes);
    cairo_surface_destroy(bytes);
  }
  return mask;
}

void OutlineCoverage::paint(cairo_t* cr, cairo_surface_t* coverage, const RGBA& color) const {
  auto* drawn = static_cast<Drawn*>(cairo_surface_get_user_data(coverage, &kDrawnKey));
  if (!drawn || drawn->layout.parts.empty()) return;
  const std::vector<Part>& parts = drawn->layout.parts;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  // Only the boxes in rows the target shows: a band of a large picture
  // clips to its own rows.
  double clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
  cairo_clip_extents(cr, &clipX0, &clipY0, &clipX1, &clipY1);
  const auto shown = [&](const Box& b) { return top_ + b.y1 > clipY0 && top_ + b.y0 < clipY1; };
  bool cleared = false;
  for (const Part& part : parts) {
    if (part.stride == 0 && shown(part.box)) {
      const Box& b = part.box;
      cairo_rectangle(cr, left_ + b.x0, top_ + b.y0, b.x1 - b.x0, b.y1 - b.y0);
      cleared = true;
    }
  }
  if (cleared) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // The rest a mask a box: outside its box a mask covers nothing, which
  // leaves the pixels there as they are.
  cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
  cairo_surface_flush(coverage);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].stride == 0 || !shown(parts[i].box)) continue;
    cairo_pattern_t* mask = maskOf(coverage, *drawn, i);
    cairo_matrix_t at;
    cairo_matrix_init_translate(&at, -(left_ + parts[i].box.x0), -(top_ + parts[i].box.y0));
    cairo_pattern_set_matrix(mask, &at);
    cairo_mask(cr, mask);
  }
  cairo_restore(cr);
}

std::vector<OutlineCoverage::Box> OutlineCoverage::boxesOf(cairo_surface_t* coverage) {
  std::vector<Box> out;
  if (!coverage || cairo_image_surface_get_format(coverage) != CAIRO_FORMAT_A8) return out;
  cairo_surface_flush(coverage);
  const int width = cairo_image_surface_get_width(coverage), height = cairo_image_surface_get_height(coverage);
  const int stride = cairo_image_surface_get_stride(coverage);
  const std::uint8_t* data = cairo_image_surface_get_data(coverage);
  if (!data) return out;
  splitLines({data, stride, 0, 0, width, height, false}, out);
  return out;
}

void OutlineCoverage::splitLines(const Region& region, std::vector<Box>& out) {
  const int lines = region.turned ? region.x1 - region.x0 : region.y1 - region.y0;
  const int length = region.turned ? region.y1 - region.y0 : region.x1 - region.x0;
  // A box from lines [l0, l1) and positions [p0, p1) along them.
  auto box = [&](int l0, int l1, int p0, int p1, bool full) {
    return region.turned ? Box{region.x0 + l0, region.y0 + p0, region.x0 + l1, region.y0 + p1, full}
                         : Box{region.x0 + p0, region.y0 + l0, region.x0 + p1, region.y0 + l1, full};
  };
  // Every line's runs one after another; line l's from at[l] to at[l + 1].
  std::vector<int> all;
  std::vector<std::size_t> at{0};
  at.reserve(static_cast<std::size_t>(lines) + 1);
  std::vector<std::uint8_t> column(region.turned ? static_cast<std::size_t>(length) : 0);
  // Along columns: which differ from the one before, found row by row (the
  // columns themselves lie a whole row apart in memory).
  std::vector<std::uint8_t> differs(region.turned ? static_cast<std::size_t>(lines) : 0);
  for (int p = 0; region.turned && p < length; ++p) {
    const std::uint8_t* row = region.data + static_cast<std::size_t>(region.y0 + p) * region.stride + region.x0;
    for (int l = 1; l < lines; ++l) differs[static_cast<std::size_t>(l)] |= row[l] ^ row[l - 1];
  }
  for (int l = 0; l < lines; ++l) {
    const std::uint8_t* line = nullptr;
    if (region.turned && l > 0 && !differs[static_cast<std::size_t>(l)]) {
      // The same bytes as the column before: the same runs.
      const std::size_t from = at[static_cast<std::size_t>(l) - 1], to = at[static_cast<std::size_t>(l)];
      for (std::size_t i = from; i < to; ++i) all.push_back(all[i]);
      at.push_back(all.size());
      continue;
    }
    if (region.turned) {
      for (int p = 0; p < length; ++p)
        column[static_cast<std::size_t>(p)] =
            region.data[static_cast<std::size_t>(region.y0 + p) * region.stride + region.x0 + l];
      line = column.data();
    } else {
      line = region.data + static_cast<std::size_t>(region.y0 + l) * region.stride + region.x0;
    }
    appendRuns(line, length, all);
    at.push_back(all.size());
  }
  auto runsOf = [&](int l) {
    return std::pair{all.begin() + static_cast<std::ptrdiff_t>(at[static_cast<std::size_t>(l)]),
                     all.begin() + static_cast<std::ptrdiff_t>(at[static_cast<std::size_t>(l) + 1])};
  };
  // Lines not alike enough, bounded together until a steady run of lines;
  // along rows, what is bounded is split again along its columns.
  Box pending{0, INT_MAX, 0, INT_MIN, false};  // lines in x, positions in y
  bool holding = false;
  auto flush = [&] {
    if (!holding) return;
    holding = false;
    const Box b = box(pending.x0, pending.x1, pending.y0, pending.y1, false);
    if (region.turned || pending.x1 - pending.x0 < kSteadyRows || pending.y1 - pending.y0 < kFullColumns) {
      out.push_back(b);
    } else {
      splitLines({region.data, region.stride, b.x0, b.y0, b.x1, b.y1, true}, out);
    }
    pending = {0, INT_MAX, 0, INT_MIN, false};
  };
  int l = 0;
  while (l < lines) {
    const auto [first, last] = runsOf(l);
    int end = l + 1;
    while (end < lines) {
      const auto [a, b] = runsOf(end);
      if (!std::equal(first, last, a, b)) break;
      ++end;
    }
    const auto marker = std::find(first, last, -1);
    if (marker == first) {  // nothing in these lines
      flush();
      l = end;
      continue;
    }
    if (end - l < kSteadyRows) {
      if (!holding) pending.x0 = l;
      holding = true;
      pending.x1 = end;
      pending.y0 = std::min(pending.y0, *first);
      pending.y1 = std::max(pending.y1, *(marker - 1));
      l = end;
      continue;
    }
    flush();
    for (auto it = first; it != marker; it += 2) {
      int p = *it;
      const int stop = *(it + 1);
      // Its wholly covered runs wide enough to be boxes of their own.
      for (auto full = marker + 1; full != last; full += 2) {
        const int a = *full, b = *(full + 1);
        if (a < p || b > stop || (b - a) * (end - l) < kFullColumns * kSteadyRows) continue;
        if (a > p) out.push_back(box(l, end, p, a, false));
        out.push_back(box(l, end, a, b, true));
        p = b;
      }
      if (p < stop) out.push_back(box(l, end, p, stop, false));
    }
    l = end;
  }
  flush();
}

KeptCoverage& OutlineCoverage::kept() {
  // One a drawing thread: Cairo's pixel images are not shared across threads.
  // A picture drawn once rasterizes each band's rows of an outline again
  // rather than keep the outline's whole coverage.
  thread_local KeptCoverage store(kKeptBytes, KeptCoverage::InOnePicture::notKept);
  return store;
}

}  // namespace tavilune::ui
