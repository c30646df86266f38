// Reading scenario lines into steps, with the line named in every error.
#include "app/Scenario/scenario.h"

#include <array>
#include <cctype>
#include <utility>

#include "app/Services/global_shortcut_manager.h"
#include "core/item/unicode_text.h"
#include "platform/events.h"

namespace tavilune::app::scenario {
namespace {

struct Token {
  std::string text;
  bool quoted = false;
};

using Tokens = std::vector<Token>;

// Splits at spaces and commas outside quotes; stops at a comment.
std::variant<Tokens, std::string> tokenize(std::string_view line) {
  Tokens tokens;
  std::size_t at = 0;
  while (at < line.size()) {
    const char c = line[at];
    if (c == ' ' || c == '\t' || c == ',' || c == '\r') {
      ++at;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      std::string text;
      ++at;
      bool closed = false;
      while (at < line.size()) {
        char d = line[at++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\' && at < line.size() && (line[at] == '"' || line[at] == '\\')) d = line[at++];
        text += d;
      }
      if (!closed) return std::string("a text in quotes is not closed");
      tokens.push_back(Token{.text = std::move(text), .quoted = true});
    } else {
      const std::size_t end = line.find_first_of(" \t,#\"\r", at);
      tokens.push_back(Token{.text = std::string(line.substr(at, end - at)), .quoted = false});
      at = end == std::string_view::npos ? line.size() : end;
    }
  }
  return tokens;
}

bool isWord(const Tokens& tokens, std::size_t i, std::string_view word) {
  return i < tokens.size() && !tokens[i].quoted && tokens[i].text == word;
}

constexpr std::array<std::pair<std::string_view, uint64_t>, 4> modifierGlyphs = {{
    {"⌃", platform::EventFlags::control},
    {"⌥", platform::EventFlags::option},
    {"⇧", platform::EventFlags::shift},
    {"⌘", platform::EventFlags::command},
}};

constexpr std::array<std::pair<std::string_view, std::string_view>, 9> keyWords = {{
    {"Tab", "⇥"},
    {"Return", "↩"},
    {"Escape", "⎋"},
    {"Delete", "⌫"},
    {"Left", "←"},
    {"Right", "→"},
    {"Up", "↑"},
    {"Down", "↓"},
    {"Space", "Space"},
}};

bool isSpecialKey(std::string_view name) {
  for (int64_t code = 0; code <= 127; ++code) {
    if (GlobalShortcutManager::specialKeyName(code) == name) return true;
  }
  return false;
}

std::variant<Chord, std::string> parseChord(std::string_view text) {
  Chord chord;
  bool more = true;
  while (more) {
    more = false;
    for (const auto& [glyph, flag] : modifierGlyphs) {
      if (text.starts_with(glyph)) {
        chord.modifiers |= flag;
        text.remove_prefix(glyph.size());
        more = true;
      }
    }
  }
  if (text.empty()) return std::string("a chord needs a key after its modifiers");
  for (const auto& [word, name] : keyWords) {
    if (text == word) {
      chord.key = std::string(name);
      return chord;
    }
  }
  if (isSpecialKey(text)) {
    chord.key = std::string(text);
    return chord;
  }
  if (core::count_characters(text) == 1) {
    chord.key =
        text.size() == 1
            ? std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(text[0]))))
            : std::string(text);
    return chord;
  }
  return "unknown key \"" + std::string(text) + "\"";
}

std::variant<Action, std::string> parseWait(const Tokens& t) {
  if (t.size() != 3 || t[1].quoted) return std::string("write a wait as: wait 300 ms");
  int64_t amount = 0;
  for (char c : t[1].text) {
    if (!std::isdigit(static_cast<unsigned char>(c)) || amount > 100'000'000) {
      return "\"" + t[1].text + "\" is not a number of milliseconds or seconds";
    }
    amount = amount * 10 + (c - '0');
  }
  if (t[1].text.empty()) return std::string("write a wait as: wait 300 ms");
  if (isWord(t, 2, "ms")) return Wait{std::chrono::milliseconds(amount)};
  if (isWord(t, 2, "s")) return Wait{std::chrono::seconds(amount)};
  return "unknown unit \"" + t[2].text + "\": use ms or s";
}

std::variant<Action, std::string> parseExpect(const Tokens& t) {
  if (isWord(t, 1, "clipboard") && isWord(t, 2, "is") && t.size() == 4 && t[3].quoted) {
    return ExpectClipboard{t[3].text};
  }
  if (isWord(t, 1, "field") && t.size() >= 5 && t[2].quoted) {
    if (isWord(t, 3, "is") && t.size() == 5 && t[4].quoted) {
      return ExpectField{.app = std::nullopt, .field = t[2].text, .text = t[4].text};
    }
    if (isWord(t, 3, "in") && t.size() == 7 && isWord(t, 5, "is") && t[6].quoted) {
      return ExpectField{.app = t[4].text, .field = t[2].text, .text = t[6].text};
    }
  }
  return std::string(
      "write an expectation as: expect field \"Name\" [in App] is \"text\", or: expect "
      "clipboard is \"text\"");
}

std::variant<Action, std::string> parseAction(const Tokens& t) {
  const std::string& verb = t[0].text;
  if (t[0].quoted) return "a step begins with a word, not \"" + verb + "\"";
  if (verb == "launch") {
    if (t.size() < 2) return std::string("launch needs an application's name");
    Launch launch{.app = t[1].text};
    if (t.size() == 2) return launch;
    if (!isWord(t, 2, "with") || !isWord(t, 3, "fields") || t.size() < 5) {
      return std::string("write a launch as: launch Mail with fields \"Name\", \"Email\"");
    }
    for (std::size_t i = 4; i < t.size(); ++i) {
      if (!t[i].quoted) return "field names go in quotes: \"" + t[i].text + "\"";
      launch.fields.push_back(t[i].text);
    }
    return launch;
  }
  if (verb == "activate") {
    if (t.size() != 2) return std::string("write it as: activate Notes");
    return Activate{t[1].text};
  }
  if (verb == "in") {
    if (t.size() == 4 && isWord(t, 2, "copy") && t[3].quoted) return Copy{t[1].text, t[3].text};
    if (t.size() == 4 && isWord(t, 2, "focus") && t[3].quoted) return Focus{t[1].text, t[3].text};
    return std::string("write it as: in Notes copy \"text\", or: in Mail focus \"Name\"");
  }
  if (verb == "press") {
    if (t.size() < 2) return std::string("press needs a key, such as ⌘V or Tab");
    Press press;
    for (std::size_t i = 1; i < t.size(); ++i) {
      auto chord = parseChord(t[i].text);
      if (auto* error = std::get_if<std::string>(&chord)) return *error;
      press.chords.push_back(std::get<Chord>(chord));
    }
    return press;
  }
  if (verb == "type") {
    if (t.size() != 2 || !t[1].quoted) return std::string("write it as: type \"text\"");
    return Type{t[1].text};
  }
  if (verb == "wait") return parseWait(t);
  if (verb == "expect") return parseExpect(t);
  if (verb == "show") {
    if (isWord(t, 1, "journal") && t.size() == 2) return Show{Show::journal};
    if (isWord(t, 1, "fields") && t.size() == 2) return Show{Show::fields};
    return std::string("write it as: show journal, or: show fields");
  }
  return "unknown step \"" + verb + "\"";
}

std::string withoutComment(std::string_view text) {
  bool quoted = false;
  std::size_t end = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && quoted) {
      ++i;
    } else if (text[i] == '"') {
      quoted = !quoted;
    } else if (text[i] == '#' && !quoted) {
      end = i;
      break;
    }
  }
  return std::string(core::trim_white_space(text.substr(0, end)));
}

}  // namespace

std::variant<std::optional<Step>, ParseError> parseLine(std::string_view text, int line) {
  auto tokens = tokenize(text);
  if (auto* error = std::get_if<std::string>(&tokens)) return ParseError{line, *error};
  const Tokens& t = std::get<Tokens>(tokens);
  if (t.empty()) return std::optional<Step>{};
  auto action = parseAction(t);
  if (auto* error = std::get_if<std::string>(&action)) return ParseError{line, *error};
  return std::optional<Step>(
      Step{.line = line, .source = withoutComment(text), .action = std::get<Action>(action)});
}

std::variant<Scenario, ParseError> parseScenario(std::string_view text) {
  Scenario scenario;
  int line = 0;
  while (!text.empty() || line == 0) {
    ++line;
    const std::size_t end = text.find('\n');
    const std::string_view current = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    auto step = parseLine(current, line);
    if (auto* error = std::get_if<ParseError>(&step)) return *error;
    if (auto& parsed = std::get<std::optional<Step>>(step)) scenario.steps.push_back(*parsed);
    if (text.empty()) break;
  }
  return scenario;
}

std::string written(const Chord& chord) {
  std::string text;
  for (const auto& [glyph, flag] : modifierGlyphs) {
    if (chord.modifiers & flag) text += glyph;
  }
  if (chord.key.size() == 1) {
    return text + static_cast<char>(std::toupper(static_cast<unsigned char>(chord.key[0])));
  }
  return text + chord.key;
}

}  // namespace tavilune::app::scenario
