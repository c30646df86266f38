// Reading the drags of copies: a card carried out of the open pile onto
// another application's field, another application's text dropped on a place.
#include "app/Scenario/scenario_line.h"

namespace tavilune::app::scenario {
namespace {

// Gives the number and steps past it, or leaves the line where it is, so the caller's error names
// the token that was refused. done() has to be asked first, since line.t[line.at] would otherwise
// read past the last token. wholeNumber stops at 100,000,000, so the cast to int cannot overflow.
std::optional<int> placeNumber(Line& line) {
  const auto number = line.done() ? std::nullopt : wholeNumber(line.t[line.at]);
  if (!number || *number < 1) return std::nullopt;
  ++line.at;
  return static_cast<int>(*number);
}

}  // namespace

namespace {

// "… in APP" closing a drag over another application's window.
Parsed dragOverIn(Line& line, DragOver over) {
  if (!line.word("in")) return line.expected("in");
  const auto app = line.name();
  if (!app) return line.expected("an application's name");
  over.app = *app;
  return finished(line, std::move(over));
}

}  // namespace

// Once a form's opening words match, a later mismatch is an error, not none. None comes back for
// one case alone, "card N to place".
std::optional<Parsed> readDrag(Line& line) {
  const std::size_t start = line.at;
  if (line.word("over")) {
    const bool field = line.word("field");
    if (!field && !line.word("text")) return line.expected("text or field");
    const auto what = line.text();
    if (!what) return line.expected(field ? "a field's name in quotes" : "a text in quotes");
    return dragOverIn(line, DragOver{.app = {}, .from = *what, .to = std::nullopt, .field = field});
  }
  // Both words are looked at before the line moves, so a lone "from" falls through to the last
  // error with "from" still there to be named.
  if (isWord(line.t, line.at, "from") && isWord(line.t, line.at + 1, "text")) {
    line.at += 2;
    const auto from = line.text();
    if (!from) return line.expected("a text in quotes");
    if (!line.word("to") || !line.word("text")) return line.expected("to text");
    const auto to = line.text();
    if (!to) return line.expected("a text in quotes");
    return dragOverIn(line, DragOver{.app = {}, .from = *from, .to = *to, .field = false});
  }
  if (line.word("card")) {
    const auto card = placeNumber(line);
    if (!card) return line.expected("a card's number from 1");
    if (!line.word("to")) return line.expected("to");
    // "to place N" is a move within the pile, read elsewhere.
    if (isWord(line.t, line.at, "place")) {
      // Undoes the reading of "card N to", so the next reader starts again at "card".
      line.at = start;
      return std::nullopt;
    }
    // An application called place can still be named in quotes, because isWord refuses quoted
    // tokens and name() takes them.
    const auto app = line.name();
    if (!app) return line.expected("an application's name, or place");
    if (!line.word("field")) return line.expected("field");
    const auto field = line.text();
    if (!field) return line.expected("a field's name in quotes");
    return finished(line, DragCardOut{.card = *card, .app = *app, .field = *field});
  }
  if (const auto text = line.text()) {
    if (!line.word("from")) return line.expected("from");
    const auto app = line.name();
    if (!app) return line.expected("an application's name");
    if (!line.word("to") || !line.word("place")) return line.expected("to place");
    const auto place = placeNumber(line);
    if (!place) return line.expected("a place's number from 1");
    if (!line.word("for")) return line.expected("for");
    // "2 s" is held as 2000 ms.
    auto held = readDuration(line);
    if (auto* error = std::get_if<std::string>(&held)) return *error;
    return finished(line, DragIn{.text = *text, .app = *app, .place = *place,
                                 .held = std::get<std::chrono::milliseconds>(held)});
  }
  return line.expected("card and its number, or a text in quotes");
}

}  // namespace tavilune::app::scenario
