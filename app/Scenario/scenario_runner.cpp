// Carrying out each step on the simulated desktop and reporting it.
#include "app/Scenario/scenario_runner.h"

#include <algorithm>
#include <limits>

#include "app/Scenario/scenario_copies.h"
#include "app/Scenario/scenario_shown_form.h"
#include "app/Scenario/scenario_tokens.h"
#include "base/overloaded.h"
#include "core/item/unicode_text.h"
#include "ui/visible_text.h"

namespace tavilune::app::scenario {
namespace {

using platform::sim::TextApps;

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
  const bool firstLaunch = std::holds_alternative<FirstLaunch>(step.action);
  const bool unseen = std::holds_alternative<UnseenWindows>(step.action);
  // How Tavilune starts is said before it starts, at the first other step.
  if ((firstLaunch || unseen) && !started_) {
    if (firstLaunch) application_.neverSawTheGuide();
    if (unseen) application_.withUnseenWindows();
    out_ << "line " << step.line << ": " << step.source << "\n";
    return true;
  }
  const bool late = (firstLaunch || unseen) && started_;
  // The Mac's version and its paste access, as first steps, hold before Tavilune launches.
  const bool beforeLaunch =
      std::holds_alternative<OnMacOS>(step.action) || std::holds_alternative<PasteAccess>(step.action);
  if (!beforeLaunch) startOnce();
  out_ << "line " << step.line << ": " << step.source << "\n";
  const Outcome outcome =
      late ? Outcome(Mismatch{firstLaunch ? "first launch as the first step" : "unseen windows before Tavilune starts",
                              "steps before it"})
           : act(step.action);
  settle();
  if (outcome) fail(step, outcome->expected, outcome->found);
  return !outcome;
}

ScenarioRunner::Outcome ScenarioRunner::act(const Action& action) {
  if (const auto expectation = expectationOf(action)) return check(*expectation);
  TextApps& apps = desktop_.textApps();
  const auto noApp = [](const std::string& app) {
    return Mismatch{"an application named " + quoted(app), "none"};
  };
  return std::visit(
      base::overloaded{
          [&](const Launch& s) -> Outcome {
            const bool plain = s.shows == Launch::Shows::fields && !s.dark;
            if (plain ? !apps.launch(s.app, s.fields) : !apps.launch(shownForm(s))) {
              return Mismatch{"no application named " + quoted(s.app), "one already running"};
            }
            return std::nullopt;
          },
          [&](const Activate& s) -> Outcome {
            if (!apps.activate(s.app)) return noApp(s.app);
            return std::nullopt;
          },
          [&](const Copy& s) { return copy(s); },
          [&](const Focus& s) -> Outcome {
            if (s.app == "Tavilune") return windows(action);
            if (!apps.app(s.app)) return noApp(s.app);
            if (!apps.focus(s.app, s.field)) {
              return Mismatch{"a field " + quoted(s.field) + " in " + s.app, "none"};
            }
            return std::nullopt;
          },
          [&](const Type& s) { return type(s.text); },
          [&](const Wait& s) -> Outcome {
            pass(std::chrono::duration_cast<platform::Nanoseconds>(s.duration));
            return std::nullopt;
          },
          [&](const WaitUntil& s) { return waitUntil(s); },
          [&](const Show& s) -> Outcome {
            if (s.what == Show::journal) {
              printJournal();
            } else {
              printFields();
            }
            return std::nullopt;
          },
          [&](const Press& s) { return press(s); },
          [&](const Hold& s) { return hold(s); },
          [&](const Release& s) { return release(s); },
          [&](const Repeat& s) { return repeat(s); },
          [&](const Permission& s) -> Outcome {
            if (s.which == Permission::accessibility) {
              desktop_.system().setAccessibility(s.granted);
            } else if (s.which == Permission::inputMonitoring) {
              desktop_.system().setInputMonitoring(s.granted);
            } else {
              desktop_.system().setScreenRecording(s.granted);
            }
            return std::nullopt;
          },
          [&](const ReleaseSecureInput&) -> Outcome {
            desktop_.system().releaseSecureInput();
            return std::nullopt;
          },
          [&](const AnswerScreenRecording& s) -> Outcome {
            if (!desktop_.system().answerScreenRecordingPrompt(s.allow)) {
              return Mismatch{"the Screen Recording prompt shown", "no prompt"};
            }
            return std::nullopt;
          },
          [&](const ClipboardWrites& s) -> Outcome {
            desktop_.pasteboards().general().failWrites(s.refused ? std::numeric_limits<int>::max()
                                                                  : 0);
            return std::nullopt;
          },
          [&](const WriteDuringPaste& s) -> Outcome {
            if (!apps.app(s.app)) return noApp(s.app);
            // Between the clear and the write of Tavilune's next paste.
            auto& general = desktop_.pasteboards().general();
            general.at(platform::sim::Moment::AfterClear,
                       [&general, text = s.text] { general.copyText(text); });
            return std::nullopt;
          },
          [&](const Exclude& s) -> Outcome {
            const auto app = apps.app(s.app);
            if (!app) return noApp(s.app);
            if (!application_.exclude(app->bundleID)) {
              return Mismatch{"an application that keeps settings", "none"};
            }
            return std::nullopt;
          },
          [&](const FirstLaunch&) -> Outcome { return std::nullopt; },
          [&](const UnseenWindows&) -> Outcome { return std::nullopt; },
          [&](const OnMacOS& s) -> Outcome {
            desktop_.system().setVersion({s.major, 0, 0});
            return std::nullopt;
          },
          [&](const PasteAccess& s) -> Outcome {
            desktop_.system().setPasteboardAccessBehaviour(s.behaviour);
            return std::nullopt;
          },
          [&](const ClickLine&) { return windows(action); },
          [&](const SaveScreenPicture& s) { return screenPicture(s); },
          [&](const auto&) { return tavilune(action); },
          [&](const OpenHealthCheck&) { return windows(action); },
          [&](const Click&) { return windows(action); },
          [&](const Close&) { return windows(action); },
          [&](const ExpectWindowShows&) { return windows(action); },
          [&](const HoldElsewhere&) { return windows(action); },
          [&](const SwitchOffTap&) { return windows(action); },
          [&](const SecureInputBy&) { return windows(action); },
          [&](const SavePicture&) { return windows(action); },
          [&](const OpenSettings&) { return windows(action); },
          [&](const PressIn&) { return windows(action); },
          [&](const ExpectWindowFrame&) { return windows(action); },
          [&](const DragCardOut&) { return drags(action); },
          [&](const DragIn&) { return drags(action); },
          // Over another application's window: Tavilune need not run.
          [&](const DragOver& s) { return dragOver(s); },
          [&](const WritingDirection& s) -> Outcome {
            desktop_.system().setWritesRightToLeft(s.rightToLeft);
            return std::nullopt;
          },
          [&](const Find& s) { return find(s); },
      },
      action);
}

ScenarioRunner::Outcome ScenarioRunner::copy(const Copy& s) {
  if (!desktop_.textApps().activate(s.app)) {
    return Mismatch{"an application named " + quoted(s.app), "none"};
  }
  const auto copyKey = keyTyping("c");
  if (!copyKey) return Mismatch{"a key that types \"c\"", "none on this layout"};
  // Copied files are there on the disk, as the person found them.
  for (const std::string& path : copiedPaths(s)) {
    using Kind = platform::FileStatus::Kind;
    const std::string folder = path.substr(0, path.rfind('/'));
    if (!folder.empty())
      desktop_.fileProbe().put(folder, {.status = {.kind = Kind::Folder, .device = 1}});
    desktop_.fileProbe().put(path, {.status = {.kind = Kind::Regular, .device = 1}});
  }
  // The data is on the pasteboard while ⌘C is down, as an editor writes it.
  auto& keys = desktop_.keyEvents();
  holdAlso(platform::EventFlags::command);
  keys.keyDown(copyKey->code, platform::EventFlags::command);
  desktop_.pasteboards().general().copy(offeredItems(s));
  keys.keyUp(copyKey->code, platform::EventFlags::command);
  holdAlso(0);
  return std::nullopt;
}

ScenarioRunner::Outcome ScenarioRunner::type(const std::string& text) {
  // Through the layout's keys where it has them, as text input where not.
  core::for_each_code_point(text, [&](char32_t, size_t at, size_t length) {
    const std::string character = text.substr(at, length);
    if (const auto key = keyTyping(character)) {
      press(*key);
    } else {
      desktop_.keyEvents().enterText(character);
      settle();
    }
    return true;
  });
  return std::nullopt;
}

// Tavilune's own life: its settings, quitting, launching again.
ScenarioRunner::Outcome ScenarioRunner::tavilune(const Action& action) {
  const bool running = application_.running();
  const Mismatch notRunning{"Tavilune running", "it does not run"};
  if (std::holds_alternative<Set>(action)) {
    const auto& s = std::get<Set>(action);
    if (!application_.set(s.key, s.values))
      return Mismatch{"an application that keeps settings", "none"};
    return std::nullopt;
  }
  if (const auto* click = std::get_if<ClickBar>(&action)) {
    if (!running) return notRunning;
    if (!application_.clickBar(click->outside)) return Mismatch{"the bar on the screen", "no bar shown"};
    settle();
    return std::nullopt;
  }
  if (std::holds_alternative<DismissBar>(action)) {
    if (!running) return notRunning;
    if (!application_.dismissBar()) return Mismatch{"the bar asking something", "no question"};
    settle();
    return std::nullopt;
  }
  if (std::holds_alternative<Quit>(action)) {
    if (!running) return notRunning;
    application_.quit();
    return std::nullopt;
  }
  if (std::holds_alternative<LaunchTavilune>(action)) {
    if (running) return Mismatch{"Tavilune not running", "it runs"};
    application_.start();
    return std::nullopt;
  }
  if (std::holds_alternative<SecondLaunch>(action)) {
    if (!running) return notRunning;
    if (!application_.launchSecond()) {
      return Mismatch{"the second launch to hand over and end", "it kept running"};
    }
    return std::nullopt;
  }
  if (auto outcome = pointerStep(action)) return *outcome;
  if (auto outcome = formsStep(action)) return *outcome;
  if (auto outcome = fitsStep(action)) return *outcome;
  if (auto outcome = destinationStep(action)) return *outcome;
  if (auto outcome = forwardStep(action)) return *outcome;
  return Mismatch{"a step this application answers", "none"};
}

void ScenarioRunner::finish() {
  if (finished_) return;
  startOnce();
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
       << "  expected: " << ui::visibleText(expected) << "\n"
       << "  found:    " << ui::visibleText(found) << "\n";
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
    for (const auto& [name, value] : event.fields) {
      out_ << "  " << name << "=" << ui::visibleText(value);
    }
    out_ << "\n";
    journalPrinted_ = event.seq + 1;
  }
}

void ScenarioRunner::printFields() {
  out_ << "fields:\n";
  for (const TextApps::App& app : desktop_.textApps().apps()) {
    for (const TextApps::Field& field : app.fields) {
      out_ << "  " << ui::visibleText(app.name) << " " << quoted(field.name) << ": " << quoted(field.text) << "\n";
    }
  }
}

}  // namespace tavilune::app::scenario
