// Reading Destination Mode's steps: how another application's form answers,
// its window, the More menu, the pointer over the screen, the bar's button,
// the marks and the screen reader.
#include <array>

#include "app/Scenario/scenario_line.h"

namespace tavilune::app::scenario {
namespace {

// An application's name followed by "'s" ("Shop's", or "Text Edit" in quotes then 's).
std::optional<std::string> possessive(Line& line) {
  // Must come before the line's current token is looked at, as there is none at the end.
  if (line.done()) return std::nullopt;
  const Token& token = line.t[line.at];
  // Both the straight and the curly apostrophe are accepted.
  for (const std::string_view ending : {std::string_view("'s"), std::string_view("’s")}) {
    // The size must exceed the ending's, so a bare 's is not taken for an application without a
    // name. "Shop's" gives "Shop".
    if (!token.quoted && token.text.size() > ending.size() && token.text.ends_with(ending)) {
      ++line.at;
      return token.text.substr(0, token.text.size() - ending.size());
    }
    // A quoted name and its ending are two tokens, so both are passed over.
    if (token.quoted && isWord(line.t, line.at + 1, ending)) {
      line.at += 2;
      return token.text;
    }
  }
  return std::nullopt;
}

// Two whole numbers, the first of them perhaps negative: "2, 0", "-40, 12".
// The line stays where it was when they are not there.
std::optional<std::pair<int64_t, int64_t>> point(Line& line) {
  const std::size_t start = line.at;
  std::array<int64_t, 2> values{};
  for (int64_t& value : values) {
    // A quoted number is a text, not a coordinate.
    if (line.done() || line.t[line.at].quoted) {
      line.at = start;
      return std::nullopt;
    }
    std::string text = line.t[line.at].text;
    // The minus is cut off before the digits are read and put back afterwards: "-40" is read as 40
    // and stored as -40.
    const bool negative = text.starts_with('-');
    const auto number = wholeNumber(Token{.text = negative ? text.substr(1) : text});
    if (!number) {
      // Going back to the first number makes the caller's error name the start of the point: "by
      // 2" with nothing after it reports found "2", not the end of the line.
      line.at = start;
      return std::nullopt;
    }
    value = negative ? -*number : *number;
    ++line.at;
  }
  return std::pair(values[0], values[1]);
}

// `field "F"` or `X, Y`; a field needs the application named after the spots.
std::variant<Spot, std::string> spot(Line& line) {
  // Once the word field is taken, only a quoted name may follow; a point is no longer tried.
  if (line.word("field")) {
    const auto field = line.text();
    if (!field) return line.expected("a field's name in quotes");
    return Spot{.field = *field};
  }
  const auto at = point(line);
  if (!at) return line.expected("field \"F\" or a point such as 120, 200");
  return Spot{.x = at->first, .y = at->second};
}

// The end of a pointer step: "in APP" when a spot names a field.
Parsed pointerEnd(Line& line, PointerOnScreen pointer) {
  // For a point or a click the second spot keeps its defaults, so only a drag can be named through
  // it.
  const bool named = pointer.at.field || pointer.to.field;
  // Also accepted when both spots are points, where the application is optional.
  if (line.word("in")) {
    pointer.app = line.name();
    if (!pointer.app) return line.expected("an application's name");
  } else if (named) {
    return line.expected("in and the application's name");
  }
  return finished(line, pointer);
}

// Expects the line to stand at the first spot, with the verb and its "from" or "at" already taken.
Parsed pointerStep(Line& line, PointerOnScreen::Does does) {
  PointerOnScreen pointer{.does = does};
  auto at = spot(line);
  if (auto* error = std::get_if<std::string>(&at)) return *error;
  pointer.at = std::get<Spot>(at);
  // Only a drag has a second spot, and its two ends may be of different kinds, a field and a
  // point.
  if (does == PointerOnScreen::Does::drag) {
    if (!line.word("to")) return line.expected("to");
    auto to = spot(line);
    if (auto* error = std::get_if<std::string>(&to)) return *error;
    pointer.to = std::get<Spot>(to);
  }
  return pointerEnd(line, pointer);
}

// The caller has already passed "in" and the application's name, so the line stands at publish or
// make.
Parsed behaviour(Line& line, const std::string& app) {
  using What = FormBehaviour::What;
  if (line.word("publish")) {
    // The chain stops at the first word that is missing, and the error then names what stands in
    // its place. "publish fields" alone reports the end of the line.
    if (!line.word("fields") || !line.word("only") || !line.word("when") || !line.word("asked")) {
      return line.expected("fields only when asked");
    }
    // Both forms share the words up to "asked". If the line ends here it is the plain form;
    // anything more must be "the enhanced way", so "loudly" is an error.
    if (line.done()) return FormBehaviour{.app = app, .what = What::publishWhenAsked};
    if (!line.word("the") || !line.word("enhanced") || !line.word("way")) return line.expected("the enhanced way");
    return finished(line, FormBehaviour{.app = app, .what = What::publishEnhanced});
  }
  if (!line.word("make")) return line.expected("publish or make");
  // These two forms concern the whole application and carry no field, so they are tried before a
  // field's name is required.
  if (line.word("reads")) {
    if (!line.word("time") || !line.word("out")) return line.expected("time out");
    return finished(line, FormBehaviour{.app = app, .what = What::readsTimeOut});
  }
  if (line.word("every")) {
    if (!line.word("answer") || !line.word("slow")) return line.expected("answer slow");
    auto delay = readDuration(line);
    if (auto* error = std::get_if<std::string>(&delay)) return *error;
    return finished(line, FormBehaviour{.app = app,
                                        .what = What::slowApp,
                                        .delay = std::get<std::chrono::milliseconds>(delay)});
  }
  // From here on the behaviour belongs to one field, whose name must be in quotes.
  const auto field = line.text();
  if (!field) return line.expected("a field's name in quotes, every answer slow or reads time out");
  if (line.word("slow")) {
    auto delay = readDuration(line);
    if (auto* error = std::get_if<std::string>(&delay)) return *error;
    return finished(line, FormBehaviour{.app = app,
                                        .what = What::slow,
                                        .field = *field,
                                        .delay = std::get<std::chrono::milliseconds>(delay)});
  }
  if (line.word("fail")) {
    if (!line.word("its") || !line.word("subrole")) return line.expected("its subrole");
    return finished(line, FormBehaviour{.app = app, .what = What::failSubrole, .field = *field});
  }
  if (line.word("strip")) {
    if (!line.word("a") || !line.word("trailing") || !line.word("newline")) return line.expected("a trailing newline");
    return finished(line, FormBehaviour{.app = app, .what = What::stripNewline, .field = *field});
  }
  return line.expected("slow, fail its subrole or strip a trailing newline");
}

}  // namespace

// Has three outcomes: an action, an error when the line is clearly one of these steps but goes
// wrong later, and nullopt when the verb's other uses belong to another reader. The verb is
// already taken on entry.
std::optional<Parsed> readDestinationStep(Line& line, std::string_view verb) {
  const std::size_t start = line.at;
  // Looks at fixed places, 0 for "in", 1 for the application and 2 for publish or make. Other
  // steps that begin with "in" are left alone.
  if (verb == "in" && line.t.size() > 2 && (isWord(line.t, 2, "publish") || isWord(line.t, 2, "make"))) {
    const std::string app = line.t[1].text;
    line.at = 2;
    return behaviour(line, app);
  }
  if (verb == "move" || verb == "close") {
    const auto app = possessive(line);
    // "close" has a second meaning, as in close "Health Check", so a missing 's only means that
    // the step is not this one. "move" has no such way out and reports an error.
    if (!app && verb == "close") {
      line.at = start;
      return std::nullopt;
    }
    if (!app) return line.expected("an application's name and 's, such as Shop's");
    if (!line.word("window")) return line.expected("window");
    if (verb == "close") return finished(line, CloseFormWindow{*app});
    // "by 2, 0" sets the flag and "to 200, 120" leaves it false; the same two numbers are read
    // either way.
    MoveFormWindow move{.app = *app, .by = line.word("by")};
    if (!move.by && !line.word("to")) return line.expected("by or to");
    const auto at = point(line);
    if (!at) return line.expected("two whole numbers, such as 200, 120");
    move.x = at->first;
    move.y = at->second;
    return finished(line, move);
  }
  if (verb == "choose") {
    const auto row = line.text();
    if (!row) return line.expected("a row's title in quotes");
    // In choose "Undo Fill" in the menu, the words "in" and "the" are taken first, so the error
    // names "menu".
    if (!line.word("in") || !line.word("the") || !line.word("More") || !line.word("menu")) {
      return line.expected("in the More menu");
    }
    return finished(line, ChooseInMore{*row});
  }
  if (verb == "drag" && line.word("from")) {
    // A drag between two texts is a capture's, read with the capture steps.
    if (isWord(line.t, line.at, "text")) {
      // Gives back the word "from", which the condition above took, so the capture steps find the
      // line as it was.
      --line.at;
      return std::nullopt;
    }
    return pointerStep(line, PointerOnScreen::Does::drag);
  }
  if (verb == "point") {
    if (!line.word("at")) return line.expected("at");
    return pointerStep(line, PointerOnScreen::Does::point);
  }
  if (verb == "click") {
    if (line.word("field")) {
      // Gives back the word "field", because spot looks for it itself.
      --line.at;
      return pointerStep(line, PointerOnScreen::Does::click);
    }
    if (line.word("at")) return pointerStep(line, PointerOnScreen::Does::click);
    // Only looks ahead and takes nothing until all four tokens fit, since click "Remove" on card 2
    // starts the same way but is another action. The size check comes first to keep the quoted
    // token's index in range.
    if (line.at + 3 < line.t.size() && line.t[line.at].quoted && isWord(line.t, line.at + 1, "on") &&
        isWord(line.t, line.at + 2, "the") && isWord(line.t, line.at + 3, "bar")) {
      const std::string button = line.t[line.at].text;
      // Passes the button's title and the words "on the bar", four tokens in all.
      line.at += 4;
      return finished(line, ClickOnBar{button});
    }
  }
  if (verb == "show" && line.word("marks")) return finished(line, ShowMarks{});
  if (verb == "switch" && line.word("VoiceOver")) {
    if (line.word("on")) return finished(line, SwitchVoiceOver{true});
    if (line.word("off")) return finished(line, SwitchVoiceOver{false});
    return line.expected("on or off");
  }
  // Hands the line back where it was received. "switch off the key tap" ends up here, for example,
  // and is still read as a step.
  line.at = start;
  return std::nullopt;
}

}  // namespace tavilune::app::scenario
