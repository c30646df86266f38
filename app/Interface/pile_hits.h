// The open pile's pointer events and what a click on it does: pointing a
// copy open, the split chooser, decks, the lid's commands, card actions and
// Escape layer by layer; and the moves of a copy to the front that the
// other collaborators share. Holds the copy pointed open and the split
// being chosen. Main thread only.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/Interface/pile_side.h"
#include "base/weak_callbacks.h"
#include "kit/Interface/pile_commands.h"
#include "kit/Interface/pile_pointer.h"
#include "kit/Interface/pile_scene.h"
#include "kit/Interface/refusal.h"

namespace tavilune::app {

class PileHits {
 public:
  explicit PileHits(PileSide& side);
  PileHits(const PileHits&) = delete;
  PileHits& operator=(const PileHits&) = delete;

  const std::optional<std::string>& pointed() const { return pointed_; }
  const std::optional<kit::PileScene::Split>& split() const { return split_; }

  void handle(const kit::PilePointer::Event& event, double at);
  void activate(const kit::PileHit& hit);
  void escapeKeyPressed();
  void escape();

  // Closes the copy pointed open and its split chooser.
  void letGo();
  // Closes the copy pointed open, leaving a split chooser be.
  void unpoint() { pointed_.reset(); }
  // Lets go of a pointed copy no longer among these rows.
  void keepAmong(std::span<const kit::PileRow> rows);

  // Journals a move of a copy ("pile.intent") with why it was refused.
  void journalMove(const std::string& name, const std::optional<kit::Refusal>& refused,
                   const std::optional<std::string>& by);
  // A refusal said on the bar in the tier's words.
  void sayRefusal(const kit::Refusal& refusal);
  // Makes the copy next; a copy the Flow model answered for but did not put
  // first counts as not moved.
  std::optional<kit::Refusal> makeNext(const std::string& id);
  // Makes the copy next from a card, the bar or the find field, then says a
  // refusal and refreshes; the scroll goes back to the next copy.
  void moveToTheFront(const std::string& id, const std::optional<std::string>& by);
  // Runs the Next command, or without one the Flow model's own Paste Next.
  void pasteNextFrom(const std::string& source);

 private:
  void point(const std::string& id);
  void run(kit::LidCommand command);
  void run(kit::CardAction action, const std::string& id);
  void bare(kit::PileHit::Bare bare);

  PileSide& side_;
  std::optional<std::string> pointed_;
  std::optional<kit::PileScene::Split> split_;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app
