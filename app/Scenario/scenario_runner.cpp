// Carrying out each step on the simulated desktop and reporting it.
#include "app/Scenario/scenario_runner.h"

#include "app/Services/global_shortcut_manager.h"
#include "base/overloaded.h"
#include "core/item/unicode_text.h"

namespace tavilune::app::scenario {
namespace {

using platform::sim::TextApps;

std::string quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// Keys 0 to 127 cover every key code of the keyboard.
constexpr int64_t lastKeyCode = 127;

}  // namespace

ScenarioRunner::ScenarioRunner(platform::sim::Desktop& desktop, ScenarioApplication& application,
                               std::ostream& out)
    : desktop_(desktop), application_(application), out_(out) {}

int ScenarioRunner::run(const Scenario& scenario) {
  bool passed = true;
  for (const Step& step : scenario.steps) {
    if (!perform(step)) {
      passed = false;
      break;
    }
  }
  finish();
  return passed ? 0 : 1;
}

void ScenarioRunner::startOnce() {
  if (started_) return;
  started_ = true;
  application_.start();
  settle();
}

bool ScenarioRunner::perform(const Step& step) {
  startOnce();
  out_ << "line " << step.line << ": " << step.source << "\n";
  TextApps& apps = desktop_.textApps();
  const auto noApp = [&](const std::string& app) {
    fail(step, "an application named " + quoted(app), "none");
    return false;
  };
  const bool done = std::visit(
      base::overloaded{
          [&](const Launch& s) {
            if (!apps.launch(s.app, s.fields)) {
              fail(step, "no application named " + quoted(s.app), "one already running");
              return false;
            }
            return true;
          },
          [&](const Activate& s) { return apps.activate(s.app) || noApp(s.app); },
          [&](const Copy& s) {
            if (!apps.activate(s.app)) return noApp(s.app);
            const auto copyKey = keyTyping("c");
            if (!copyKey) {
              fail(step, "a key that types \"c\"", "none on this layout");
              return false;
            }
            // The text is on the pasteboard while ⌘C is down, as an editor writes it.
            auto& keys = desktop_.keyEvents();
            keys.hold(platform::EventFlags::command);
            keys.keyDown(copyKey->code, platform::EventFlags::command);
            desktop_.pasteboards().general().copyText(s.text);
            keys.keyUp(copyKey->code, platform::EventFlags::command);
            keys.hold(0);
            return true;
          },
          [&](const Focus& s) {
            if (!apps.app(s.app)) return noApp(s.app);
            if (!apps.focus(s.app, s.field)) {
              fail(step, "a field " + quoted(s.field) + " in " + s.app, "none");
              return false;
            }
            return true;
          },
          [&](const Press& s) {
            for (const Chord& chord : s.chords) {
              const auto key = keyFor(chord);
              if (!key) {
                fail(step, "a key for " + written(chord), "none on this layout");
                return false;
              }
              press(*key);
            }
            return true;
          },
          [&](const Type& s) {
            bool typed = true;
            core::for_each_code_point(s.text, [&](char32_t, size_t at, size_t length) {
              const std::string character = s.text.substr(at, length);
              const auto key = keyTyping(character);
              if (!key) {
                fail(step, "a key that types " + quoted(character), "none on this layout");
                typed = false;
                return false;
              }
              press(*key);
              return true;
            });
            return typed;
          },
          [&](const Wait& s) {
            pass(std::chrono::duration_cast<platform::Nanoseconds>(s.duration));
            return true;
          },
          [&](const ExpectField& s) {
            std::string app;
            if (s.app) {
              app = *s.app;
            } else if (const auto front = desktop_.workspace().frontmostApplication();
                       front && front->name) {
              app = *front->name;
            }
            const auto text = apps.text(app, s.field);
            if (!text) {
              fail(step, "a field " + quoted(s.field) + " in " + (app.empty() ? "front" : app),
                   "none");
              return false;
            }
            if (*text != s.text) {
              fail(step, quoted(s.text), quoted(*text));
              return false;
            }
            return true;
          },
          [&](const ExpectClipboard& s) {
            const std::string text = clipboardText();
            if (text != s.text) {
              fail(step, quoted(s.text), quoted(text));
              return false;
            }
            return true;
          },
          [&](const Show& s) {
            if (s.what == Show::journal) {
              printJournal();
            } else {
              printFields();
            }
            return true;
          },
      },
      step.action);
  settle();
  return done;
}

void ScenarioRunner::finish() {
  if (finished_) return;
  finished_ = true;
  if (started_) {
    application_.quit();
    settle();
  }
  printJournal();
  printFields();
}

void ScenarioRunner::fail(const Step& step, const std::string& expected, const std::string& found) {
  out_ << "FAILED line " << step.line << ": " << step.source << "\n"
       << "  expected: " << expected << "\n"
       << "  found:    " << found << "\n";
}

std::optional<ScenarioRunner::Key> ScenarioRunner::keyFor(const Chord& chord) const {
  if (chord.key.size() > 1) {
    for (int64_t code = 0; code <= lastKeyCode; ++code) {
      if (GlobalShortcutManager::specialKeyName(code) == chord.key) {
        return Key{code, chord.modifiers};
      }
    }
  }
  auto key = keyTyping(chord.key);
  if (key) key->modifiers |= chord.modifiers;
  return key;
}

std::optional<ScenarioRunner::Key> ScenarioRunner::keyTyping(const std::string& character) const {
  for (const auto& [state, flags] :
       {std::pair{uint32_t{0}, uint64_t{0}},
        std::pair{platform::ModifierKeyState::shift, platform::EventFlags::shift}}) {
    for (int64_t code = 0; code <= lastKeyCode; ++code) {
      uint32_t dead = 0;
      const auto typed =
          desktop_.keyboardLayout().translate(static_cast<uint16_t>(code), state, dead);
      if (typed && typed->status == 0 && typed->text == character) return Key{code, flags};
    }
  }
  return std::nullopt;
}

void ScenarioRunner::press(Key key) {
  auto& keys = desktop_.keyEvents();
  if (key.modifiers != 0) keys.hold(key.modifiers);
  keys.press(key.code, key.modifiers);
  if (key.modifiers != 0) keys.hold(0);
  settle();
}

void ScenarioRunner::settle() {
  auto& keys = desktop_.keyEvents();
  if (desktop_.mode() == platform::sim::Desktop::Mode::Stepped) {
    keys.waitUntil([&] { return keys.inFlight() == 0; }, [&] { desktop_.runUntilIdle(); });
    desktop_.runUntilIdle();
    return;
  }
  // Keys travel on other threads; a short beat makes the live loop look again.
  auto beat = desktop_.executor().main().startRepeatingTimer(std::chrono::milliseconds(5), [] {});
  desktop_.run([&] { return keys.inFlight() == 0; });
}

void ScenarioRunner::pass(platform::Nanoseconds duration) {
  if (desktop_.mode() == platform::sim::Desktop::Mode::Stepped) {
    desktop_.advance(duration);
    return;
  }
  const auto until = desktop_.clock().uptime() + duration;
  auto wake = desktop_.executor().main().startTimer(duration, [] {});
  desktop_.run([&] { return desktop_.clock().uptime() >= until; });
}

std::string ScenarioRunner::clipboardText() {
  const auto bytes = desktop_.pasteboards().general().data(0, "public.utf8-plain-text");
  if (!bytes || !*bytes) return "";
  return std::string((*bytes)->begin(), (*bytes)->end());
}

void ScenarioRunner::printJournal() {
  out_ << "journal:\n";
  for (const auto& event : application_.journal().tail(kit::Journal::sharedCapacity)) {
    if (event.seq < journalPrinted_) continue;
    out_ << "  " << event.ms << " ms  " << event.kind;
    for (const auto& [name, value] : event.fields) out_ << "  " << name << "=" << value;
    out_ << "\n";
    journalPrinted_ = event.seq + 1;
  }
}

void ScenarioRunner::printFields() {
  out_ << "fields:\n";
  for (const TextApps::App& app : desktop_.textApps().apps()) {
    for (const TextApps::Field& field : app.fields) {
      out_ << "  " << app.name << " " << quoted(field.name) << ": " << quoted(field.text) << "\n";
    }
  }
}

}  // namespace tavilune::app::scenario
