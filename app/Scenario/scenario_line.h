// Reading the words of one scenario line, shared by the readers of its parts.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "app/Scenario/scenario.h"
#include "app/Scenario/scenario_tokens.h"

namespace tavilune::app::scenario {

bool isWord(const Tokens& tokens, std::size_t i, std::string_view word);

// A step read, or what was expected and found.
using Parsed = std::variant<Action, std::string>;

// The words of one line read left to right.
struct Line {
  const Tokens& t;
  std::size_t at = 0;

  bool done() const { return at >= t.size(); }
  bool word(std::string_view w) {
    if (!isWord(t, at, w)) return false;
    ++at;
    return true;
  }
  // The next quoted text, if the next token is one.
  std::optional<std::string> text() {
    if (done() || !t[at].quoted) return std::nullopt;
    return t[at++].text;
  }
  // The next word or quoted text, if any.
  std::optional<std::string> name() {
    if (done()) return std::nullopt;
    return t[at++].text;
  }
  std::string found() const {
    if (done()) return "the end of the line";
    return t[at].quoted ? "the text \"" + t[at].text + "\"" : "\"" + t[at].text + "\"";
  }
  std::string expected(std::string_view what) const { return expectedFound(what, found()); }
};

// A whole number up to 100,000,000 written as a word.
std::optional<int64_t> wholeNumber(const Token& token);
std::variant<std::chrono::milliseconds, std::string> readDuration(Line& line);
// The action, when nothing follows it on the line.
Parsed finished(Line& line, Action action);
// An expectation's words after "expect" (or "wait until"), leaving what follows.
std::variant<Expectation, std::string> readExpectation(Line& line);
// A copy's words after "in APP copy".
Parsed readCopy(Line& line, const std::string& app);
// The drags of copies into and out of the pile, after "drag"; none when the
// words are another drag step's, leaving the line where it was.
std::optional<Parsed> readDrag(Line& line);
// A picture of the screen's words after "save picture of", when they name one.
std::optional<Parsed> readScreenPicture(Line& line);
// The steps of the pointer, moving, displays and restarts and the spoken
// bar; none when the line is not one of them, the line left as it was.
std::optional<Parsed> readPointerStep(Line& line, std::string_view verb);
// The steps of the remembered-forms file; none for another line, the line
// left as it was.
std::optional<Parsed> readFormsStep(Line& line, std::string_view verb);
// The step that starts Paste What Fits; none for another line.
std::optional<Parsed> readFitsStep(Line& line, std::string_view verb);
// Destination Mode's steps: the form's behaviour and window, the More menu,
// the pointer over the screen, the bar's button, the marks and the screen
// reader; none for another line, the line left as it was.
std::optional<Parsed> readDestinationStep(Line& line, std::string_view verb);
// The steps of a spreadsheet and its cells, a Tab that stays in a field and
// the event monitors refused; none for another line, the line left as it was.
std::optional<Parsed> readForwardStep(Line& line, std::string_view verb);
// The steps of finding in the open pile; none for another verb.
std::optional<Parsed> readFindStep(Line& line, std::string_view verb);

}  // namespace tavilune::app::scenario
