// Reading the steps of the pointer on the bar and the pile, moving, displays
// and restarts, and the spoken bar.
#include <charconv>

#include "app/Scenario/scenario_line.h"

namespace tavilune::app::scenario {
namespace pointer_reading {

// A whole number that may be negative, within a screen's reach.
std::optional<int64_t> signedNumber(std::string_view s) {
  int64_t n = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), n);
  // The end check refuses digits with something after them, such as 12px. from_chars reads a
  // leading minus but no plus, so +5 is refused as well.
  if (s.empty() || error != std::errc() || end != s.data() + s.size() || n < -100'000 || n > 100'000) {
    return std::nullopt;
  }
  return n;
}

// The next word as a whole number within [least, most]; the line is left as it was when it is not one.
std::optional<int64_t> readSigned(Line& line, int64_t least = -100'000, int64_t most = 100'000) {
  if (line.done() || line.t[line.at].quoted) return std::nullopt;
  const auto n = signedNumber(line.t[line.at].text);
  // Out of range counts as not a number, and the line has not moved yet, so the caller's error
  // names this token.
  if (!n || *n < least || *n > most) return std::nullopt;
  ++line.at;
  return n;
}

// "card N" with N from 1.
std::variant<int64_t, std::string> readCard(Line& line) {
  if (!line.word("card")) return line.expected("card");
  // The end is checked before the token is indexed; the ternary must keep that order.
  const auto n = line.done() ? std::nullopt : wholeNumber(line.t[line.at]);
  if (!n || *n < 1) return line.expected("a card's number from 1");
  ++line.at;
  return *n;
}

// What follows a spoken text: nothing, or "on card N".
Parsed readSpoken(Line& line, bool pressing) {
  // Pressing and expecting read the same words. The flag only chooses the wording of this error
  // and the action built at the end.
  const auto text = line.text();
  if (!text) return line.expected(pressing ? "an action's or element's name in quotes" : "a text in quotes");
  // Empty means that the line named no card. Once "on" is read a card must follow.
  std::optional<int64_t> card;
  if (line.word("on")) {
    auto n = readCard(line);
    if (auto* error = std::get_if<std::string>(&n)) return *error;
    card = std::get<int64_t>(n);
  }
  if (pressing) return finished(line, PressSpoken{*text, card});
  return finished(line, ExpectSpoken{*text, card});
}

// "1920×1080" or "1920x1080", each side from 1.
std::optional<std::pair<int64_t, int64_t>> size(const Token& token) {
  if (token.quoted) return std::nullopt;
  const std::string& s = token.text;
  // by.size() steps over the whole sign, which matters because × takes two bytes in UTF-8: in
  // 1920×1080 it is found at 4 and the height starts at 6.
  for (std::string_view by : {"×", "x"}) {
    const auto at = s.find(by);
    if (at == std::string::npos) continue;
    const auto w = signedNumber(std::string_view(s).substr(0, at));
    const auto h = signedNumber(std::string_view(s).substr(at + by.size()));
    // The first separator found settles the split, with no second try: 1920x1080x2 leaves "1080x2"
    // as the height and is refused.
    if (!w || !h || *w < 1 || *h < 1) return std::nullopt;
    return std::pair{*w, *h};
  }
  return std::nullopt;
}

// Reads the name, the size and the corner in that fixed order. The corner may be negative while
// the sides may not: 1920x1080 at -1920 0 gives x -1920 and y 0.
Parsed readConnect(Line& line) {
  if (!line.word("display")) return line.expected("display");
  const auto name = line.text();
  if (!name) return line.expected("a display's name in quotes");
  const auto wh = line.done() ? std::nullopt : size(line.t[line.at]);
  if (!wh) return line.expected("a size such as 1920×1080");
  ++line.at;
  ConnectDisplay display{.name = *name, .width = wh->first, .height = wh->second};
  if (!line.word("at")) return line.expected("at");
  const auto x = readSigned(line);
  // y is read only after x succeeded, so testing y alone covers both, and the line stops at the
  // number that failed.
  const auto y = x ? readSigned(line) : std::nullopt;
  if (!y) return line.expected("the top-left corner: x, y");
  display.x = *x;
  display.y = *y;
  return finished(line, display);
}

// "bar" and "card" settle the step at once, and a mistake after them is an error. Any other click
// that is not a quoted label on a card gives none, which leaves clicks on cells and in the pile to
// readForwardStep.
std::optional<Parsed> readClick(Line& line) {
  const std::size_t start = line.at;
  if (line.word("bar")) {
    if (!line.word("button")) return line.expected("button");
    return finished(line, ClickBarButton{});
  }
  if (isWord(line.t, line.at, "card")) {
    auto n = readCard(line);
    if (auto* error = std::get_if<std::string>(&n)) return *error;
    return finished(line, ClickCard{std::get<int64_t>(n)});
  }
  // A quoted label is a card's button only when a card follows.
  if (const auto button = line.text(); button && line.word("on")) {
    auto n = readCard(line);
    if (auto* error = std::get_if<std::string>(&n)) return *error;
    return finished(line, ClickCard{std::get<int64_t>(n), *button});
  }
  // text() may have taken the label before "on" was found missing, so the line goes back to the
  // start for the next reader.
  line.at = start;
  return std::nullopt;
}

}  // namespace pointer_reading

// Verbs such as pull, hover and lift belong to this reader alone, so a wrong word after them is an
// error. Verbs shared with other readers, such as drag and expect, are claimed only when the words
// after them fit.
std::optional<Parsed> readPointerStep(Line& line, std::string_view verb) {
  using namespace pointer_reading;
  const std::size_t start = line.at;
  if (verb == "click") return readClick(line);
  if (verb == "pull") {
    if (!line.word("the") || !line.word("bar")) return line.expected("the bar");
    // The distance has no sign; it is a whole number followed by pt as a word of its own.
    const auto n = line.done() ? std::nullopt : wholeNumber(line.t[line.at]);
    if (!n || *n < 1 || *n > 2000) return line.expected("a distance in points, 1 to 2000");
    ++line.at;
    if (!line.word("pt")) return line.expected("pt");
    return finished(line, PullBar{*n});
  }
  if (verb == "hover") {
    auto n = readCard(line);
    if (auto* error = std::get_if<std::string>(&n)) return *error;
    return finished(line, HoverCard{std::get<int64_t>(n)});
  }
  if (verb == "lose") {
    if (!line.word("the") || !line.word("release")) return line.expected("the release");
    return finished(line, LoseRelease{});
  }
  // Only a card to a place; other drags are read elsewhere.
  if (verb == "drag" && isWord(line.t, line.at, "card") && isWord(line.t, line.at + 2, "to") &&
      isWord(line.t, line.at + 3, "place")) {
    // The lookahead skipped the token after "card" without checking it, so a bad number is
    // reported here.
    auto n = readCard(line);
    if (auto* error = std::get_if<std::string>(&n)) return *error;
    // readCard took "card N", which leaves the line at "to"; these two are the "to place" already
    // seen.
    line.at += 2;
    const auto place = line.done() ? std::nullopt : wholeNumber(line.t[line.at]);
    if (!place || *place < 1) return line.expected("a place's number from 1");
    ++line.at;
    return finished(line, DragCard{std::get<int64_t>(n), *place});
  }
  // A quoted title means a window and a bare word means the pile, so this test has to come before
  // the plain scroll below.
  if (verb == "scroll" && !line.done() && line.t[line.at].quoted) {
    const std::string window = line.t[line.at++].text;
    if (line.word("to")) {
      const auto label = line.text();
      if (!label) return line.expected("a control's label in quotes");
      return finished(line, ScrollWindow{.window = window, .to = *label});
    }
    const auto n = readSigned(line, -10000, 10000);
    if (!n || *n == 0) {
      // readSigned has already stepped past a 0 it accepted. Stepping back makes the error name
      // the 0 and not the word after it.
      if (n) --line.at;
      return line.expected("a number of lines, not 0, or to a control's label");
    }
    if (!line.word("lines") && !line.word("line")) return line.expected("lines");
    return finished(line, ScrollWindow{.window = window, .lines = *n});
  }
  if (verb == "scroll") {
    if (!line.word("the") || !line.word("pile")) return line.expected("the pile or a window's title in quotes");
    const auto n = readSigned(line, -1000, 1000);
    if (!n || *n == 0) {
      // The same step back as for a window, needed only when a number was read.
      if (n) --line.at;
      return line.expected("a number of places, not 0");
    }
    if (!line.word("places") && !line.word("place")) return line.expected("places");
    return finished(line, ScrollPile{*n});
  }
  if (verb == "lift") {
    // The six words must come in this order. The message is the same for whichever is missing, but
    // it also names the token found in its place.
    for (const char* w : {"the", "bar", "and", "move", "it", "to"})
      if (!line.word(w)) return line.expected("the bar and move it to x, y");
    const auto x = readSigned(line);
    const auto y = x ? readSigned(line) : std::nullopt;
    if (!y) return line.expected("the bar's top-left corner: x, y");
    return finished(line, LiftBar{*x, *y});
  }
  if (verb == "connect") return readConnect(line);
  if (verb == "disconnect") {
    if (!line.word("display")) return line.expected("display");
    const auto name = line.text();
    if (!name) return line.expected("a display's name in quotes");
    return finished(line, DisconnectDisplay{*name});
  }
  if (verb == "restart") return finished(line, Restart{});
  // Both words are checked because other lines that start with "expect bar" are read by
  // readExpectation.
  if (verb == "expect" && isWord(line.t, line.at, "bar") && isWord(line.t, line.at + 1, "at")) {
    line.at += 2;
    const auto x = readSigned(line);
    const auto y = x ? readSigned(line) : std::nullopt;
    if (!y) return line.expected("the bar's top-left corner: x, y");
    return finished(line, ExpectBarAt{*x, *y});
  }
  // The verb is tested first, so "spoken" is taken from the line only for these three verbs.
  if ((verb == "show" || verb == "expect" || verb == "press") && line.word("spoken")) {
    // Showing takes nothing more, while the other two go on to a text and perhaps a card.
    if (verb == "show") return finished(line, ShowSpoken{});
    return readSpoken(line, verb == "press");
  }
  line.at = start;
  return std::nullopt;
}

}  // namespace tavilune::app::scenario
