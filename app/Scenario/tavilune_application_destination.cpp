// What a scenario reads and does of Destination Mode in the running
// application: the marks drawn on the form's fields and the More menu's rows.
#include "app/Features/destination_mode_model.h"
#include "app/Interface/more_menu_controller.h"
#include "app/Scenario/tavilune_application.h"
#include "base/overloaded.h"

namespace tavilune::app::scenario {
namespace {

// There is one overload for each state and no catch-all, so a state added to the mark does not
// compile until it has a word here.
std::string stateName(const kit::FormMark::State& state) {
  using M = kit::FormMark;
  return std::visit(base::overloaded{[](const M::Sent&) { return "sent"; },
                                     [](const M::NotReached&) { return "not reached"; },
                                     [](const M::ForYou&) { return "for you"; },
                                     [](const M::NotPutBack&) { return "not put back"; },
                                     [](const M::StillToCopy&) { return "still to copy"; },
                                     [](const M::Picked&) { return "picked"; },
                                     [](const M::Planned&) { return "planned"; },
                                     [](const M::Filling&) { return "filling"; },
                                     [](const M::Checked&) { return "checked"; }},
                    state);
}

// Number 3 gives "3" and a kind gives its name; a mark with no legend gives none rather than an
// empty text.
std::optional<std::string> legendText(const kit::FormMark::Legend& legend) {
  using M = kit::FormMark;
  return std::visit(base::overloaded{[](const M::Number& n) -> std::optional<std::string> {
                                       return std::to_string(n.value);
                                     },
                                     [](const M::Kind& k) -> std::optional<std::string> {
                                       return std::string(kit::name(k.kind));
                                     },
                                     [](const M::NoLegend&) -> std::optional<std::string> { return std::nullopt; }},
                    legend);
}

}  // namespace

std::optional<std::vector<ScenarioApplication::MarkFacts>> TaviluneApplication::marks() const {
  if (!running_ || !delegate_->appState) return std::nullopt;
  // The cast is checked at run time: a destination mode of another class gives none, as when
  // nothing runs. An empty list instead means that the mode was read and has no marks.
  const auto* mode = dynamic_cast<const DestinationModeModel*>(&delegate_->appState->destinationMode());
  if (!mode) return std::nullopt;
  std::vector<MarkFacts> facts;
  for (const kit::FormMark& mark : mode->marks()) {
    // A mark may have no tag, and then the fact carries no word for it.
    const auto tag = mark.tag();
    facts.push_back({.frame = mark.frame,
                     .state = stateName(mark.state),
                     .tag = tag ? std::optional(tag->word) : std::nullopt,
                     .spoken = mark.spoken(),
                     .legend = legendText(mark.legend),
                     .writing = mark.writing});
  }
  return facts;
}

std::optional<ScenarioApplication::MenuChoice> TaviluneApplication::chooseInMore(const std::string& row) {
  if (!running_ || !delegate_->more) return std::nullopt;
  // Held here for the whole method, because chosen points into its items.
  const platform::Menu menu = delegate_->more->menu();
  MenuChoice choice;
  const platform::MenuItem* chosen = nullptr;
  for (const platform::MenuItem& item : menu.items) {
    // Separators and disabled rows are neither listed nor chosen, so asking for a disabled row
    // gives chosen as false.
    if (item.isSeparator || !item.isEnabled) continue;
    choice.rows.push_back(item.title);
    // An enabled row without an action is listed but cannot be chosen. Of several rows with the
    // same title, the first that has an action is taken.
    if (item.title == row && item.action && !chosen) chosen = &item;
  }
  // Run after the loop, so that rows is already complete and shows the menu as it stood before the
  // action.
  if (chosen) chosen->action(*chosen);
  choice.chosen = chosen != nullptr;
  return choice;
}

}  // namespace tavilune::app::scenario
