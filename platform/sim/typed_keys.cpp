// The keys each simulated application received, taken into its fields in
// the order they came: typing, pastes, Delete, ⌘A and the Tab keys.
#include "platform/sim/typed_keys.h"

#include <algorithm>
#include <utility>

#include "platform/sim/text_field_editing.h"

namespace tavilune::platform::sim {

TypedKeys::TypedKeys(Hooks hooks) : hooks_(std::move(hooks)) {}

void TypedKeys::startAt(int32_t pid, std::size_t received) { taken_[pid] = received; }

bool TypedKeys::take(TextApp& app, const std::string& received,
                     const std::vector<std::size_t>& tabKeys, const std::vector<std::pair<std::size_t, Move>>& moves) {
  std::size_t& taken = taken_[app.pid];
  std::size_t& movesTaken = movesTaken_[app.pid];
  if (received.size() == taken && moves.size() == movesTaken) return false;
  TextAppField* field = app.focused ? &app.fields[*app.focused] : nullptr;
  if (received.size() < taken) {
    // Delete took the selection, or the character before the caret.
    if (field) deleteBackward(*field);
    taken = received.size();
    return true;
  }
  std::string typed;
  const auto flush = [&] {
    if (field && !typed.empty()) {
      if (hooks_.isSheet(app)) {
        hooks_.fillCells(app, typed);
      } else {
        replaceSelection(*field, typed);
      }
    }
    typed.clear();
  };
  // The moves that came before the text at `at`, in order.
  const auto moveUpTo = [&](std::size_t at) {
    for (; movesTaken < moves.size() && moves[movesTaken].first <= at; ++movesTaken) {
      flush();
      if (app.fields.empty()) continue;
      switch (moves[movesTaken].second) {
        case Move::backTab: {
          const std::size_t count = app.fields.size();
          app.focused = app.focused ? (*app.focused + count - 1) % count : count - 1;
          field = &app.fields[*app.focused];
          selectAll(*field);
          break;
        }
        case Move::selectAll:
          if (field) selectAll(*field);
          break;
        case Move::deleteBackward:
          if (field) deleteBackward(*field);
          break;
      }
    }
  };
  for (std::size_t at = taken; at < received.size(); ++at) {
    moveUpTo(at);
    const char c = received[at];
    // Only a Tab key moves the focus; a pasted tab goes into the field.
    if (c == '\t' && std::find(tabKeys.begin(), tabKeys.end(), at) != tabKeys.end()) {
      flush();
      if (app.fields.empty()) continue;
      if (hooks_.keepsFocusOnTab(app)) continue;
      app.focused = app.focused ? (*app.focused + 1) % app.fields.size() : 0;
      field = &app.fields[*app.focused];
      selectAll(*field);
    } else {
      typed += c;
    }
  }
  moveUpTo(received.size());
  flush();
  taken = received.size();
  return true;
}

}  // namespace tavilune::platform::sim
