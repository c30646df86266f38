// Takes what the key events delivered to a simulated application into its
// fields: the focused field takes typed and pasted text and Delete in place
// of its selection, ⌘A selects all its text, and the Tab key (⇧Tab) moves
// the focus to the next field (the one before) with all its text selected.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sim/key_events.h"
#include "platform/sim/text_app_types.h"

namespace tavilune::platform::sim {

class TypedKeys {
 public:
  using Move = KeyEvents::Move;
  // What the application decides about its fields.
  struct Hooks {
    // A spreadsheet, whose paste fills cells from the focused one.
    std::function<bool(const TextApp&)> isSheet;
    std::function<void(TextApp&, std::string_view)> fillCells;
    // The Tab key leaves the focus in the focused field.
    std::function<bool(const TextApp&)> keepsFocusOnTab;
  };

  explicit TypedKeys(Hooks hooks);

  // What the application has received so far is not for its fields.
  void startAt(int32_t pid, std::size_t received);
  // Takes what came since the last call; true when anything came.
  bool take(TextApp& app, const std::string& received, const std::vector<std::size_t>& tabKeys,
            const std::vector<std::pair<std::size_t, Move>>& moves);

 private:
  Hooks hooks_;
  // How much of each application's received text the fields have taken, by pid.
  std::map<int32_t, std::size_t> taken_;
  // How many of each application's received moves (⌘A, ⇧Tab) the fields have taken.
  std::map<int32_t, std::size_t> movesTaken_;
};

}  // namespace tavilune::platform::sim
