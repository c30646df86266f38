/*
 * These tests drive a PileSideWorld through its presenter and check what a click, a hover or an
 * Escape leaves behind. Each one opens a pile from a list of texts, whose returned ids match the
 * texts by position, so id[2] is the third copy. Hits then go in through activate or handle, and
 * the outcome is read from the current scene, the waiting order and the journal. Journal checks
 * compare whole lists, so the journal is cleared after the set-up and one extra entry fails a
 * test.
 */
#include <gtest/gtest.h>

#include "app/Interface/testing/pile_side_world.h"

namespace tavilune::app {
namespace pile_presenter_hits_test {
namespace {

using testing::PileSideWorld;
using Hit = kit::PileHit;
using Fields = std::vector<kit::Journal::Fields>;
using PileState = PilePresenter::PileState;

// Starts with three things to undo: a scroll of 2, an opened card and its split chooser. Splitting
// "d" still opens a chooser although the text has nothing to split at; only confirming needs more
// than one piece.
TEST(PileEscape, EachEscapeTakesBackOneLayer) {
  PileSideWorld w;
  const auto id = w.openWith({"a", "b", "c", "d", "e", "f", "g", "h"});
  w.presenter->scrollBy(2, "click");
  w.presenter->activate({Hit::Place{id[3]}});
  w.presenter->activate({Hit::Action{kit::CardAction::split, id[3]}});
  ASSERT_TRUE(w.presenter->currentScene().split.has_value());
  w.journal.clear();

  // The opened card and its split chooser go together.
  w.presenter->escape();
  EXPECT_FALSE(w.presenter->currentScene().pointed.has_value());
  EXPECT_FALSE(w.presenter->currentScene().split.has_value());
  EXPECT_EQ(w.presenter->currentScene().scroll, 2);
  // Then the scroll goes back to the next copy.
  w.presenter->escape();
  // The journal was cleared before the first escape, so this exact match also proves that closing
  // the card journaled no pile.intent.
  EXPECT_EQ(w.fields("pile.intent"), (Fields{{{"name", "backToNext"}}}));
  EXPECT_EQ(w.fields("pile.scroll"), (Fields{{{"to", "0"}, {"of", "3"}, {"source", "esc"}}}));
  // Then the pile closes.
  w.presenter->escape();
  EXPECT_EQ(w.fields("pile.close"), (Fields{{{"reason", "esc"}, {"scroll", "0"}}}));
  // The state is closing and not yet closed, because this close is animated and ends on a later
  // timer.
  EXPECT_EQ(w.presenter->pileState, PileState::closing);
}

// Escape while finding must end the find field only and leave the pile open. The second half
// closes the pile without animation, so it is closed at once and the key reaches the line's own
// escape, counted exactly once.
TEST(PileEscape, TheKeyGoesToTheFindFieldThenToTheLinesOwnEscape) {
  PileSideWorld w;
  w.openWith({"a", "b"});
  w.presenter->startFinding();
  w.journal.clear();
  w.presenter->escapeKeyPressed();
  EXPECT_EQ(w.fields("pile.escape"), (Fields{{{"by", "key"}, {"finding", "true"}}}));
  EXPECT_FALSE(w.state().isFinding);
  EXPECT_EQ(w.presenter->pileState, PileState::open);

  // On the closed bar a Destination Mode line's Escape is its own.
  w.presenter->closePile("esc", false);
  int escapes = 0;
  w.presenter->setFormSays(kit::FormNotif{.content = {}, .escape = [&] { ++escapes; }});
  w.presenter->escapeKeyPressed();
  EXPECT_EQ(escapes, 1);
}

// Each case gets a world of its own, as most hits would otherwise change the order the next case
// starts from. An empty intents list means that the hit must journal no pile.intent at all, and
// the order must hold even where nothing was moved.
TEST(PileActions, CardActionsAndLidCommandsDoWhatTheySayAndJournalIt) {
  const struct {
    const char* name;
    bool option;
    bool flowOff;
    std::function<Hit(const std::vector<std::string>&)> hit;
    Fields intents;
    std::vector<std::string> order;
  } cases[] = {
      {"Remove takes the copy out", false, false,
       [](const auto& id) { return Hit{Hit::Action{kit::CardAction::remove, id[2]}}; },
       {{{"name", "remove"}}}, {"a", "b", "d"}},
      {"Set as Next moves the copy first", false, false,
       [](const auto& id) { return Hit{Hit::Action{kit::CardAction::setAsNext, id[2]}}; },
       {{{"name", "setAsNext"}, {"moved", "true"}}}, {"c", "a", "b", "d"}},
      {"Set as Next on the next copy is refused as already next", false, false,
       [](const auto& id) { return Hit{Hit::Action{kit::CardAction::setAsNext, id[0]}}; },
       {{{"name", "setAsNext"}, {"moved", "false"}, {"why", "alreadyNext"}}}, {"a", "b", "c", "d"}},
      {"Add Its Link does nothing while the Flow is off", false, true,
       [](const auto& id) { return Hit{Hit::Action{kit::CardAction::addItsLink, id[2]}}; },
       {}, {"a", "b", "c", "d"}},
      {"a split of one piece is not confirmed", false, false,
       [](const auto& id) { return Hit{Hit::SplitConfirm{id[2]}}; }, {}, {"a", "b", "c", "d"}},
      {"Option on Paste All opens the chooser instead", true, false,
       [](const auto&) { return Hit{Hit::Command{kit::LidCommand::pasteAll}}; },
       {{{"name", "pasteAll"}}, {{"name", "pasteAllAs.lines"}}}, {"a", "b", "c", "d"}},
      {"a deck opens", false, false, [](const auto&) { return Hit{Hit::Deck{"deck:x"}}; },
       {{{"name", "deck.open"}}}, {"a", "b", "c", "d"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PileSideWorld w;
    w.setOptionDown(c.option);
    const auto id = w.openWith({"a", "b", "c", "d"});
    // The Flow goes off only after the pile has opened with its copies, and the journal is cleared
    // after that, so neither step shows up among the intents.
    if (c.flowOff) w.store->setOn(false);
    w.presenter->refresh(false);
    w.journal.clear();
    w.presenter->activate(c.hit(id));
    EXPECT_EQ(w.fields("pile.intent"), c.intents);
    EXPECT_EQ(w.waitingOrder(), c.order);
  }
}

// The text has tabs but no line breaks, so the chooser settles on tab. Once confirmed, the three
// pieces take the place of the copy they came from, between "a" and "b".
TEST(PileActions, SplittingPicksTheFirstSeparatorThatMakesPieces) {
  PileSideWorld w;
  const auto id = w.openWith({"a", "one\ttwo\tthree", "b"});
  w.presenter->activate({Hit::Action{kit::CardAction::split, id[1]}});
  const auto scene = w.presenter->currentScene();
  ASSERT_TRUE(scene.split.has_value());
  EXPECT_EQ(scene.split->at, kit::SplitAt::tab);
  EXPECT_EQ(scene.split->pieces, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(scene.pointed, id[1]);
  w.presenter->activate({Hit::SplitConfirm{id[1]}});
  EXPECT_EQ(w.waitingOrder(), (std::vector<std::string>{"a", "one", "two", "three", "b"}));
}

TEST(PileActions, WhileFindingAHoverOpensACardAtOnce) {
  PileSideWorld w;
  const auto id = w.openWith({"aa", "ab", "ac"});
  w.presenter->startFinding();
  w.presenter->find("a");
  // Every hover carries time 0, so no waiting time can pass between them and the card has to open
  // on the event itself. Moving on to the card's own Remove button keeps it open, while the bare
  // lid closes it.
  w.presenter->handle({kit::PilePointer::Event::Hover{Hit{Hit::Place{id[1]}}}}, 0);
  EXPECT_EQ(w.presenter->currentScene().pointed, id[1]);
  w.presenter->handle({kit::PilePointer::Event::Hover{Hit{Hit::Action{kit::CardAction::remove, id[1]}}}}, 0);
  EXPECT_EQ(w.presenter->currentScene().pointed, id[1]);
  w.presenter->handle({kit::PilePointer::Event::Hover{Hit{Hit::Bare::lid}}}, 0);
  EXPECT_FALSE(w.presenter->currentScene().pointed.has_value());
}

}  // namespace
}  // namespace pile_presenter_hits_test
}  // namespace tavilune::app
