// Finding in the open pile: the field, the matches and taking the first.
#include "app/Interface/pile_presenter_model.h"

#include <span>
#include <vector>

#include "app/Features/flow_model.h"
#include "app/Features/next_command.h"
#include "app/Services/paste_flow_store.h"

namespace tavilune::app {

void PilePresenterModel::startFinding() {
  // A second start while the field is open leaves the typed query and the opened card as they are.
  if (pileState != PileState::open || state_.value().isFinding) return;
  pointed_.reset();
  split_.reset();
  // Read before the scroll comes to rest, so the end of the method can still tell whether the pile
  // had been scrolled and journal "find" only then.
  const double was = scroll_.position();
  scroll_.rest();
  query_.clear();
  publish([](State& s) { s.isFinding = true; });
  rebuild(ui::Curve::easeInOut(metrics().motion.reduced));
  if (was != 0) journalScroll("find");
  refresh(true);
}

void PilePresenterModel::find(const std::string& query) {
  // The same text again changes nothing, so a card opened among the matches stays open.
  if (!state_.value().isFinding || query == query_) return;
  query_ = query;
  pointed_.reset();
  rebuild(std::nullopt);
}

std::vector<kit::PileItem> PilePresenterModel::matches() const {
  // An empty query matches nothing rather than everything, so opening the field alone offers no
  // copy to take.
  if (!models_.store || query_.empty()) return {};
  PasteFlowStore* store = models_.store;
  const kit::PileFind::TextOf textOf = [store](const std::string& id) {
    return store->searchTextOf(id, kit::PileFind::searchedBytes);
  };
  // The next copy is the first candidate, then the copies after it.
  std::vector<kit::PileItem> found;
  if (nextItem_) found = findable_.matches(query_, std::span(&*nextItem_, 1), textOf);
  std::vector<kit::PileItem> after = findable_.matches(query_, waitingItems_, textOf);
  found.insert(found.end(), std::make_move_iterator(after.begin()),
               std::make_move_iterator(after.end()));
  return found;
}

void PilePresenterModel::takeFirstFound(bool pastes) {
  if (query_.empty() || !models_.flow) return;
  // The matches have to be collected before stopFinding() below, which clears the query they are
  // read from.
  const std::vector<kit::PileItem> found = matches();
  if (found.empty()) return;
  const std::string id = found.front().id;
  const std::string name = pastes ? "find.paste" : "find.next";
  pointed_.reset();
  stopFinding(true);
  scroll_.rest();
  const std::optional<kit::Refusal> refused = makeNext(id);
  journalMove(name, refused, std::nullopt);
  // When pasting, a copy that is already next is as good as moved: nothing is said and the paste
  // goes on. When only moving, the same refusal is said.
  const bool alreadyNext = refused && *refused == kit::Refusal(kit::Refusal::alreadyNext);
  if (refused && !(pastes && alreadyNext)) sayRefusal(*refused);
  refresh(true);
  if (!pastes || (refused && !alreadyNext)) return;
  needs_.executor.main().postAfter(after(metrics().timing.keysBack), callbacks_.bind([this, id] {
    // The keys come back before the paste; whatever happened meanwhile, only
    // the copy that was found is pasted.
    const std::vector<std::string> waiting = waitingIDs();
    // A copy taken, removed or moved during the wait leaves another one in front, and pasting then
    // would paste the wrong copy.
    if (waiting.empty() || waiting.front() != id) {
      needs_.journal.record("pile.intent",
                            {{"name", "find.paste"}, {"moved", false}, {"why", "noLongerNext"}});
      return;
    }
    pasteNextFrom("find");
  }));
}

void PilePresenterModel::keepFindableOnly(const std::function<bool(const std::string& id)>& keeps) {
  findable_.keepOnly(keeps);
}

const std::string& PilePresenterModel::query() const { return query_; }

}  // namespace tavilune::app
