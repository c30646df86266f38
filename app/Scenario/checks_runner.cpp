// Expectations: what the person sees on the desktop and what Tavilune's Flow
// and journal say, checked now.
#include "app/Scenario/checks_runner.h"

#include <algorithm>
#include <variant>

#include "app/Scenario/scenario_tokens.h"
#include "base/overloaded.h"

namespace tavilune::app::scenario {
namespace {

// The singular is for exactly 1: "1 copy waiting", but "0 copies waiting".
std::string copies(int64_t count) {
  return std::to_string(count) + (count == 1 ? " copy" : " copies") + " waiting";
}

// The kind in quotes, then each field as name=value, in the way a journal expectation is written,
// so the two sides of a mismatch can be compared by eye.
std::string written(const kit::Journal::Event& event) {
  std::string text = quoted(event.kind);
  for (const auto& [name, value] : event.fields) text += " " + name + "=" + value;
  return text;
}

// Texts in quotes, separated by commas; "none" for no text.
std::string quotedList(const std::vector<std::string>& texts) {
  // Without this an empty list would print as nothing, and the mismatch would not say what was
  // found.
  if (texts.empty()) return "none";
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "" : ", ") + quoted(text);
  return joined;
}

}  // namespace

ChecksRunner::ChecksRunner(const RunnerNeeds& needs) : StepRunnerBase(needs) {}

// Turns a stored preference into the text an expectation is compared with. A missing key reads
// "absent", a whole number 1 reads "1" and not "true", and a double has six decimals, so 0.5 must
// be expected as "0.500000".
std::string ChecksRunner::preferenceText(const std::string& key) const {
  const auto stored = desktop_.defaults().object(key);
  if (!stored) return "absent";
  return std::visit(base::overloaded{[](bool on) { return std::string(on ? "true" : "false"); },
                                     [](int64_t number) { return std::to_string(number); },
                                     [](double number) { return std::to_string(number); },
                                     [](const std::string& text) { return text; },
                                     [](const auto&) { return std::string("a value that is no text"); }},
                    stored->value);
}

// Answers nullopt when the expectation holds, otherwise a Mismatch of what was expected and what
// was found. The Flow is read once, before the kind of expectation is known, and is empty when
// Tavilune does not run, so the branches that use it test that first.
Outcome ChecksRunner::check(const Expectation& expectation) {
  const auto flow = application_.flow();
  return std::visit(base::overloaded{
                        [&](const ExpectField& s) { return checkField(s); },
                        [&](const ExpectClipboard& s) -> Outcome {
                          const std::string text = clipboardText();
                          if (text != s.text) return Mismatch{quoted(s.text), quoted(text)};
                          return std::nullopt;
                        },
                        [&](const ExpectFlow& s) -> Outcome {
                          const auto state = [](bool on) {
                            return std::string(on ? "the Flow on" : "the Flow off");
                          };
                          if (!flow) return Mismatch{state(s.on), "Tavilune not running"};
                          if (flow->on != s.on) return Mismatch{state(s.on), state(flow->on)};
                          return std::nullopt;
                        },
                        [&](const ExpectWaiting& s) -> Outcome {
                          if (!flow) return Mismatch{copies(s.count), "Tavilune not running"};
                          // Given texts must equal the whole waiting list, in the same order, and
                          // the count is then not looked at. The count is compared when no texts
                          // were given.
                          if (s.texts) {
                            if (flow->waitingTexts == *s.texts) return std::nullopt;
                            return Mismatch{quotedList(*s.texts), quotedList(flow->waitingTexts)};
                          }
                          if (flow->waiting != s.count)
                            return Mismatch{copies(s.count), copies(flow->waiting)};
                          return std::nullopt;
                        },
                        [&](const ExpectNext& s) -> Outcome {
                          if (!flow) return Mismatch{quoted(s.text), "Tavilune not running"};
                          // An empty Flow is told apart from a wrong next copy, so the message
                          // shows which of the two happened.
                          if (!flow->next) return Mismatch{quoted(s.text), "no copy waiting"};
                          if (*flow->next != s.text)
                            return Mismatch{quoted(s.text), quoted(*flow->next)};
                          return std::nullopt;
                        },
                        [&](const ExpectJournal& s) { return checkJournal(s); },
                        [&](const ExpectFront& s) { return checkFront(s); },
                        [&](const ExpectOpened& s) -> Outcome {
                          const auto opened = desktop_.workspace().opened();
                          // An address opened at any earlier time counts. The last in the list is
                          // used just for the message.
                          if (std::find(opened.begin(), opened.end(), s.address) != opened.end()) return std::nullopt;
                          return Mismatch{quoted(s.address), opened.empty() ? "nothing opened" : quoted(opened.back())};
                        },
                        [&](const ExpectAlert& s) -> Outcome {
                          const platform::Alert* last = nullptr;
                          for (const auto& each : desktop_.dialogs().shown()) {
                            const auto* alert = std::get_if<platform::Alert>(&each.what);
                            // Other dialogs are passed over, so the message names the last alert
                            // even when another kind of dialog followed it.
                            if (!alert) continue;
                            if (alert->message == s.message) return std::nullopt;
                            last = alert;
                          }
                          return Mismatch{"an alert " + quoted(s.message),
                                          last ? quoted(last->message) : "none shown"};
                        },
                        [&](const ExpectPreference& s) -> Outcome {
                          const std::string found = preferenceText(s.key);
                          // Compared as text, so the expected value must be spelled as
                          // preferenceText spells it.
                          if (found != s.value) return Mismatch{s.value, found};
                          return std::nullopt;
                        },
                        [&](const ExpectBar& s) { return checkBar(s); },
                        [&](const ExpectPile& s) -> Outcome {
                          const auto state = [](bool open) {
                            return std::string(open ? "the pile open" : "the pile closed");
                          };
                          const auto bar = application_.bar();
                          if (!bar) return Mismatch{state(s.open), "Tavilune not running"};
                          if (bar->pileOpen != s.open) return Mismatch{state(s.open), state(bar->pileOpen)};
                          return std::nullopt;
                        },
                        // Those on Tavilune's windows, the bar's place, the screen reader, the
                        // remembered forms and the marks are their own runners'.
                        [](const auto&) -> Outcome { return Mismatch{"an expectation on the desktop or the Flow", "another"}; },
                    },
                    expectation);
}

std::string ChecksRunner::clipboardText() {
  const auto bytes = desktop_.pasteboards().general().data(0, "public.utf8-plain-text");
  // No item or no plain text reads as an empty text, so expecting "" holds for an empty clipboard
  // as well.
  if (!bytes || !*bytes) return "";
  return std::string((*bytes)->begin(), (*bytes)->end());
}

// Looks in the named application, or in the front one when none is named. With neither, `app`
// stays empty and the mismatch says "front" in its place.
Outcome ChecksRunner::checkField(const ExpectField& s) {
  std::string app;
  if (s.app) {
    app = *s.app;
  } else if (const auto front = desktop_.workspace().frontmostApplication(); front && front->name) {
    app = *front->name;
  }
  const auto text = desktop_.textApps().text(app, s.field);
  if (!text) {
    return Mismatch{"a field " + quoted(s.field) + " in " + (app.empty() ? "front" : app), "none"};
  }
  // The comparison uses the field's real text, so a password can be checked by its characters
  // although the mismatch shows it masked.
  if (*text == s.text) return std::nullopt;
  // What was found is printed as the screen shows it: a password as dots.
  std::string shown = *text;
  if (const auto running = desktop_.textApps().app(app)) {
    for (const platform::sim::TextApps::Field& field : running->fields) {
      if (field.name == s.field) shown = field.shown();
    }
  }
  const std::string& found = shown;
  return Mismatch{quoted(s.text), quoted(found)};
}

// Looks through the journal's tail for one event of this kind that has all the fields asked for.
// Fields that were not asked for do not matter: kept=2 matches an event with kept=2 way=text.
Outcome ChecksRunner::checkJournal(const ExpectJournal& s) {
  std::optional<kit::Journal::Event> last;
  for (const auto& event : application_.journal().tail(kit::Journal::sharedCapacity)) {
    if (event.kind != s.event) continue;
    // With no fields asked for this is true at once, so the kind alone is enough.
    const bool matches = std::all_of(s.fields.begin(), s.fields.end(), [&](const auto& field) {
      const auto found = event.fields.find(field.first);
      return found != event.fields.end() && found->second == field.second;
    });
    if (matches) return std::nullopt;
    // An event of the right kind with other values is kept for the message, which then shows how
    // the fields differ instead of saying "none".
    last = event;
  }
  std::string expected = quoted(s.event);
  for (const auto& [name, value] : s.fields) expected += " " + name + "=" + value;
  return Mismatch{"an event " + expected, last ? "the last such: " + written(*last) : "none"};
}

// Rules out a bar that cannot be read before comparing: first Tavilune not running, then the
// hidden case, then a bar that is not shown. A hidden bar therefore fails a text expectation even
// if its last text would match.
Outcome ChecksRunner::checkBar(const ExpectBar& s) {
  using W = ExpectBar::What;
  const auto bar = application_.bar();
  // Built once, ahead of the checks, because each mismatch below starts with it. The default
  // covers the primary text, the reason and the count, which are given as the quoted text alone.
  const auto expected = [&]() -> std::string {
    switch (s.what) {
      case W::hidden: return "the bar hidden";
      case W::key: return "the key cap " + s.text;
      case W::asks: return "the bar asking " + quoted(s.text);
      default: return quoted(s.text);
    }
  }();
  if (!bar) return Mismatch{expected, "Tavilune not running"};
  // Settled before the next check, which would otherwise fail the very state that is expected
  // here.
  if (s.what == W::hidden) {
    if (bar->shown) return Mismatch{expected, "the bar shown, saying " + quoted(bar->primary)};
    return std::nullopt;
  }
  if (!bar->shown) return Mismatch{expected, "the bar hidden"};
  const auto compare = [&](const std::string& found) -> Outcome {
    if (found != s.text) return Mismatch{expected, quoted(found)};
    return std::nullopt;
  };
  switch (s.what) {
    case W::shows: return compare(bar->primary);
    case W::says: return compare(bar->reason);
    case W::count: return compare(bar->count);
    case W::key:
      // A missing key cap differs from any text, even an empty one, so it is reported as "no key
      // cap".
      if (bar->key != s.text) return Mismatch{expected, bar->key ? "the key cap " + *bar->key : "no key cap"};
      return std::nullopt;
    case W::asks:
      // Without a question the message gives the bar's primary text, so the reader sees what stood
      // there instead.
      if (!bar->asks) return Mismatch{expected, "no question, saying " + quoted(bar->primary)};
      if (*bar->asks != s.text) return Mismatch{expected, "the bar asking " + quoted(*bar->asks)};
      return std::nullopt;
    // Already answered above; the case is here so that the switch names each value.
    case W::hidden: break;
  }
  return std::nullopt;
}

// The application is compared first and the field after it, so a wrong application is reported as
// such and its fields are not searched.
Outcome ChecksRunner::checkFront(const ExpectFront& s) {
  const auto front = desktop_.workspace().frontmostApplication();
  const std::string name = front && front->name ? *front->name : "";
  std::string expected = s.app + (s.field ? " with " + quoted(*s.field) + " focused" : "");
  if (name != s.app) return Mismatch{expected, name.empty() ? "no application" : name};
  if (!s.field) return std::nullopt;
  const auto app = desktop_.textApps().app(name);
  // `focused` is an index into the application's fields and is read only when the application was
  // found and has a focus. Otherwise the name stays empty and is reported as "no field focused".
  const std::string focused = app && app->focused ? app->fields[*app->focused].name : std::string();
  if (focused != *s.field) {
    return Mismatch{expected, focused.empty() ? "no field focused" : quoted(focused) + " focused"};
  }
  return std::nullopt;
}

}  // namespace tavilune::app::scenario
