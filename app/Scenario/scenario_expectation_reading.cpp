// Reading the expectations: what the person sees on the desktop and in
// Tavilune's Flow and journal.
#include "app/Scenario/scenario_line.h"

namespace tavilune::app::scenario {

// The first word picks the kind of expectation, and from there its branch gives either the
// expectation or an error. The end of the line is not checked here: tokens after the expectation
// stay unread for the caller, who has to deal with them or refuse them.
std::variant<Expectation, std::string> readExpectation(Line& line) {
  using Result = std::variant<Expectation, std::string>;
  if (line.word("field")) {
    const auto field = line.text();
    if (!field) return line.expected("a field's name in quotes");
    // Stays empty when the line names no application.
    std::optional<std::string> app;
    if (line.word("in")) {
      app = line.name();
      if (!app) return line.expected("an application's name");
    }
    // Without an application "in" was still possible at this point, so the error offers both
    // words.
    if (!line.word("is")) return line.expected(app ? "is" : "in or is");
    const auto text = line.text();
    if (!text) return line.expected("a text in quotes");
    return ExpectField{.app = app, .field = *field, .text = *text};
  }
  if (line.word("clipboard")) {
    if (!line.word("is")) return line.expected("is");
    const auto text = line.text();
    if (!text) return line.expected("a text in quotes");
    return ExpectClipboard{*text};
  }
  if (line.word("flow")) {
    if (!line.word("is")) return line.expected("is");
    if (line.word("on")) return ExpectFlow{true};
    if (line.word("off")) return ExpectFlow{false};
    return line.expected("on or off");
  }
  if (line.word("waiting")) {
    // Two forms share this word: waiting "a" "b" gives a count of 2 with the texts in order, while
    // waiting is 2 gives the count alone.
    std::vector<std::string> texts;
    while (auto text = line.text()) texts.push_back(*text);
    if (!texts.empty()) {
      // Members are initialised in the order written, so size() is read before the texts are moved
      // away. Swapping them would count an emptied vector.
      return ExpectWaiting{.count = static_cast<int64_t>(texts.size()), .texts = std::move(texts)};
    }
    if (!line.word("is")) return line.expected("is or texts in quotes");
    // Zero passes here, and this is the only form that can say it, since the quoted form needs at
    // least one text.
    const auto count = line.done() ? std::nullopt : wholeNumber(line.t[line.at]);
    if (!count) return line.expected("a number of copies");
    ++line.at;
    return ExpectWaiting{*count};
  }
  if (line.word("next")) {
    if (!line.word("is")) return line.expected("is");
    const auto text = line.text();
    if (!text) return line.expected("a text in quotes");
    return ExpectNext{*text};
  }
  if (line.word("journal")) {
    if (!line.word("has")) return line.expected("has");
    const auto event = line.text();
    if (!event) return line.expected("an event's name in quotes, such as \"paste.sent\"");
    ExpectJournal journal{.event = *event};
    // Fields run to the end of the line or to a bare "at", which is left for the caller. A quoted
    // "at" does not stop the loop and is refused below as a field.
    while (!line.done() && !isWord(line.t, line.at, "at")) {
      if (line.word("with")) {
        // name() takes quoted tokens too, so this form can carry a field name that has a space or
        // an equals sign in it.
        const auto name = line.name();
        if (!name) return line.expected("a field's name");
        const auto value = line.text();
        if (!value) return line.expected("the field's value in quotes");
        journal.fields.emplace_back(*name, *value);
        continue;
      }
      const Token& token = line.t[line.at];
      const std::size_t equals = token.text.find('=');
      // An equals sign in first position would leave the field without a name.
      if (token.quoted || equals == std::string::npos || equals == 0) {
        return line.expected("a field as name=value");
      }
      ++line.at;
      // Cut at the first equals sign: a=b=c gives the name a and the value b=c.
      std::string value = token.text.substr(equals + 1);
      // Nothing after the sign means that the value is the next token, which must be quoted. An
      // empty value is therefore written as an empty text in quotes.
      if (value.empty()) {
        const auto quoted = line.text();
        if (!quoted) return line.expected("a value after " + token.text);
        value = *quoted;
      }
      journal.fields.emplace_back(token.text.substr(0, equals), value);
    }
    return Result(journal);
  }
  // Words not listed below end in an error, so "bar at" has to be taken by readPointerStep, which
  // knows it, and not come here.
  if (line.word("bar")) {
    using W = ExpectBar::What;
    if (line.word("hidden")) return ExpectBar{.what = W::hidden};
    if (line.word("key")) {
      // The key's look is a bare word from this fixed list, unlike the quoted texts of the other
      // bar checks.
      for (const char* look : {"armed", "ready", "hollow", "pressed"}) {
        if (line.word(look)) return ExpectBar{.what = W::key, .text = look};
      }
      return line.expected("armed, ready, hollow or pressed");
    }
    for (const auto& [word, what] : {std::pair("shows", W::shows), std::pair("says", W::says),
                                     std::pair("count", W::count), std::pair("asks", W::asks)}) {
      // A word that does not match leaves the line unmoved, so the next pair is tried on the same
      // token.
      if (!line.word(word)) continue;
      const auto text = line.text();
      if (!text) return line.expected("a text in quotes");
      return ExpectBar{.what = what, .text = *text};
    }
    return line.expected("shows, says, count, key, hidden or asks");
  }
  if (line.word("pile")) {
    if (line.word("open")) return ExpectPile{true};
    if (line.word("closed")) return ExpectPile{false};
    return line.expected("open or closed");
  }
  if (line.word("front")) {
    if (!line.word("is")) return line.expected("is");
    const auto app = line.name();
    if (!app) return line.expected("an application's name");
    ExpectFront front{.app = *app};
    if (line.word("field")) {
      // Once "field" is written its name is required, so an empty front.field means that the line
      // asked about the application only.
      front.field = line.text();
      if (!front.field) return line.expected("a field's name in quotes");
    }
    return Result(front);
  }
  if (line.word("opened")) {
    const auto address = line.text();
    if (!address) return line.expected("an address in quotes");
    return ExpectOpened{*address};
  }
  if (line.word("alert")) {
    const auto message = line.text();
    if (!message) return line.expected("an alert's message in quotes");
    return ExpectAlert{*message};
  }
  if (line.word("preference")) {
    const auto key = line.text();
    if (!key) return line.expected("a preference's key in quotes");
    if (!line.word("is")) return line.expected("is");
    if (line.done()) return line.expected("a value");
    // The value may be bare or quoted and only its text is kept, so true and "true" read the same.
    const Token& value = line.t[line.at];
    ++line.at;
    return ExpectPreference{*key, value.text};
  }
  if (line.word("mark")) {
    if (!line.word("on")) return line.expected("on");
    const auto field = line.text();
    if (!field) return line.expected("a field's name in quotes");
    ExpectMark mark{.field = *field};
    // "says" changes what is compared; "is" leaves mark.what as ExpectMark starts it.
    if (line.word("says")) {
      mark.what = ExpectMark::What::says;
    } else if (!line.word("is")) {
      return line.expected("is or says");
    }
    const auto text = line.text();
    if (!text) return line.expected("a text in quotes");
    mark.text = *text;
    return mark;
  }
  if (line.word("no")) {
    // After "no" only "bar line" is accepted. "no remembered-forms file" would be an error here,
    // so it must reach readFormsStep instead.
    if (!line.word("bar") || !line.word("line")) return line.expected("bar line");
    return ExpectNoBarLine{};
  }
  return line.expected(
      "an expectation: field, clipboard, flow, waiting, next, journal, front, opened, alert, preference, bar, "
      "pile, mark or no bar line");
}

}  // namespace tavilune::app::scenario
