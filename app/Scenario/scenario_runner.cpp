// Running a scenario: each step handed to the runner of its family.
#include "app/Scenario/scenario_runner.h"

#include "base/overloaded.h"

namespace tavilune::app::scenario {

// Runs a scenario by passing each step through perform, which starts the application when needed,
// prints the step, hands it to act and reports a mismatch. act sends expectations to check and the
// other actions to the runner of their family; an empty Outcome means the step passed. The family
// runners are built from needs_, which takes pace_, and some also take keys_ or pointer_, so those
// members must be declared before them. Two flags keep the launch and the closing output to one
// time each.
ScenarioRunner::ScenarioRunner(platform::sim::Desktop& desktop, ScenarioApplication& application,
                               std::ostream& out, std::filesystem::path pictures)
    : application_(application),
      pace_(desktop),
      report_(out, desktop, application),
      needs_{.desktop = desktop, .application = application, .out = out, .pace = pace_, .pictures = std::move(pictures)},
      keys_(needs_),
      checks_(needs_),
      desktopSteps_(needs_),
      windows_(needs_, keys_),
      screen_(needs_),
      drags_(needs_),
      pointer_(needs_),
      destination_(needs_, pointer_),
      forms_(needs_),
      forward_(needs_),
      tavilune_(needs_, keys_) {}

int ScenarioRunner::run(const Scenario& scenario) {
  bool passed = true;
  for (const Step& step : scenario.steps) {
    if (!perform(step)) {
      passed = false;
      break;
    }
  }
  // Runs after a failed step too, so a failing scenario still quits the application and prints the
  // journal and the fields that help explain it.
  finish();
  return passed ? 0 : 1;
}

void ScenarioRunner::startOnce() {
  // The steps call this freely; only the first call launches, and the settling after it lets the
  // launch finish its work before a step looks at the desktop.
  if (started_) return;
  started_ = true;
  application_.start();
  pace_.settle();
}

bool ScenarioRunner::perform(const Step& step) {
  const bool firstLaunch = std::holds_alternative<FirstLaunch>(step.action);
  const bool unseen = std::holds_alternative<UnseenWindows>(step.action);
  // How Tavilune starts is said before it starts, at the first other step.
  if ((firstLaunch || unseen) && !started_) {
    // These calls set how the launch will go, so they must come before start(). Returning here
    // leaves started_ false, which lets both kinds of step stand one after the other at the top of
    // a scenario.
    if (firstLaunch) application_.neverSawTheGuide();
    if (unseen) application_.withUnseenWindows();
    report_.step(step);
    return true;
  }
  // The same step after the launch can no longer change it, so it is turned into a mismatch below
  // and never reaches act.
  const bool late = (firstLaunch || unseen) && started_;
  // The Mac's version and its paste access, as first steps, hold before Tavilune launches.
  const bool beforeLaunch =
      std::holds_alternative<OnMacOS>(step.action) || std::holds_alternative<PasteAccess>(step.action);
  // The steps left out here only delay the launch: the next step of another kind starts Tavilune.
  // When they come later it is already running, and they act on it as it is.
  if (!beforeLaunch) startOnce();
  // Printed before the step acts, so that what a show step writes appears under its own line.
  report_.step(step);
  const Outcome outcome =
      late ? Outcome(Mismatch{firstLaunch ? "first launch as the first step" : "unseen windows before Tavilune starts",
                              "steps before it"})
           : act(step.action);
  // The outcome is already taken, so a failure tells what was found before this settling; the
  // settling is for the next step.
  pace_.settle();
  if (outcome) report_.fail(step, *outcome);
  return !outcome;
}

Outcome ScenarioRunner::act(const Action& action) {
  // Expectations leave here, before the visit. One that went on would match the catch-all at its
  // end and be tried as a step of Tavilune's.
  if (const auto expectation = expectationOf(action)) return check(*expectation);
  // The argument only picks the overload; the family runner gets the whole action and sorts out
  // the kind itself.
  const auto onWindows = [&](const auto&) { return windows_.step(action); };
  const auto onDesktop = [&](const auto&) { return desktopSteps_.step(action); };
  return std::visit(
      base::overloaded{
          [&](const Copy& s) { return keys_.copy(s); },
          [&](const Type& s) { return keys_.type(s.text); },
          [&](const Press& s) { return keys_.press(s); },
          [&](const Hold& s) { return keys_.hold(s); },
          [&](const Release& s) { return keys_.release(s); },
          [&](const Repeat& s) { return keys_.repeat(s); },
          [&](const Focus& s) { return s.app == "Tavilune" ? windows_.step(action) : desktopSteps_.step(action); },
          [&](const Wait& s) -> Outcome {
            // The pace counts in nanoseconds, so "wait 2 s" passes 2,000,000,000 of them.
            pace_.pass(std::chrono::duration_cast<platform::Nanoseconds>(s.duration));
            return std::nullopt;
          },
          [&](const WaitUntil& s) { return pace_.until(s.limit, [&] { return check(s.expectation); }); },
          [&](const Show& s) -> Outcome {
            if (s.what == Show::journal) {
              report_.journal();
            } else {
              report_.fields();
            }
            return std::nullopt;
          },
          [&](const FirstLaunch&) -> Outcome { return std::nullopt; },
          [&](const UnseenWindows&) -> Outcome { return std::nullopt; },
          [&](const Launch& s) { return onDesktop(s); },
          [&](const Activate& s) { return onDesktop(s); },
          [&](const Permission& s) { return onDesktop(s); },
          [&](const ReleaseSecureInput& s) { return onDesktop(s); },
          [&](const AnswerScreenRecording& s) { return onDesktop(s); },
          [&](const ClipboardWrites& s) { return onDesktop(s); },
          [&](const WriteDuringPaste& s) { return onDesktop(s); },
          [&](const OnMacOS& s) { return onDesktop(s); },
          [&](const PasteAccess& s) { return onDesktop(s); },
          [&](const WritingDirection& s) { return onDesktop(s); },
          [&](const OpenHealthCheck& s) { return onWindows(s); },
          [&](const OpenSettings& s) { return onWindows(s); },
          [&](const Click& s) { return onWindows(s); },
          [&](const ClickLine& s) { return onWindows(s); },
          [&](const Close& s) { return onWindows(s); },
          [&](const ScrollWindow& s) { return onWindows(s); },
          [&](const PressIn& s) { return onWindows(s); },
          [&](const HoldElsewhere& s) { return onWindows(s); },
          [&](const SwitchOffTap& s) { return onWindows(s); },
          [&](const SecureInputBy& s) { return onWindows(s); },
          [&](const SavePicture& s) { return onWindows(s); },
          [&](const SaveScreenPicture& s) { return screen_.picture(s); },
          [&](const DragCardOut&) { return drags_.step(action); },
          [&](const DragIn&) { return drags_.step(action); },
          [&](const DragOver& s) { return drags_.dragOver(s); },
          [&](const auto&) { return onTavilune(action); },
      },
      action);
}

// Also the condition of a wait-until step, which hands it to the pace together with the limit, so
// a check should only look and not change anything.
Outcome ScenarioRunner::check(const Expectation& expectation) {
  const auto onWindows = [&](const auto& s) { return windows_.step(Action(s)); };
  // The pointer and forms runners wrap their Outcome in another optional, empty when the step is
  // not theirs. Flattening turns that into an empty Outcome, which counts as met, so route only
  // expectations they answer through these two.
  const auto onPointer = [&](const auto& s) { return pointer_.step(Action(s)).value_or(std::nullopt); };
  const auto onForms = [&](const auto& s) { return forms_.step(Action(s)).value_or(std::nullopt); };
  return std::visit(base::overloaded{
                        [&](const ExpectWindowShows& s) { return onWindows(s); },
                        [&](const ExpectWindowFrame& s) { return onWindows(s); },
                        [&](const ExpectBarAt& s) { return onPointer(s); },
                        [&](const ExpectSpoken& s) { return onPointer(s); },
                        [&](const ExpectFormsFileMode& s) { return onForms(s); },
                        [&](const ExpectNoFormsFile& s) { return onForms(s); },
                        [&](const ExpectMark& s) { return destination_.checkMark(s); },
                        [&](const ExpectNoBarLine&) { return destination_.checkNoBarLine(); },
                        [&](const auto&) { return checks_.check(expectation); },
                    },
                    expectation);
}

Outcome ScenarioRunner::onTavilune(const Action& action) {
  // A family that knows the step returns a filled outer optional, even when the Outcome inside is
  // empty because the step passed. The first such family ends the search, so the order matters if
  // two of them know the same step.
  if (auto outcome = tavilune_.step(action)) return *outcome;
  if (auto outcome = pointer_.step(action)) return *outcome;
  if (auto outcome = forms_.step(action)) return *outcome;
  if (auto outcome = destination_.step(action)) return *outcome;
  if (auto outcome = forward_.step(action)) return *outcome;
  // A step no family knows fails the run instead of passing unnoticed.
  return Mismatch{"a step this application answers", "none"};
}

void ScenarioRunner::finish() {
  if (finished_) return;
  // A scenario with no steps, or only steps that come before the launch, still gets its launch
  // here, so the journal covers a start and a quit.
  startOnce();
  finished_ = true;
  if (started_) {
    application_.quit();
    // What quitting sets off has to happen before the journal is printed, or its events would be
    // left out of the output.
    pace_.settle();
  }
  report_.journal();
  report_.fields();
}

}  // namespace tavilune::app::scenario
