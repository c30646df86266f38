// Deliveries one after another, the settle time between them, and every stage.
#include "kit/Paste/paste_transactor.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/sim/desktop.h"

namespace tavilune::kit {
namespace {

using namespace std::chrono_literals;
using PasteTransaction::Stage;
using PasteTransaction::Written;

// Members are declared after what they use: the transactor refers to the journal and the settle
// object, and both read the desktop's clock. Sleeping is a task posted to the simulated main
// queue, so a wait ends only when a test moves the desktop on.
struct Fixture {
  platform::sim::Desktop desktop;
  Journal journal{100, [this] { return desktop.clock().uptimeNanoseconds(); }};
  PasteSettle settle{[this] { return desktop.clock().uptimeNanoseconds(); }, [](uint64_t) {}};
  int64_t settleMs = 200;
  PasteTransactor transactor{{.settle = settle,
                              .settleMs = [this] { return settleMs; },
                              .journal = journal,
                              .sleep = [this](int64_t ms, std::function<void()> resume) {
                                desktop.executor().main().postAfter(std::chrono::milliseconds(ms),
                                                                    std::move(resume));
                              }}};
  std::vector<std::string> order;
  std::vector<PasteTransaction::Outcome> outcomes;
  // Equal to the count in the default Written, so a step passes the change count check unless a
  // test alters one of the two.
  int64_t pasteboardCount = 5;

  // By default every stage succeeds. The post is logged with its time in whole milliseconds, as in
  // "b@200", even when it is told to fail; "sent" follows only if the transactor goes on to
  // didSend.
  PasteTransaction::Step step(std::string name, Written written = Written::written(5),
                              bool posted = true, bool ready = true) {
    return {.isTargetReady = [ready] { return ready; },
            .write = [written] { return written; },
            .currentChangeCount = [this] { return pasteboardCount; },
            .post = [this, name, posted] {
              order.push_back(name + "@" + std::to_string(desktop.clock().uptime() / 1ms));
              return posted;
            },
            .didSend = [this, name] { order.push_back(name + " sent"); }};
  }
  void deliver(PasteTransaction::Step s, std::string label = "pasteNext") {
    transactor.deliver(std::move(s), std::move(label),
                       [this](auto outcome) { outcomes.push_back(outcome); });
  }
  std::vector<Journal::Fields> events(std::string_view kind) {
    std::vector<Journal::Fields> out;
    for (auto& event : journal.tail(journal.capacity())) {
      if (event.kind == kind) out.push_back(event.fields);
    }
    return out;
  }
};

// The first goes at 0. The second is asked at 30 and rests 200 - 30 = 170, so it goes at 200. The
// third is asked at 30 too, but its rest starts only once the second has gone: waitedMs says 200,
// although it leaves 370 ms after it was asked.
TEST(PasteTransactor, DeliveriesRunInOrderTheSettleTimeApart) {
  Fixture f;
  f.deliver(f.step("a"));
  f.desktop.advance(30ms);
  f.deliver(f.step("b"), "pasteAll");
  f.deliver(f.step("c"), "batch");
  f.desktop.advance(1s);
  EXPECT_EQ(f.order, (std::vector<std::string>{"a@0", "a sent", "b@200", "b sent", "c@400", "c sent"}));
  const auto sent = f.events("paste.sent");
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0], (Journal::Fields{{"via", "pasteNext"}, {"waitedMs", "0"}}));
  EXPECT_EQ(sent[1], (Journal::Fields{{"via", "pasteAll"}, {"waitedMs", "170"}}));
  EXPECT_EQ(sent[2], (Journal::Fields{{"via", "batch"}, {"waitedMs", "200"}}));
}

// Each row breaks one stage and lets those before it pass. Overwritten is reached by two routes:
// the write itself says it was overtaken, or it reports 5 and the count then reads 6.
TEST(PasteTransactor, EachStageThatFails) {
  struct Case {
    const char* name;
    Written written;
    bool posted;
    bool ready;
    int64_t countAfter;
    Stage stage;
  };
  const Case cases[] = {
      {"target", Written::written(5), true, false, 5, Stage::target},
      {"refused", Written::refused(), true, true, 5, Stage::write},
      {"busy", Written::busy(), true, true, 5, Stage::busy},
      {"overtaken", Written::overtaken(), true, true, 5, Stage::overwritten},
      {"count moved", Written::written(5), true, true, 6, Stage::overwritten},
      {"not posted", Written::written(5), false, true, 5, Stage::post},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.pasteboardCount = c.countAfter;
    f.deliver(f.step("x", c.written, c.posted, c.ready));
    f.desktop.runUntilIdle();
    EXPECT_EQ(f.outcomes, std::vector{PasteTransaction::Outcome::notSent(c.stage)});
    // The stamp is set only after a successful post, and no row gets that far.
    EXPECT_FALSE(f.settle.dispatchedAt());  // not stamped
    const auto notSent = f.events("paste.notSent");
    ASSERT_EQ(notSent.size(), 1u);
    EXPECT_EQ(notSent[0].at("stage"), c.stage.rawValue());
    // A busy pasteboard is journalled twice, as not sent and as refused; the other stages only as
    // not sent.
    EXPECT_EQ(f.events("paste.refused").size(), c.stage == Stage::busy ? 1u : 0u);
  }
}

// The first delivery stops at its write, so it neither logs a post nor sets the stamp, and the
// second finds nothing to wait for at 0.
TEST(PasteTransactor, AFailedDeliveryDoesNotDelayTheNext) {
  Fixture f;
  f.deliver(f.step("a", Written::refused()));
  f.deliver(f.step("b"));
  f.desktop.runUntilIdle();
  EXPECT_EQ(f.order, (std::vector<std::string>{"b@0", "b sent"}));
}

// The second delivery starts a rest of 200 at 0. The stamp moves to 150, so the wake at 200 finds
// 150 still to go and sleeps again: it leaves at 350, and waitedMs is 200 + 150.
TEST(PasteTransactor, APasteThatLeftDuringTheWaitIsWaitedOutToo) {
  Fixture f;
  f.deliver(f.step("a"));
  f.desktop.runUntilIdle();
  f.deliver(f.step("b"));
  f.desktop.advance(150ms);
  f.settle.markDispatched();  // a real Command-V let through by the key tap
  f.desktop.advance(1s);
  EXPECT_EQ(f.order, (std::vector<std::string>{"a@0", "a sent", "b@350", "b sent"}));
  EXPECT_EQ(f.events("paste.sent")[1].at("waitedMs"), "350");
}

// With no rest to take, the second delivery runs straight away without going through the sleep, so
// both carry the time 0.
TEST(PasteTransactor, NoSettleTimeNoWait) {
  Fixture f;
  f.settleMs = 0;
  f.deliver(f.step("a"));
  f.deliver(f.step("b"));
  f.desktop.runUntilIdle();
  EXPECT_EQ(f.order, (std::vector<std::string>{"a@0", "a sent", "b@0", "b sent"}));
}

// Uses a transactor of its own, since the fixture's cannot be destroyed before the checks. When it
// goes at 50 ms, the first delivery has been sent, the second is asleep and the third is still
// queued.
TEST(PasteTransactor, GoingAwayAnswersTheWaitingDeliveryAndThoseBehindItAsCancelled) {
  Fixture f;
  std::vector<PasteTransaction::Outcome> outcomes;
  auto transactor = std::make_unique<PasteTransactor>(PasteTransactor::Needs{
      .settle = f.settle,
      .settleMs = [] { return int64_t{200}; },
      .journal = f.journal,
      .sleep = [&f](int64_t ms, std::function<void()> resume) {
        f.desktop.executor().main().postAfter(std::chrono::milliseconds(ms), std::move(resume));
      }});
  auto keep = [&outcomes](PasteTransaction::Outcome outcome) { outcomes.push_back(outcome); };
  transactor->deliver(f.step("a"), "pasteNext", keep);
  transactor->deliver(f.step("b"), "pasteNext", keep);
  transactor->deliver(f.step("c"), "pasteNext", keep);
  f.desktop.advance(50ms);
  transactor.reset();
  // Goes past 200 ms, when the posted wake comes due with its transactor gone; the unchanged order
  // shows that nothing was sent by it.
  f.desktop.advance(1s);
  EXPECT_EQ(f.order, (std::vector<std::string>{"a@0", "a sent"}));
  EXPECT_EQ(outcomes, (std::vector{PasteTransaction::Outcome::sent(),
                                   PasteTransaction::Outcome::cancelled(),
                                   PasteTransaction::Outcome::cancelled()}));
}

// Raw names are matched with their case: "Target" with a capital finds no stage.
TEST(PasteTransaction, StagesByName) {
  EXPECT_EQ(Stage::fromRaw("overwritten"), Stage(Stage::overwritten));
  EXPECT_EQ(Stage::fromRaw("Target"), std::nullopt);
  EXPECT_TRUE(PasteTransaction::Outcome::sent().wasSent());
  EXPECT_FALSE(Written::busy().wasWritten());
}

}  // namespace
}  // namespace tavilune::kit
