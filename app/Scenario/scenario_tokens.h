// The words of one scenario line: white space is Unicode's White_Space, the
// same set the trimming of a line knows, so no invisible character becomes a
// word or part of one.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavilune::app::scenario {

struct Token {
  std::string text;
  bool quoted = false;
};

using Tokens = std::vector<Token>;

// Splits at white space and commas outside quotes and stops at a "#" outside
// quotes. A quoted text takes the escapes \n, \t, \\, \" and \u{1F600}. The
// error says what was expected and what was found.
std::variant<Tokens, std::string> tokenize(std::string_view line);

// The line without its comment and without white space at either end.
std::string withoutComment(std::string_view line);

// The text in double quotes, as the runner's messages name what they found:
// outside text, so as `ui::visibleText` gives it.
std::string quoted(const std::string& text);

// "expected …, found …": the one shape of a line's errors.
std::string expectedFound(std::string_view expected, std::string_view found);

}  // namespace tavilune::app::scenario
