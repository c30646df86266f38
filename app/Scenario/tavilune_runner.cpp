// Tavilune's own life: its settings, quitting, launching again; the bar
// clicked or sent away; Paste What Fits started as the More menu starts it
// (what follows is looked at by later steps); finding in the open pile.
#include "app/Scenario/tavilune_runner.h"

#include <variant>

#include "app/Scenario/scenario_tokens.h"

namespace tavilune::app::scenario {

// Only a reference to the keys runner is kept, so it has to outlive this one.
TaviluneRunner::TaviluneRunner(const RunnerNeeds& needs, KeysRunner& keys) : StepRunnerBase(needs), keys_(keys) {}

// Three answers are possible: nothing for a step of another family, an empty outcome for a step
// done, and a mismatch saying what was expected and what was found. Settings and exclusions are
// not held to a running application, while the other steps here check for it first.
std::optional<Outcome> TaviluneRunner::step(const Action& action) {
  const bool running = application_.running();
  if (const auto* s = std::get_if<Set>(&action)) {
    if (!application_.set(s->key, s->values)) return Mismatch{"an application that keeps settings", "none"};
    return Outcome{};
  }
  if (const auto* s = std::get_if<Exclude>(&action)) {
    // The step gives the application's name, but exclusions go by bundle identifier, so the name
    // is looked up first.
    const auto app = desktop_.textApps().app(s->app);
    if (!app) return Mismatch{"an application named " + quoted(s->app), "none"};
    if (!application_.exclude(app->bundleID)) return Mismatch{"an application that keeps settings", "none"};
    return Outcome{};
  }
  if (const auto* click = std::get_if<ClickBar>(&action)) {
    if (!running) return notRunning();
    if (!application_.clickBar(click->outside)) return Mismatch{"the bar on the screen", "no bar shown"};
    settle();
    return Outcome{};
  }
  if (std::holds_alternative<DismissBar>(action)) {
    if (!running) return notRunning();
    if (!application_.dismissBar()) return Mismatch{"the bar asking something", "no question"};
    settle();
    return Outcome{};
  }
  if (std::holds_alternative<Quit>(action)) {
    if (!running) return notRunning();
    application_.quit();
    return Outcome{};
  }
  if (std::holds_alternative<LaunchTavilune>(action)) {
    // The one step that needs Tavilune not to be running; it starts the same application object
    // again after a quit.
    if (running) return Mismatch{"Tavilune not running", "it runs"};
    application_.start();
    return Outcome{};
  }
  if (std::holds_alternative<SecondLaunch>(action)) {
    if (!running) return notRunning();
    if (!application_.launchSecond()) return Mismatch{"the second launch to hand over and end", "it kept running"};
    return Outcome{};
  }
  if (std::holds_alternative<ChoosePasteWhatFits>(action)) {
    if (!running) return notRunning();
    if (!application_.pasteWhatFits()) return Mismatch{"an application with Paste What Fits", "none"};
    settle();
    return Outcome{};
  }
  if (const auto* s = std::get_if<Find>(&action)) return find(*s);
  return std::nullopt;
}

Outcome TaviluneRunner::find(const Find& s) {
  if (!application_.running()) return notRunning();
  if (!application_.startFinding()) return Mismatch{"the bar on the screen", "no bar shown"};
  // The pile may open first; the field takes the keyboard once it is open.
  for (int tries = 0; tries < 40; ++tries) {
    const auto bar = application_.bar();
    if (bar && bar->finding) return keys_.type(s.text);
    pass(std::chrono::milliseconds(50));
  }
  return Mismatch{"the find field taking the keyboard", "it did not"};
}

}  // namespace tavilune::app::scenario
