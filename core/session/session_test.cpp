// Tests of the paste session: what each copy the person makes does, and the
// ticket protocol that consumes a copy exactly once per ticket reported sent.
#include "core/session/session.h"

#include <gtest/gtest.h>

#include "core/testing/flows.h"

namespace tavilune::core {
namespace {

using testing::add_all;
using testing::copy_of;
using testing::file_copy;
using testing::flags;
using testing::flow_on;
using testing::rep;
using testing::roomy_settings;
using testing::text_copy;
using Reps = std::vector<Representation>;

// The second type is what marks this copy; the text beside it is of the same type as in the
// ordinary copies.
const Reps kSecret = {rep(kUtf8PlainText, "hunter2"), rep("org.nspasteboard.ConcealedType", "")};
const Reps kPlain = {rep(kUtf8PlainText, "hello")};
const Reps kEarlier = {rep(kUtf8PlainText, "earlier")};

// The Flow and the session are separate objects here, as in the code under test: the session keeps
// no reference and is given the Flow on each call. GoogleTest builds a new fixture for each test,
// so nothing carries over between them.
struct SessionFixture : ::testing::Test {
  FlowEngine flow = flow_on();
  Session session;

  CopyObservation observe(std::string id, const Reps& reps, bool excluded = false) {
    return session.observe_copy(flow, std::move(id), 1, reps, excluded);
  }
  SessionTicket begin() {
    auto ticket = session.begin_paste(flow);
    EXPECT_TRUE(ticket.has_value());
    // A missing ticket is recorded as a failure but the test goes on with a default one. Its
    // number is 0, which finish_paste cannot match because handed out numbers start at 1.
    return ticket.value_or(SessionTicket{});
  }
  std::string payload_text(const SessionTicket& ticket) {
    for (const auto& representation : ticket.payload) {
      if (representation.type_identifier == kUtf8PlainText) {
        return representation.whole_text();
      }
    }
    // A payload without plain text gives an empty string, so a comparison with an expected text
    // fails instead of reading a missing element.
    return "";
  }
};

TEST_F(SessionFixture, WhatEachCopyDoesToTheStashTheArmingAndTheFlow) {
  struct Case {
    const char* name;
    bool enabled;
    bool locked;
    bool excluded;
    Reps reps;
    std::optional<FlowEventKind> event;
    std::optional<Reps> stash;
    ArmingKind arming;
    std::uint64_t in_flow;
  } cases[] = {
      {"off: nothing at all", false, false, false, kPlain, std::nullopt, kEarlier,
       arming::Repeat{"a"}, 1},
      {"no representations",
       true,
       false,
       false,
       {},
       std::nullopt,
       kEarlier,
       arming::Repeat{"a"},
       1},
      {"excluded", true, false, true, kPlain, std::nullopt, kPlain, arming::PassThroughOnce{}, 1},
      {"excluded secret", true, false, true, kSecret, std::nullopt, std::nullopt,
       arming::PassThroughOnce{}, 1},
      {"secret", true, false, false, kSecret, flow_event::Sensitive{}, std::nullopt,
       arming::PassThroughOnce{}, 1},
      {"secret while locked", true, true, false, kSecret, flow_event::Locked{}, kEarlier,
       arming::Next{}, 1},
      {"ordinary copy starts a new Flow", true, false, false, kPlain, flow_event::Captured{0, 1},
       kPlain, arming::Next{}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts with "a" already pasted, a repeat of "a" armed and "earlier" in the stash. A
    // row that expects these same values therefore shows that the copy changed nothing.
    flow = flow_on();
    session = Session{};
    add_all(flow, {text_copy("a", "a")});
    flow.consume_next();
    ASSERT_TRUE(session.arm_repeat(flow).has_value());
    session.remember_clipboard(flow, kEarlier);
    // Switching off and locking come last, because remember_clipboard ignores its input while the
    // Flow is off and the starting stash would be missing.
    flow.set_enabled(c.enabled);
    flow.set_locked(c.locked);
    const CopyObservation observation = observe("n", c.reps, c.excluded);
    EXPECT_EQ(observation.event, c.event);
    EXPECT_EQ(session.state().stash, c.stash);
    EXPECT_EQ(session.arming(), c.arming);
    // The count includes pasted copies. In the rows where the copy is not taken, the 1 is "a"; in
    // the last row it is the new copy, which starts a new Flow in place of "a".
    EXPECT_EQ(flow.total_count(), c.in_flow);
    // No copy is waiting when the row's copy arrives, so there is no next one to lose.
    EXPECT_FALSE(observation.dropped_next);
  }
}

TEST_F(SessionFixture, ARefusedCopyStillBecomesTheStash) {
  Settings full = roomy_settings();
  full.max_items = 0;
  flow.update_settings(full);
  // With no items allowed, the capture is refused. The stash is set before the Flow answers, and
  // this refusal is not one of the answers that undo it.
  EXPECT_EQ(observe("n", kPlain).event, FlowEventKind(flow_event::LimitTooManyItems{}));
  EXPECT_EQ(session.state().stash, kPlain);
}

TEST_F(SessionFixture, PassThroughIsTakenOnce) {
  // The copy is excluded, which is what arms the pass-through. The first take resets the arming to
  // Next, so the second finds nothing to take.
  observe("n", kPlain, true);
  EXPECT_TRUE(session.take_pass_through());
  EXPECT_FALSE(session.take_pass_through());
}

TEST_F(SessionFixture, RememberedClipboardIsNeverASecret) {
  session.remember_clipboard(flow, kPlain);
  EXPECT_EQ(session.state().stash, kPlain);
  session.remember_clipboard(flow, kSecret);
  // A secret does not merely fail to be stored: it also removes the ordinary contents remembered
  // before it.
  EXPECT_EQ(session.state().stash, std::nullopt);
  session.remember_clipboard(flow, kPlain);
  // An empty list and a Flow that is off are both ignored, so "hello" must survive each of them.
  session.remember_clipboard(flow, {});
  EXPECT_EQ(session.state().stash, kPlain);
  flow.set_enabled(false);
  session.remember_clipboard(flow, kEarlier);
  EXPECT_EQ(session.state().stash, kPlain);
}

TEST_F(SessionFixture, EvictingTheNextCopyIsReported) {
  Settings settings = roomy_settings();
  settings.max_items = 2;
  settings.full_behavior = FullBehaviorKind::DropOldest;
  flow.update_settings(settings);
  EXPECT_FALSE(observe("a", kPlain).dropped_next);
  EXPECT_FALSE(observe("b", kPlain).dropped_next);
  // With room for two, "c" pushes out "a", the copy the next paste would have delivered.
  const CopyObservation third = observe("c", kPlain);
  EXPECT_EQ(third.event, FlowEventKind(flow_event::Captured{1, 2}));
  EXPECT_TRUE(third.dropped_next);
}

TEST_F(SessionFixture, OnlyTheTicketInFlightConsumesAndOnlyOnce) {
  add_all(flow, {text_copy("a", "a"), text_copy("b", "b")});
  const SessionTicket first = begin();
  // Nothing has been reported sent, so the second ticket carries "a" again. It takes the place of
  // the first, whose number is then refused.
  const SessionTicket second = begin();
  EXPECT_EQ(first.tx, 1u);
  EXPECT_EQ(second.tx, 2u);
  EXPECT_EQ(second.entry.id, "a");
  EXPECT_FALSE(session.finish_paste(flow, first.tx, true).has_value()) << "replaced";
  EXPECT_FALSE(session.finish_paste(flow, 99, true).has_value()) << "never handed out";
  // The two refused numbers must not clear the delivery in flight, or the real report that follows
  // would be lost.
  EXPECT_TRUE(session.paste_in_flight());
  EXPECT_TRUE(session.finish_paste(flow, second.tx, true).has_value());
  EXPECT_FALSE(session.finish_paste(flow, second.tx, true).has_value()) << "reported twice";
  // A capital letter stands for a pasted copy: "a" was consumed once and "b" still waits, despite
  // the repeated report.
  EXPECT_EQ(flags(flow), "Ab");
}

TEST_F(SessionFixture, AnUnsentTicketConsumesNothing) {
  add_all(flow, {text_copy("a", "a")});
  const SessionTicket ticket = begin();
  EXPECT_FALSE(session.finish_paste(flow, ticket.tx, false).has_value());
  EXPECT_FALSE(session.paste_in_flight());
  const SessionTicket again = begin();
  EXPECT_EQ(again.entry.id, "a");
  // An unsent ticket still uses up its number, so a late report of it cannot be taken for the new
  // one.
  EXPECT_EQ(again.tx, ticket.tx + 1);
}

TEST_F(SessionFixture, ATicketWhoseCopyIsNoLongerNextConsumesNothing) {
  add_all(flow, {text_copy("a", "a"), text_copy("b", "b")});
  const SessionTicket ticket = begin();
  // "a" is consumed by another way while its ticket is in flight. The late report must not then
  // consume "b", which has become the next copy.
  flow.consume_selected({"a"});
  EXPECT_FALSE(session.finish_paste(flow, ticket.tx, true).has_value());
  EXPECT_EQ(flags(flow), "Ab");

  const SessionTicket off = begin();
  flow.set_enabled(false);
  // The ticket for "b" was handed out while the Flow was on. The report comes after it was
  // switched off, so "b" stays waiting.
  EXPECT_FALSE(session.finish_paste(flow, off.tx, true).has_value());
  EXPECT_EQ(flags(flow), "Ab");
  EXPECT_FALSE(session.begin_paste(flow).has_value());
}

TEST_F(SessionFixture, AFileGoesAheadOfTextWhereTextWouldBecomeAFile) {
  add_all(flow, {text_copy("t", "t"), text_copy("l", "example.com"), file_copy("f")});
  PasteChoice choice = session.begin_paste_into(flow, true);
  ASSERT_TRUE(std::holds_alternative<paste_choice::Deliver>(choice));
  const SessionTicket& ticket = std::get<paste_choice::Deliver>(choice).ticket;
  EXPECT_EQ(ticket.entry.id, "f");
  // The text and the link both count as text left waiting ahead of the file.
  EXPECT_EQ(ticket.text_left_waiting, 2u);
  EXPECT_TRUE(session.finish_paste(flow, ticket.tx, true).has_value());
  EXPECT_EQ(flags(flow), "tlF");
  // The only file has now been pasted, so just text remains. The refusal hands out no ticket and
  // leaves no delivery behind.
  EXPECT_TRUE(
      std::holds_alternative<paste_choice::WouldMakeAFile>(session.begin_paste_into(flow, true)));
  EXPECT_FALSE(session.paste_in_flight());
}

TEST_F(SessionFixture, ARepeatDeliversWithoutConsumingAndThenDisarms) {
  Settings settings = roomy_settings();
  // A pasted copy leaves the list with this setting, so the repeat has to find "a" somewhere other
  // than among the Flow's items.
  settings.remove_after_paste = true;
  flow.update_settings(settings);
  add_all(flow, {text_copy("a", "a"), text_copy("b", "b")});
  EXPECT_FALSE(session.arm_repeat(flow).has_value()) << "nothing pasted yet";
  EXPECT_EQ(session.arming(), ArmingKind(arming::Next{}));
  flow.consume_next();
  ASSERT_EQ(session.arm_repeat(flow)->id, "a");
  // The armed copy is text, so it is refused where only files fit. The repeat stays armed, which
  // is why the ordinary paste after it still gets "a".
  EXPECT_TRUE(
      std::holds_alternative<paste_choice::WouldMakeAFile>(session.begin_paste_into(flow, true)));
  const SessionTicket ticket = begin();
  EXPECT_EQ(ticket.entry.id, "a") << "from its paste record";
  EXPECT_FALSE(ticket.consumes);
  // A repeat gives no outcome even when sent. It only disarms, and "b" is still waiting
  // afterwards.
  EXPECT_FALSE(session.finish_paste(flow, ticket.tx, true).has_value());
  EXPECT_EQ(session.arming(), ArmingKind(arming::Next{}));
  EXPECT_EQ(flags(flow), "b");
}

TEST_F(SessionFixture, ARepeatOfACopyGoneEverywhereFallsBackToTheNext) {
  add_all(flow, {text_copy("a", "a"), text_copy("b", "b")});
  flow.consume_next();
  session.arm_repeat(flow);
  // The arming still names "a", but no entry can be found for it. A paste is wanted only because
  // "b" waits, and beginning it resets the arming to Next.
  flow.remove("a");
  EXPECT_TRUE(session.wants_paste(flow));
  EXPECT_EQ(begin().entry.id, "b");
  EXPECT_EQ(session.arming(), ArmingKind(arming::Next{}));
}

TEST_F(SessionFixture, WantsPasteWhileACopyWaitsOrARepeatIsArmed) {
  EXPECT_FALSE(session.wants_paste(flow));
  add_all(flow, {text_copy("a", "a")});
  EXPECT_TRUE(session.wants_paste(flow));
  flow.consume_next();
  EXPECT_FALSE(session.wants_paste(flow));
  session.arm_repeat(flow);
  EXPECT_TRUE(session.wants_paste(flow));
  flow.set_enabled(false);
  // The repeat is still armed here; the Flow being off is enough to refuse the paste.
  EXPECT_FALSE(session.wants_paste(flow));
}

TEST_F(SessionFixture, ACopyWithNothingToPasteUsesNoTicketNumber) {
  // A copy with no representations is accepted by the Flow, yet its payload is empty. The paste
  // ends before the counter moves or a delivery is stored.
  EXPECT_TRUE(std::holds_alternative<flow_event::Captured>(flow.capture(copy_of("o", {}))));
  EXPECT_TRUE(std::holds_alternative<paste_choice::Nothing>(session.begin_paste_into(flow, false)));
  EXPECT_EQ(session.state().tx_counter, 0u);
  EXPECT_FALSE(session.paste_in_flight());
}

TEST_F(SessionFixture, TheSequentialSeparatorSkipsTheLastPasteOfTheFlow) {
  Settings settings = roomy_settings();
  settings.sequential_separator_on = true;
  settings.sequential_separator_kind = SeparatorKind::Tab;
  flow.update_settings(settings);
  add_all(flow, {text_copy("a", "a"), text_copy("b", "b")});
  flow.set_plain_text(true);
  SessionTicket ticket = begin();
  // "b" is still waiting behind this paste, so the tab is added. When "b" is the only one left,
  // its payload has no separator.
  EXPECT_EQ(payload_text(ticket), "a\t");
  session.finish_paste(flow, ticket.tx, true);
  ticket = begin();
  EXPECT_EQ(payload_text(ticket), "b");
}

TEST_F(SessionFixture, ARecordPastesOneFieldPerTicket) {
  Settings settings = roomy_settings();
  settings.sequential_separator_on = true;
  settings.sequential_separator_kind = SeparatorKind::Comma;
  ClipboardEntry record = text_copy("r", "Ann\tLee\tParis");
  record.record = RecordData{"r", 1, 1, {}, {"Ann", "Lee", "Paris"}, 0, false};
  flow = testing::flow_holding({{record, Place::Waiting}}, settings);
  const char* expected[] = {"Ann, ", "Lee, ", "Paris"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const SessionTicket ticket = begin();
    EXPECT_EQ(ticket.entry.id, "r");
    EXPECT_EQ(payload_text(ticket), expected[i]);
    const auto outcome = session.finish_paste(flow, ticket.tx, true);
    ASSERT_TRUE(outcome.has_value());
    // The first two fields only advance the record and report it as not complete. After the third,
    // the session consumes the record itself, which completes it.
    EXPECT_EQ(std::get<consume_outcome::Pasted>(*outcome).completes, i == 2);
  }
  EXPECT_EQ(flags(flow), "R");
  // One past the last index: all three fields have been sent.
  EXPECT_EQ(flow.sequence()[0].copy.record->next, 3u);

  // Repeat of a record in progress delivers its last field sent again.
  flow.step_back();
  // Fields 0 and 1 count as sent, so the repeat goes back to index 1. The separator stays, since
  // "Lee" is not the record's last field.
  flow.record_at(0).next = 2;
  ASSERT_EQ(session.arm_repeat(flow)->id, "r");
  EXPECT_EQ(payload_text(begin()), "Lee, ");
}

}  // namespace
}  // namespace tavilune::core
