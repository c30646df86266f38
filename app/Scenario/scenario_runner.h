// Drives the simulated desktop through a scenario's steps as the person
// would, and prints what happened: each step, the journal's events and the
// fields' texts at the end. The application under test is injected.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "app/Scenario/scenario.h"
#include "kit/Diagnostics/journal.h"
#include "platform/sim/desktop.h"

namespace tavilune::app::scenario {

// What the runner needs of the application it drives.
class ScenarioApplication {
 public:
  virtual ~ScenarioApplication() = default;
  // Starts the application on the desktop; called once before the first step.
  virtual void start() = 0;
  virtual const kit::Journal& journal() const = 0;
  // Quits as the person would; called once after the last step.
  virtual void quit() = 0;
};

class ScenarioRunner {
 public:
  ScenarioRunner(platform::sim::Desktop& desktop, ScenarioApplication& application,
                 std::ostream& out);

  // Every step in order, stopping at the first that fails; then the journal
  // and the fields. 0 when every step passed, 1 otherwise.
  int run(const Scenario& scenario);
  // One step, printed; false (with what was expected and found) when it failed.
  bool perform(const Step& step);
  // Quits the application and prints the journal's events and the fields.
  void finish();

 private:
  struct Key {
    int64_t code = 0;
    uint64_t modifiers = 0;
  };

  void startOnce();
  void fail(const Step& step, const std::string& expected, const std::string& found);
  std::optional<Key> keyFor(const Chord& chord) const;
  std::optional<Key> keyTyping(const std::string& character) const;
  void press(Key key);
  void settle();
  void pass(platform::Nanoseconds duration);
  std::string clipboardText();
  void printJournal();
  void printFields();

  platform::sim::Desktop& desktop_;
  ScenarioApplication& application_;
  std::ostream& out_;
  bool started_ = false;
  bool finished_ = false;
  uint64_t journalPrinted_ = 0;
};

}  // namespace tavilune::app::scenario
