/*
 * Follows pastes from ticket to report through the engine's public calls. Copies are observed,
 * begin_paste or begin_paste_into hands out a ticket with a tx, and finish_paste takes that tx
 * back with whether the paste was sent; a copy is consumed at the report, not when the ticket is
 * made. Beside the Flow, the tests watch the arming, which decides whether the next paste takes
 * the next copy or repeats the last one, and which several calls reset.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/engine/tavilune_engine.h"
#include "core/testing/engines.h"

namespace tavilune::core {
namespace {

using namespace testing;

TEST(EnginePastes, ATicketIsConsumedOnlyByItsOwnReportAndOnlyOnce) {
  auto engine = enabled_engine();
  observe_text(*engine, "a", "first");
  observe_text(*engine, "b", "second");
  // No ticket has been handed out yet, so this tx matches nothing and no copy is consumed.
  EXPECT_EQ(engine->finish_paste(99, true), std::nullopt);

  const auto ticket = engine->begin_paste();
  ASSERT_TRUE(ticket.has_value());
  EXPECT_EQ(ticket->tx, 1u);
  EXPECT_EQ(ticket->entry.id, "a");
  EXPECT_EQ(ticket->payload, text_reps("first"));
  EXPECT_TRUE(ticket->consumes);

  const auto outcome = engine->finish_paste(ticket->tx, true);
  ASSERT_TRUE(outcome.has_value());
  const auto* pasted = std::get_if<flow_outcome::Pasted>(&*outcome);
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->entry.id, "a");
  // Copy b still waits, so this paste does not complete the Flow.
  EXPECT_FALSE(pasted->completes);
  EXPECT_FALSE(pasted->modified_text.has_value());
  // The first report used the ticket up. Were the second accepted, b would be consumed without
  // having been pasted.
  EXPECT_EQ(engine->finish_paste(ticket->tx, true), std::nullopt);
  EXPECT_EQ(engine->consumed_count(), 1u);
}

// Whether bytes were shared or rebuilt is told by comparing buffer addresses, not contents.
TEST(EnginePastes, APasteCarriesTheCopysOwnBytesUnlessJoinLinesChangesThem) {
  struct Case {
    const char* name;
    bool plain_text;
    bool join_lines;
    bool sequential_separator;
    bool same_bytes;
  } cases[] = {
      {"no text option", false, false, false, true},
      {"plain text", true, false, false, true},
      {"a separator after each paste", false, false, true, true},
      {"plain text and a separator", true, false, true, true},
      {"join lines", false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsData settings = roomy_settings();
    settings.sequential_separator_on = c.sequential_separator;
    auto engine = enabled_engine(settings);
    engine->set_plain_text(c.plain_text);
    engine->set_join_lines(c.join_lines);
    std::vector<std::uint8_t> text(100000, 'x');
    // Taken before the move: moving a vector hands over its buffer, so this address still names
    // the same bytes inside the engine.
    const std::uint8_t* given = text.data();
    engine->observe_copy("a", 1, {{std::string(kPlainText), std::move(text), {}}}, false, std::nullopt);
    engine->observe_copy("b", 1, text_reps("b"), false, std::nullopt);

    const auto ticket = engine->begin_paste();
    ASSERT_TRUE(ticket.has_value());
    ASSERT_EQ(ticket->payload.size(), 1u);
    // Join lines builds a new text even though this one has no line break, so the address differs
    // while the size stays 100000.
    EXPECT_EQ(ticket->payload[0].data.data() == given, c.same_bytes);
    EXPECT_EQ(ticket->payload[0].data.size(), 100000u);
    // The separator travels in a field of its own beside the bytes, which is why a paste with a
    // separator can still share the copy's buffer.
    EXPECT_EQ(ticket->payload[0].appended, c.sequential_separator ? ", " : "");
    EXPECT_EQ(engine->entry_representations("a")[0].data.data(), given) << "the copy kept";
  }
}

TEST(EnginePastes, APasteNotSentConsumesNothingAndTheNextTicketCarriesTheSameCopy) {
  auto engine = enabled_engine();
  observe_text(*engine, "a", "first");
  const auto first = engine->begin_paste();
  // A paste that was not sent closes its ticket without an outcome, and the copy keeps its place.
  EXPECT_EQ(engine->finish_paste(first->tx, false), std::nullopt);
  const auto second = engine->begin_paste();
  EXPECT_EQ(second->entry.id, "a");
  // A fresh ticket gets a fresh number, so a late report for the first one cannot be taken for the
  // second.
  EXPECT_EQ(second->tx, first->tx + 1);
}

TEST(EnginePastes, WhatAPasteIntoTheFrontApplicationDelivers) {
  struct Case {
    const char* name;
    bool enabled;
    std::vector<std::vector<RepresentationData>> copies;
    bool files_only;
    const char* delivered;  // nullptr: nothing delivered
    bool would_make_a_file;
    std::optional<std::uint64_t> text_left_waiting;
  } cases[] = {
      {"flow off", false, {text_reps("t")}, false, nullptr, false, std::nullopt},
      {"nothing waits", true, {}, false, nullptr, false, std::nullopt},
      {"text next", true, {text_reps("t")}, false, "c0", false, std::nullopt},
      {"text next into a file-making app",
       true,
       {text_reps("t")},
       true,
       nullptr,
       true,
       std::nullopt},
      {"a file further on goes ahead of the text",
       true,
       {text_reps("t"), text_reps("u"), file_reps("file:///a.pdf")},
       true,
       "c2",
       false,
       2},
  };
  // Not const, because the representations are moved out of the case into the engine.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto engine = enabled_engine();
    for (std::size_t i = 0; i < c.copies.size(); ++i) {
      // The id is the position in the case, so "c2" in the table is the third copy observed.
      engine->observe_copy("c" + std::to_string(i), 1, std::move(c.copies[i]), false, {});
    }
    // Set after the copies are in, so the flow-off case does have a copy to offer and still
    // delivers nothing.
    engine->set_enabled(c.enabled);
    const PasteChoiceKind choice = engine->begin_paste_into(c.files_only);
    EXPECT_EQ(std::holds_alternative<paste_choice_kind::WouldMakeAFile>(choice),
              c.would_make_a_file);
    const auto* deliver = std::get_if<paste_choice_kind::Deliver>(&choice);
    // Has to stop the test on a mismatch, since the lines below read through both pointers.
    ASSERT_EQ(deliver != nullptr, c.delivered != nullptr);
    if (!deliver) continue;
    EXPECT_EQ(deliver->ticket.entry.id, c.delivered);
    // Set when a file jumps the queue: c2 goes out ahead of the texts c0 and c1, which gives 2. A
    // plain delivery of the next copy leaves it empty.
    EXPECT_EQ(deliver->ticket.text_left_waiting, c.text_left_waiting);
  }
}

TEST(EnginePastes, AFileHandedOutAheadIsTheCopyConsumed) {
  auto engine = enabled_engine();
  observe_text(*engine, "text", "t");
  engine->observe_copy("file", 1, file_reps("file:///a.pdf"), false, {});
  const auto choice = engine->begin_paste_into(true);
  const auto& ticket = std::get<paste_choice_kind::Deliver>(choice).ticket;
  engine->finish_paste(ticket.tx, true);
  const auto entries = engine->all_entries();
  // The report consumes the copy the ticket carried, not the first one waiting, so the text is
  // still there to paste.
  EXPECT_FALSE(entries[0].consumed);
  EXPECT_TRUE(entries[1].consumed);
}

TEST(EnginePastes, ARepeatDeliversWithoutConsumingAndThenDisarms) {
  auto engine = enabled_engine();
  observe_text(*engine, "a", "first");
  observe_text(*engine, "b", "second");
  // A copy has to be pasted first, as the Repeat delivers the last pasted one.
  paste_one(*engine);
  const auto armed = engine->arm_repeat();
  ASSERT_TRUE(armed.has_value());
  EXPECT_EQ(armed->id, "a");
  EXPECT_EQ(engine->arming(), ArmingKind(arming::Repeat{.id = "a"}));
  const auto ticket = engine->begin_paste();
  EXPECT_EQ(ticket->entry.id, "a");
  EXPECT_FALSE(ticket->consumes);
  // No outcome, since a Repeat leaves the Flow where it was; the report does use the Repeat up, so
  // the arming goes back to Next.
  EXPECT_EQ(engine->finish_paste(ticket->tx, true), std::nullopt);
  EXPECT_EQ(engine->arming(), ArmingKind(arming::Next{}));
  EXPECT_EQ(engine->consumed_count(), 1u);
}

TEST(EnginePastes, ConsumptionAnswersFollowTheFlow) {
  auto engine = enabled_engine();
  EXPECT_EQ(engine->consume_next(), FlowOutcomeKind(flow_outcome::NothingToPaste{}));
  observe_text(*engine, "a", "only");
  const auto outcome = engine->consume_next();
  ASSERT_TRUE(std::holds_alternative<flow_outcome::Pasted>(outcome));
  EXPECT_TRUE(std::get<flow_outcome::Pasted>(outcome).completes);
  // An empty Flow and a finished one answer differently: NothingToPaste before any copy came,
  // AlreadyComplete once all are consumed.
  EXPECT_EQ(engine->consume_next(), FlowOutcomeKind(flow_outcome::AlreadyComplete{}));
  EXPECT_EQ(engine->repeat_last()->id, "a");
  // Going back makes a wait again, which is what gives skip_next something to skip.
  EXPECT_EQ(engine->step_back()->id, "a");
  EXPECT_EQ(engine->skip_next()->id, "a");
  EXPECT_TRUE(engine->all_entries()[0].skipped);
}

TEST(EnginePastes, PasteSelectedAndPasteAllConsumeWhatTheyName) {
  auto engine = enabled_engine();
  for (const char* id : {"a", "b", "c"}) observe_text(*engine, id, id);
  // Takes c out of turn while a and b still wait ahead of it, and passes over the id it does not
  // know.
  engine->consume_selected({"c", "unknown"});
  EXPECT_EQ(engine->consumed_count(), 1u);
  EXPECT_TRUE(engine->all_entries()[2].consumed);
  engine->consume_all();
  EXPECT_EQ(engine->status().pending, 0u);
  EXPECT_FALSE(engine->wants_paste());
}

// Each of these drops a Repeat or a pass-through before it does anything else,
// whatever it then answers.
TEST(EnginePastes, TheseMethodsResetTheArmingToNext) {
  struct Case {
    const char* name;
    std::function<void(TaviluneEngine&)> call;
  } cases[] = {
      {"skip_next with nothing waiting", [](TaviluneEngine& e) { e.skip_next(); }},
      {"step_back", [](TaviluneEngine& e) { e.step_back(); }},
      {"set_enabled", [](TaviluneEngine& e) { e.set_enabled(true); }},
      {"clear", [](TaviluneEngine& e) { e.clear(); }},
      {"clear_flow", [](TaviluneEngine& e) { e.clear_flow(10); }},
      {"start_over", [](TaviluneEngine& e) { e.start_over(); }},
      {"restore_previous", [](TaviluneEngine& e) { e.restore_previous(10); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto engine = enabled_engine();
    observe_text(*engine, "a", "only");
    // Pasting the one copy gives arm_repeat something to repeat and leaves nothing waiting, which
    // is the state the skip_next case needs.
    paste_one(*engine);
    ASSERT_TRUE(engine->arm_repeat().has_value());
    c.call(*engine);
    EXPECT_EQ(engine->arming(), ArmingKind(arming::Next{}));
  }
}

TEST(EnginePastes, TurningTheFlowOffKeepsCopiesStashAndPasteInFlight) {
  auto engine = enabled_engine();
  observe_text(*engine, "a", "first");
  const auto ticket = engine->begin_paste();
  EXPECT_EQ(engine->set_enabled(false), std::nullopt);
  EXPECT_EQ(engine->total_count(), 1u);
  EXPECT_EQ(engine->stash(), text_reps("first"));
  EXPECT_EQ(engine->set_enabled(true), std::nullopt);
  // Turning the Flow off resets the arming but not the open ticket, so a paste begun before the
  // switch can still be reported and consumed.
  EXPECT_TRUE(engine->finish_paste(ticket->tx, true).has_value());
}

}  // namespace
}  // namespace tavilune::core
