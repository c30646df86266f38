// The guide's hands-on lesson: turn the Flow on, copy two sample lines from
// the copy card, paste them into the form card. Three task rows show the
// progress the model publishes; the cards keep only which line is selected
// and which of them has the keyboard.
#pragma once

#include <functional>
#include <optional>

#include "paper/FirstLaunch/permission_step.h"

namespace tavilune::paper {

struct TryItStep {
  enum class Focus { lines, name, email };
  // What the step keeps of its own while it stays on screen.
  struct Local {
    std::optional<int> selectedLine;
    std::optional<Focus> focus;
    friend bool operator==(const Local&, const Local&) = default;
  };
  using SetLocal = std::function<void(const Local&)>;

  // Up and Down in the copy card: an empty selection counts as 1 going up
  // and as -1 going down, so either selects line 0.
  static int moved(std::optional<int> selected, bool up);
  // Whether line `index` is drawn selected: the selected one, else, in a
  // still picture with nothing selected, the last line copied.
  static bool highlighted(int index, const Local& local, bool showsFocus, int copied);

  static std::string lede(const FirstLaunchState& state);
  static std::string pasteTask(FirstLaunchMode mode);
  static std::string modeNote(FirstLaunchMode mode);

  // `showsFocus` draws focus and selection as a still picture shows them.
  static ui::Node of(const FirstLaunchState& state, SendFirstLaunch send, const Local& local, SetLocal setLocal,
                     bool showsFocus);
  static ui::Node copyCard(const FirstLaunchState& state, SendFirstLaunch send, const Local& local, SetLocal setLocal,
                           bool showsFocus);
  static ui::Node formCard(const FirstLaunchState& state, SendFirstLaunch send, const Local& local, SetLocal setLocal,
                           bool showsFocus);
};

}  // namespace tavilune::paper
