/*
 * Runs a search over the open pile, from opening the field to pasting the first match. start()
 * opens the field with an empty query, find() replaces the query and rebuilds, matches() filters
 * the copies against it, and stop() clears it. The query and the published isFinding flag carry
 * the state between these calls. takeFirstFound() ends the search, makes the first match next and,
 * when asked to paste, does so only after a delay and a second look at the order.
 */
#include "app/Interface/pile_finding.h"

#include <span>

#include "app/Features/flow_model.h"
#include "app/Interface/pile_contents.h"
#include "app/Interface/pile_hits.h"
#include "app/Interface/pile_rebuild.h"
#include "app/Interface/pile_scrolling.h"
#include "app/Services/paste_flow_store.h"

namespace tavilune::app {

PileFinding::PileFinding(PileSide& side) : side_(side) {}

void PileFinding::start() {
  if (!side_.isOpen() || side_.state().isFinding) return;
  side_.parts.hits->letGo();
  PileScrolling& scrolling = *side_.parts.scrolling;
  // Read before rest() moves the pile; the journal entry below is written only when there was a
  // scroll to undo.
  const double was = scrolling.scroll().position();
  scrolling.rest();
  query_.clear();
  side_.hooks.publish([](PileSide::State& s) { s.isFinding = true; });
  side_.parts.rebuild->rebuild(side_.reduced());
  if (was != 0) scrolling.journal("find");
  side_.presenter.refresh(true);
}

void PileFinding::find(const std::string& query) {
  if (!side_.state().isFinding || query == query_) return;
  query_ = query;
  side_.parts.hits->unpoint();
  side_.parts.rebuild->rebuild(std::nullopt);
}

void PileFinding::stop(bool) {
  if (!side_.state().isFinding && query_.empty()) return;
  query_.clear();
  side_.parts.hits->unpoint();
  side_.hooks.publish([](PileSide::State& s) { s.isFinding = false; });
  // A closed pile is not rebuilt, but the presenter is refreshed either way.
  if (side_.isOpen()) side_.parts.rebuild->rebuild(side_.reduced());
  side_.presenter.refresh(true);
}

std::vector<kit::PileItem> PileFinding::matches() const {
  if (!side_.models.store || query_.empty()) return {};
  PasteFlowStore* store = side_.models.store;
  const kit::PileFind::TextOf textOf = [store](const std::string& id) {
    return store->searchTextOf(id, kit::PileFind::searchedBytes);
  };
  const PileContents& contents = *side_.parts.contents;
  // The next copy is the first candidate, then the copies after it.
  std::vector<kit::PileItem> found;
  if (contents.nextItem()) found = findable_.matches(query_, std::span(&*contents.nextItem(), 1), textOf);
  std::vector<kit::PileItem> after = findable_.matches(query_, contents.waitingItems(), textOf);
  found.insert(found.end(), std::make_move_iterator(after.begin()), std::make_move_iterator(after.end()));
  return found;
}

void PileFinding::takeFirstFound(bool pastes) {
  if (query_.empty() || !side_.models.flow) return;
  const std::vector<kit::PileItem> found = matches();
  if (found.empty()) return;
  // Copied out before stop() clears the query, after which matches() would return nothing.
  const std::string id = found.front().id;
  const std::string name = pastes ? "find.paste" : "find.next";
  PileHits& hits = *side_.parts.hits;
  hits.unpoint();
  stop(true);
  side_.parts.scrolling->rest();
  const std::optional<kit::Refusal> refused = hits.makeNext(id);
  hits.journalMove(name, refused, std::nullopt);
  // Being already next stops a plain move but not a paste. With aa in front, Return on aa says
  // nothing and goes on to paste, while Option-Return on it reports the refusal. A different
  // refusal is reported and ends both.
  const bool alreadyNext = refused && *refused == kit::Refusal(kit::Refusal::alreadyNext);
  if (refused && !(pastes && alreadyNext)) hits.sayRefusal(*refused);
  side_.presenter.refresh(true);
  if (!pastes || (refused && !alreadyNext)) return;
  side_.executor.main().postAfter(PileSide::after(side_.metrics.timing.keysBack), callbacks_.bind([this, id] {
    // The keys come back before the paste; whatever happened meanwhile, only
    // the copy that was found is pasted.
    const std::vector<std::string> waiting = side_.parts.contents->waitingIDs();
    if (waiting.empty() || waiting.front() != id) {
      side_.journal.record("pile.intent", {{"name", "find.paste"}, {"moved", false}, {"why", "noLongerNext"}});
      return;
    }
    side_.parts.hits->pasteNextFrom("find");
  }));
}

}  // namespace tavilune::app
