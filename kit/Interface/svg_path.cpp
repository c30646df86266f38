// Reads: M m L l H h V v C c A a Z z; separators are exactly space, comma,
// line feed and tab; numbers are an optional sign, digits and at most one
// full stop (no exponent); arc flags are single "0" or "1" characters that
// need no separator after them.
#include "kit/Interface/svg_path.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "ui/text.h"

namespace tavilune::kit {

namespace {

using ui::Point;

// A cursor over the data split into graphemes, not bytes. A carriage return with its line feed is
// therefore one character, equal to no separator, and stops the reading. `peek` must only be
// called when `atEnd` is false, as it does no check of its own.
class Reader {
 public:
  explicit Reader(std::string_view data) : chars_(ui::graphemes(std::string(data))) {}

  bool atEnd() const { return at_ >= chars_.size(); }
  const std::string& peek() const { return chars_[at_]; }
  void advance() { ++at_; }

  void skipSeparators() {
    while (!atEnd() && (peek() == " " || peek() == "," || peek() == "\n" || peek() == "\t")) ++at_;
  }

  // Takes the longest run that can be a number and leaves the cursor on the first character that
  // cannot. A sign counts only at the front, so "1-2" reads as 1 and then -2.
  std::optional<double> number() {
    skipSeparators();
    std::string taken;
    if (!atEnd() && (peek() == "+" || peek() == "-")) {
      taken += peek();
      ++at_;
    }
    bool point = false;
    while (!atEnd()) {
      const std::string& c = peek();
      if (c == ".") {
        // A second full stop starts the next number: ".5.5" gives 0.5 twice.
        if (point) break;
        point = true;
      } else if (!hasNumericValue(c)) {
        break;
      }
      taken += c;
      ++at_;
    }
    return convert(taken);
  }

  // Takes exactly one character, where `number` would run on: "014" yields the flags 0 and 1 and
  // leaves 4 for the end point's x.
  std::optional<bool> flag() {
    skipSeparators();
    if (atEnd()) return std::nullopt;
    if (peek() == "0" || peek() == "1") {
      const bool on = peek() == "1";
      ++at_;
      return on;
    }
    return std::nullopt;
  }

  // Judges the first code point only, so a letter outside ASCII also counts; `path` ends the data
  // at such a letter. Malformed UTF-8 gives a negative code point and is no letter.
  static bool isLetter(const std::string& c) {
    UChar32 cp;
    int32_t i = 0;
    U8_NEXT(c.data(), i, static_cast<int32_t>(c.size()), cp);
    return cp >= 0 && u_isalpha(cp);
  }

 private:
  static bool hasNumericValue(const std::string& c) {
    UChar32 cp;
    int32_t i = 0;
    U8_NEXT(c.data(), i, static_cast<int32_t>(c.size()), cp);
    return cp >= 0 && u_getNumericValue(cp) != U_NO_NUMERIC_VALUE;
  }

  // The whole text as a decimal in the C locale, or missing.
  static std::optional<double> convert(std::string text) {
    if (text.empty()) return std::nullopt;
    bool negative = false;
    // The sign is taken off by hand because `from_chars` does not accept a leading plus.
    if (text[0] == '+' || text[0] == '-') {
      negative = text[0] == '-';
      text.erase(0, 1);
    }
    bool digit = false;
    for (char c : text) {
      if (c >= '0' && c <= '9') digit = true;
      else if (c != '.') return std::nullopt;  // a digit that is not ASCII
    }
    // Turns away a lone sign or a lone full stop, while "5." and ".5" pass.
    if (!digit) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value out of range for a double counts as missing too.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return negative ? -value : value;
  }

  std::vector<std::string> chars_;
  size_t at_ = 0;
};

// The endpoint-to-centre conversion of an elliptical arc, drawn as cubics of
// at most a quarter turn each.
void addArc(ui::Path& path, Point from, Point to, double rx, double ry, double phi, bool large, bool sweep) {
  // A zero radius would divide by zero below, and equal end points leave the centre undefined, so
  // both become a straight line.
  if (rx == 0 || ry == 0 || (from.x == to.x && from.y == to.y)) {
    path.lineTo(to);
    return;
  }
  rx = std::abs(rx);
  ry = std::abs(ry);
  const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
  const double dx2 = (from.x - to.x) / 2, dy2 = (from.y - to.y) / 2;
  const double x1p = cosPhi * dx2 + sinPhi * dy2;
  const double y1p = -sinPhi * dx2 + cosPhi * dy2;
  const double lambda = x1p * x1p / (rx * rx) + y1p * y1p / (ry * ry);
  // Radii too short to span the end points grow in proportion until they just do. From (0, 0) to
  // (10, 0) with radii of 1, lambda is 25 and both become 5.
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  const double num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
  const double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
  // Rounding can push `num` just below zero when the radii only just reach, and the clamp keeps
  // the root real. The centre is then the midpoint of the end points.
  double c = std::sqrt(std::max(0.0, num) / den);
  // Two centres fit the same end points and radii; the sign picks the one that matches both flags.
  if (large == sweep) c = -c;
  const double cxp = c * rx * y1p / ry;
  const double cyp = -c * ry * x1p / rx;
  const double cx = cosPhi * cxp - sinPhi * cyp + (from.x + to.x) / 2;
  const double cy = sinPhi * cxp + cosPhi * cyp + (from.y + to.y) / 2;
  const double theta1 = std::atan2((y1p - cyp) / ry, (x1p - cxp) / rx);
  const double theta2 = std::atan2((-y1p - cyp) / ry, (-x1p - cxp) / rx);
  double delta = theta2 - theta1;
  // Brings the turn into the direction `sweep` asks for. In the half circle above, the angles run
  // from π to 0, so delta is -π and becomes π with sweep set.
  if (!sweep && delta > 0) delta -= 2 * std::numbers::pi;
  if (sweep && delta < 0) delta += 2 * std::numbers::pi;
  // A turn of 240° takes three pieces and one of 300° four. At least one piece keeps the division
  // below from meeting zero.
  const int n = std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (std::numbers::pi / 2))));
  const double step = delta / n;
  // The handle length for one piece, as a factor on the derivative `d`; for a quarter turn it is
  // about 0.552.
  const double k = 4.0 / 3.0 * std::tan(step / 4);
  auto p = [&](double t) {
    return Point{cx + rx * cosPhi * std::cos(t) - ry * sinPhi * std::sin(t),
                 cy + rx * sinPhi * std::cos(t) + ry * cosPhi * std::sin(t)};
  };
  auto d = [&](double t) {
    return Point{-rx * cosPhi * std::sin(t) - ry * sinPhi * std::cos(t),
                 -rx * sinPhi * std::sin(t) + ry * cosPhi * std::cos(t)};
  };
  double t = theta1;
  for (int i = 0; i < n; ++i) {
    const Point a = p(t), da = d(t), b = p(t + step), db = d(t + step);
    path.cubicTo({a.x + k * da.x, a.y + k * da.y}, {b.x - k * db.x, b.y - k * db.y}, b);
    t += step;
  }
}

}  // namespace

// Each turn of the loop handles one argument group, and a command stays in force for the groups
// after it. A group is drawn only once all its numbers are read, so "M1 1L2" keeps just the move.
ui::Path SVGPath::path(std::string_view data) {
  Reader r(data);
  ui::Path path;
  std::optional<char> command;
  Point current{}, start{};
  while (true) {
    r.skipSeparators();
    if (r.atEnd()) break;
    const std::string& c = r.peek();
    if (Reader::isLetter(c)) {
      // Commands are single ASCII letters, so a longer grapheme ends the data.
      if (c.size() != 1) break;
      command = c[0];
      r.advance();
    } else if (!command || *command == 'Z' || *command == 'z') {
      // Numbers need a command that takes them. After a close this exit is essential, since
      // closing consumes nothing and the loop would not move on.
      break;
    }
    const char cmd = *command;
    const bool relative = std::islower(static_cast<unsigned char>(cmd)) != 0;
    // Taken anew for every group, so repeated relative groups build on each other, while all three
    // points of one curve share the same origin.
    const Point origin = relative ? current : Point{};
    auto pair = [&]() -> std::optional<Point> {
      const auto x = r.number();
      if (!x) return std::nullopt;
      const auto y = r.number();
      if (!y) return std::nullopt;
      return Point{*x + origin.x, *y + origin.y};
    };
    switch (std::tolower(static_cast<unsigned char>(cmd))) {
      case 'm': {
        const auto p = pair();
        if (!p) return path;
        path.moveTo(*p);
        current = start = *p;
        // Further pairs after a move are lines of the same kind: "m1 1 2 2" draws a line to (3,
        // 3).
        command = relative ? 'l' : 'L';
        break;
      }
      case 'l': {
        const auto p = pair();
        if (!p) return path;
        path.lineTo(*p);
        current = *p;
        break;
      }
      case 'h': {
        const auto x = r.number();
        if (!x) return path;
        // Only x moves and y is carried over. The origin is zero for the absolute form, so "H0"
        // goes to x 0.
        current = {*x + origin.x, current.y};
        path.lineTo(current);
        break;
      }
      case 'v': {
        const auto y = r.number();
        if (!y) return path;
        current = {current.x, *y + origin.y};
        path.lineTo(current);
        break;
      }
      case 'c': {
        const auto c1 = pair();
        if (!c1) return path;
        const auto c2 = pair();
        if (!c2) return path;
        const auto end = pair();
        if (!end) return path;
        path.cubicTo(*c1, *c2, *end);
        current = *end;
        break;
      }
      case 'a': {
        const auto rx = r.number();
        if (!rx) return path;
        const auto ry = r.number();
        if (!ry) return path;
        const auto rotation = r.number();
        if (!rotation) return path;
        const auto large = r.flag();
        if (!large) return path;
        const auto sweep = r.flag();
        if (!sweep) return path;
        const auto end = pair();
        if (!end) return path;
        // Radii are lengths and take no origin. The rotation is given in degrees and converted to
        // radians here.
        addArc(path, current, *end, *rx, *ry, *rotation * std::numbers::pi / 180, *large, *sweep);
        current = *end;
        break;
      }
      case 'z':
        path.close();
        // A relative command after the close counts from the subpath's start: "m2 2l3 0zl0 3" ends
        // at (2, 5), not (5, 5).
        current = start;
        break;
      default:
        return path;  // any other letter ends the data
    }
  }
  return path;
}

}  // namespace tavilune::kit
