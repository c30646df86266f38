// A scenario: the steps a person takes on the simulated desktop, one per line
// of a small readable language, read into values.
//
//   launch Notes
//   launch Mail with fields "Name", "Email"
//   activate Notes
//   in Notes copy "Ada Lovelace"
//   in Mail focus "Name"
//   press ⌘V            (several chords may follow: press Tab ⌥⇧⌘F)
//   type "hello"
//   wait 300 ms          (or: wait 2 s)
//   expect field "Name" in Mail is "Ada Lovelace"   (without "in": the app in front)
//   expect clipboard is "Ada Lovelace"
//   show journal         (or: show fields)
//
// "#" starts a comment outside quotes; in quotes \" and \\ stand for " and \.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavilune::app::scenario {

struct Launch {
  std::string app;
  std::vector<std::string> fields{};
  friend bool operator==(const Launch&, const Launch&) = default;
};
struct Activate {
  std::string app;
  friend bool operator==(const Activate&, const Activate&) = default;
};
// The application comes to the front and the text is copied there.
struct Copy {
  std::string app;
  std::string text;
  friend bool operator==(const Copy&, const Copy&) = default;
};
struct Focus {
  std::string app;
  std::string field;
  friend bool operator==(const Focus&, const Focus&) = default;
};
// One key with the modifiers held for it (the platform's event flag bits).
struct Chord {
  uint64_t modifiers = 0;
  // A special key's name ("Tab", "↩", "F5", …) or the one character the key types.
  std::string key;
  friend bool operator==(const Chord&, const Chord&) = default;
};
struct Press {
  std::vector<Chord> chords;
  friend bool operator==(const Press&, const Press&) = default;
};
struct Type {
  std::string text;
  friend bool operator==(const Type&, const Type&) = default;
};
struct Wait {
  std::chrono::milliseconds duration{};
  friend bool operator==(const Wait&, const Wait&) = default;
};
struct ExpectField {
  // None: the application in front.
  std::optional<std::string> app;
  std::string field;
  std::string text;
  friend bool operator==(const ExpectField&, const ExpectField&) = default;
};
struct ExpectClipboard {
  std::string text;
  friend bool operator==(const ExpectClipboard&, const ExpectClipboard&) = default;
};
struct Show {
  enum What : uint8_t { journal, fields };
  What what = journal;
  friend bool operator==(const Show&, const Show&) = default;
};

using Action = std::variant<Launch, Activate, Copy, Focus, Press, Type, Wait, ExpectField,
                            ExpectClipboard, Show>;

struct Step {
  int line = 0;
  // The line as written, without its comment.
  std::string source;
  Action action;
  friend bool operator==(const Step&, const Step&) = default;
};

struct Scenario {
  std::vector<Step> steps;
};

struct ParseError {
  int line = 0;
  std::string message;
  friend bool operator==(const ParseError&, const ParseError&) = default;
};

// One line; none for a blank or comment-only line. `line` numbers the step.
std::variant<std::optional<Step>, ParseError> parseLine(std::string_view text, int line);
// Every line; the first line that cannot be read stops the reading.
std::variant<Scenario, ParseError> parseScenario(std::string_view text);

// The chord as written: modifier glyphs ⌃ ⌥ ⇧ ⌘ in that order, then the key.
std::string written(const Chord& chord);

}  // namespace tavilune::app::scenario
