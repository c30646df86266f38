// Chords in the words VoiceOver speaks.
#include <algorithm>

#include "paper/Model/chord.h"

namespace tavilune::paper {
namespace {

// The search resumes after the inserted text, so a replacement that contains `from` is not matched
// again. `from` must not be empty: an empty pattern is found at every position and the loop would
// not end.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  std::size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
}

}  // namespace

std::string Chord::spoken() const {
  return spoken(display());
}

std::string Chord::spoken(std::string_view display) {
  std::string words;
  const auto say = [&words](std::string_view word) {
    if (!words.empty()) words += ' ';
    words += word;
  };
  std::string_view rest = display;
  // Each pass strips one leading modifier and then rescans the table from its start, so modifiers
  // are spoken in the order displayed. The loop ends when a pass matches nothing, leaving the key
  // in `rest`.
  for (bool walking = true; walking && !rest.empty();) {
    walking = false;
    for (const Word& modifier : spokenModifiers) {
      if (rest.starts_with(modifier.shown)) {
        say(modifier.word);
        rest.remove_prefix(modifier.shown.size());
        walking = true;
        break;
      }
    }
  }
  if (!rest.empty()) {
    const auto known = std::find_if(spokenKeys.begin(), spokenKeys.end(),
                                    [rest](const Word& k) { return k.shown == rest; });
    say(known == spokenKeys.end() ? rest : known->word);
  }
  return words;
}

std::string Chord::spokenSentence(std::string_view sentence) {
  std::string text(sentence);
  // Longest chord first: if "⌘" were replaced earlier, "⌥⇧⌘F" would become "⌥⇧Command-F" and the
  // longer patterns could no longer match.
  replaceAll(text, "⌥⇧⌘", "Option-Shift-Command-");
  replaceAll(text, "⌥⌘", "Option-Command-");
  replaceAll(text, "⌘", "Command-");
  replaceAll(text, "↩", "Return");
  // "\r\n" is one line break; so is each of the others alone.
  for (std::string_view lineBreak : {"\r\n", "\n", "\r", "\u0085", "\u2028", "\u2029"}) {
    replaceAll(text, lineBreak, " ");
  }
  return text;
}

}  // namespace tavilune::paper
