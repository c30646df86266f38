// The bar's priority from facts to one state, and the menu-bar key from the
// same facts.
#include "kit/Interface/notif_state.h"

#include <gtest/gtest.h>

#include "kit/Interface/testing/edited.h"

#include "kit/Interface/menu_bar_key.h"

namespace tavilune::kit {
namespace notif_state_test {
namespace {

// The two copies have different ids, which is what reduce compares to tell a just-copied item from
// the next one.
const NotifItem a{"a", ItemKind::text, "Alpha"};
const NotifItem b{"b", ItemKind::link, "https://example.com"};
const NotifNotice notice{"Not pasted", "The Flow is off.", std::nullopt};
const NotifOffer keepOn{NotifOffer::KeepFlowOn{}};
const Capabilities::Blocker noAccess{Capabilities::Blocker::accessibility, {}};

// Facts with the Flow on. The next copy is a unless a case passes none, so even on(0, 0) has a
// next copy.
NotifFacts on(int64_t waiting, int64_t total, std::optional<NotifItem> next = a) {
  NotifFacts f;
  f.flowOn = true;
  f.waiting = waiting;
  f.total = total;
  f.next = std::move(next);
  return f;
}

using testing::edited;

TEST(NotifState, FactsReduceToOneStateByPriority) {
  struct Case {
    const char* name;
    NotifFacts facts;
    NotifState want;
  };
  // Each result follows from the first matching rule in reduce. The position is total - waiting +
  // 1, so 3 waiting of 7 gives 5; with 5 waiting against a total of 3, the total is raised to 5
  // and the position is 1. Repeating with none waiting gives max(1, 6 - 0) = 6, the last copy.
  const Case cases[] = {
      {"empty Flow", on(0, 0, std::nullopt), {NotifState::FlowOn{}}},
      {"everything pasted", on(0, 4, std::nullopt), {NotifState::AllPasted{4}}},
      {"off after its last paste", edited(on(0, 4), [](auto& f) { f.flowOn = false, f.endedItself = true; }),
       {NotifState::AllPasted{4}}},
      {"off with one waiting", edited(on(1, 4), [](auto& f) { f.flowOn = false, f.endedItself = true; }),
       {NotifState::FlowOff{}}},
      {"off, not by itself", edited(on(0, 4), [](auto& f) { f.flowOn = false; }), {NotifState::FlowOff{}}},
      {"notice while off", edited(on(0, 0), [](auto& f) { f.flowOn = false, f.notice = notice; }),
       {NotifState::Notice{notice}}},
      {"pasted ahead while off",
       edited(on(0, 0), [](auto& f) { f.flowOn = false, f.pastedAhead = PastedAhead{b, 2}; }),
       {NotifState::Ahead{b, 2}}},
      {"offer while off", edited(on(0, 0), [](auto& f) { f.flowOn = false, f.offer = keepOn; }),
       {NotifState::Offer{keepOn, false}}},
      {"notice over offer", edited(on(3, 7), [](auto& f) { f.notice = notice, f.offer = keepOn; }),
       {NotifState::Notice{notice}}},
      {"not kept over blocker",
       edited(on(3, 7), [](auto& f) { f.notKept = NotKept::concealed, f.blocker = noAccess; }),
       {NotifState::NotKeptNow{NotKept::concealed, false}}},
      {"passes once though copies wait", edited(on(3, 7), [](auto& f) { f.passesOnce = true; }),
       {NotifState::NotKeptNow{std::nullopt, true}}},
      {"blocker", edited(on(3, 7), [](auto& f) { f.blocker = noAccess; }), {NotifState::Keyboard{noAccess, 3}}},
      {"next, 5 of 7", on(3, 7), {NotifState::Next{a, 5, 7}}},
      {"more waiting than the total", on(5, 3), {NotifState::Next{a, 1, 5}}},
      {"repeating the last of 6", edited(on(0, 6), [](auto& f) { f.repeats = true; }), {NotifState::Next{a, 6, 6}}},
      // Repeating an empty total reads "1 of 1", never "1 of 0".
      {"repeating, empty total", edited(on(0, 0), [](auto& f) { f.repeats = true; }), {NotifState::Next{a, 1, 1}}},
      {"just copied", edited(on(2, 5), [](auto& f) { f.justCopied = b; }), {NotifState::JustCopied{b, 2, 5}}},
      {"just copied is the next", edited(on(2, 5), [](auto& f) { f.justCopied = a; }), {NotifState::Next{a, 4, 5}}},
      {"waiting without a next", on(2, 5, std::nullopt), {NotifState::AllPasted{5}}},
      {"waiting without a next or total", on(2, 0, std::nullopt), {NotifState::FlowOn{}}},
  };
  for (const Case& c : cases) {
    // The cases share one expectation, so the trace is what names the case that failed.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NotifState::reduce(c.facts), c.want);
  }
}

TEST(NotifOffer, AnswersKindsAndCopies) {
  const NotifOffer items{ItemsOffer{ItemsProposal{"i", ItemsProposal::Kind::cells, 3, 0}}};
  const NotifOffer records{RecordsOffer{RecordsProposal{.id = "r"}}};
  const NotifOffer cleared{NotifOffer::Cleared{4, 0}};
  // A cleared Flow and a new Flow are different alternatives that share one answer.
  EXPECT_EQ(cleared.answer(), "Bring Back");
  EXPECT_EQ((NotifOffer{NotifOffer::NewFlow{a, 2}}.answer()), "Bring Back");
  EXPECT_EQ(records.answer(), "Yes");
  EXPECT_EQ(keepOn.answer(), "Keep On");
  // An items offer is named after its proposal's kind, here cells, and a cleared Flow has no
  // proposal kind at all.
  EXPECT_EQ(items.proposalKind(), "cells");
  EXPECT_EQ(records.proposalKind(), "records");
  EXPECT_EQ(keepOn.proposalKind(), "keepFlowOn");
  EXPECT_EQ(cleared.proposalKind(), std::nullopt);
  // An offer made about a copy gives back that copy's id; keeping the Flow on belongs to no copy
  // and gives none.
  EXPECT_EQ(items.copyID(), "i");
  EXPECT_EQ(records.copyID(), "r");
  EXPECT_EQ(keepOn.copyID(), std::nullopt);
}

TEST(MenuBarKey, BuiltFromTheBarsFacts) {
  struct Case {
    const char* name;
    NotifFacts facts;
    MenuBarKey want;
  };
  // The first value is whether ⌘V pastes the next copy, the second the number waiting. A blocker
  // or a single pass turns the first off but keeps the 3; the Flow being off drops the number as
  // well. Repeating pastes with 0 waiting, while an empty Flow does not, though on(0, 0) still has
  // a next copy.
  const Case cases[] = {
      {"off", edited(on(3, 7), [](auto& f) { f.flowOn = false; }), {false, std::nullopt}},
      {"pastes the next", on(3, 7), {true, 3}},
      {"blocked", edited(on(3, 7), [](auto& f) { f.blocker = noAccess; }), {false, 3}},
      {"passes once", edited(on(3, 7), [](auto& f) { f.passesOnce = true; }), {false, 3}},
      {"repeating", edited(on(0, 6), [](auto& f) { f.repeats = true; }), {true, 0}},
      {"empty", on(0, 0), {false, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MenuBarKey::from(c.facts), c.want);
  }
  // A blocked key keeps its count, so the help text can give both the reason and the copies that
  // wait.
  EXPECT_EQ(MenuBarKey::from(edited(on(3, 7), [](auto& f) { f.blocker = noAccess; })).help(std::nullopt),
            "Tavilune. ⌘V is the Mac's for now. 3 copies wait.");
}

}  // namespace
}  // namespace notif_state_test
}  // namespace tavilune::kit
