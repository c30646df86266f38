// Other applications and the system, set up and driven on the simulated desktop.
#include "app/Scenario/desktop_runner.h"

#include <limits>

#include "app/Scenario/scenario_shown_form.h"
#include "app/Scenario/scenario_tokens.h"
#include "base/overloaded.h"

namespace tavilune::app::scenario {

// Carries out one scenario action on the simulated desktop by visiting the action's variant. Each
// kind handled here ends in an empty outcome when it was done, or in a mismatch pairing what was
// wanted with what was found; the last lambda turns other kinds into a mismatch as well. The class
// adds no state of its own: what a step sets, such as a permission or refused writes, stays in the
// desktop for the steps after it.
DesktopRunner::DesktopRunner(const RunnerNeeds& needs) : StepRunnerBase(needs) {}

Outcome DesktopRunner::step(const Action& action) {
  platform::sim::TextApps& apps = desktop_.textApps();
  const auto noApp = [](const std::string& app) {
    return Mismatch{"an application named " + quoted(app), "none"};
  };
  return std::visit(
      base::overloaded{
          [&](const Launch& s) -> Outcome {
            // Only a light form made of fields takes the short launch; any other content, or a
            // dark window, is first built by shownForm. Either launch returning false is reported
            // as the application already running.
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
          [&](const Focus& s) -> Outcome {
            // The application is looked up first so that a missing application and a missing field
            // give different mismatches.
            if (!apps.app(s.app)) return noApp(s.app);
            if (!apps.focus(s.app, s.field)) {
              return Mismatch{"a field " + quoted(s.field) + " in " + s.app, "none"};
            }
            return std::nullopt;
          },
          [&](const Permission& s) -> Outcome {
            if (s.which == Permission::accessibility) {
              desktop_.system().setAccessibility(s.granted);
            } else if (s.which == Permission::inputMonitoring) {
              desktop_.system().setInputMonitoring(s.granted);
            } else {
              // Takes whatever is neither accessibility nor input monitoring, so a further kind of
              // permission needs its own branch above.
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
            // The largest int keeps the refusal going for as long as a scenario can last; a later
            // step with refused false sets the count back to 0.
            desktop_.pasteboards().general().failWrites(s.refused ? std::numeric_limits<int>::max()
                                                                  : 0);
            return std::nullopt;
          },
          [&](const WriteDuringPaste& s) -> Outcome {
            // The application only has to be running. The text below goes straight to the general
            // pasteboard, not through the application.
            if (!apps.app(s.app)) return noApp(s.app);
            // Between the clear and the write of Tavilune's next paste.
            auto& general = desktop_.pasteboards().general();
            // The callback runs after this step has returned, so it holds its own copy of the
            // text; the pasteboard is held by reference because it belongs to the desktop.
            general.at(platform::sim::Moment::AfterClear,
                       [&general, text = s.text] { general.copyText(text); });
            return std::nullopt;
          },
          [&](const OnMacOS& s) -> Outcome {
            // A scenario gives the major version only; minor and patch are set to 0.
            desktop_.system().setVersion({s.major, 0, 0});
            return std::nullopt;
          },
          [&](const PasteAccess& s) -> Outcome {
            desktop_.system().setPasteboardAccessBehaviour(s.behaviour);
            return std::nullopt;
          },
          [&](const WritingDirection& s) -> Outcome {
            desktop_.system().setWritesRightToLeft(s.rightToLeft);
            return std::nullopt;
          },
          [](const auto&) -> Outcome { return Mismatch{"a step on the desktop", "another"}; },
      },
      action);
}

}  // namespace tavilune::app::scenario
