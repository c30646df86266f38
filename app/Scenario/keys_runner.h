// The person's keys: chords pressed, held, released and repeated, text
// typed and copies made with ⌘C, through the keys of the current layout.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Scenario/scenario.h"
#include "app/Scenario/step_runner_base.h"

namespace tavilune::app::scenario {

class KeysRunner : private StepRunnerBase {
 public:
  struct Key {
    int64_t code = 0;
    uint64_t modifiers = 0;
  };

  explicit KeysRunner(const RunnerNeeds& needs);

  Outcome copy(const Copy& copy);
  Outcome type(const std::string& text);
  Outcome press(const Press& press);
  Outcome hold(const Hold& hold);
  Outcome release(const Release& release);
  Outcome repeat(const Repeat& repeat);
  // The key and modifiers for a chord on the current layout; none without one.
  std::optional<Key> keyFor(const Chord& chord) const;

 private:
  std::optional<Key> keyTyping(const std::string& character) const;
  void press(Key key);
  // Modifiers down for the key and the held chords; then back to the held ones.
  void holdAlso(uint64_t modifiers);

  std::vector<Key> held_;
  // Modifiers held alone, with no key.
  uint64_t heldModifiers_ = 0;
};

}  // namespace tavilune::app::scenario
