// The Flow store over a real engine: what it publishes and when, the ids and
// times it gives new copies, and moving a copy to the front.
#include "app/Services/paste_flow_store.h"

#include <gtest/gtest.h>

#include "app/Services/testing/paste_flow_store_access.h"
#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace {

using Reading = PasteFlowStore::Reading;

// Limits far above what these tests store: 500 copies and 100 x 1,048,576 = 104,857,600 bytes.
core::SettingsData engineSettings() {
  core::SettingsData s;
  s.max_items = 500;
  s.max_memory_bytes = 100ull << 20;
  s.separator = core::SeparatorKind::Newline;
  return s;
}

// One plain-text representation holding the string's bytes, without a terminator.
Reading text(const std::string& value) {
  return {{"public.utf8-plain-text", std::vector<std::uint8_t>(value.begin(), value.end())}};
}

// Each test gets a new simulated desktop and store. The desktop is declared first because the
// store takes its clock while being built; it is also destroyed last, after the store.
class PasteFlowStoreTest : public ::testing::Test {
 protected:
  PasteFlowStoreTest() {
    desktop.advance(std::chrono::milliseconds(400));  // within the first whole second
    // Set on the engine, past changing(), so the store still shows its defaults when a test
    // starts.
    PasteFlowStoreAccess::engine(store).set_enabled(true);  // not yet published
  }
  std::vector<std::string> ids() const {
    std::vector<std::string> out;
    for (const auto& v : store.views()) out.push_back(v.id);
    return out;
  }

  platform::sim::Desktop desktop;
  PasteFlowStore store{{.engineSettings = engineSettings(), .clock = desktop.clock()}};
};

TEST_F(PasteFlowStoreTest, ShowsNothingUntilTheFirstRefresh) {
  // Given to the engine directly under a fixed id, so views() must stay empty until refresh()
  // reads the engine.
  PasteFlowStoreAccess::engine(store).observe_copy("A", 1, {{"public.utf8-plain-text", {'a'}, {}}}, false, std::nullopt);
  EXPECT_TRUE(store.views().empty());
  EXPECT_EQ(store.statusView(), core::FlowStatusView{});
  EXPECT_TRUE(std::holds_alternative<core::arming::Next>(store.arming()));
  store.refresh();
  EXPECT_EQ(ids(), std::vector<std::string>{"A"});
  EXPECT_TRUE(store.statusView().enabled);
}

TEST_F(PasteFlowStoreTest, NewCopiesGetUpperCaseIdsAndTheWholeSecond) {
  store.observeCopy(text("one"), false, std::nullopt);
  store.observeCopy(text("two"), false, core::SourceData{"com.example.mail", "Mail", {}});
  ASSERT_EQ(store.views().size(), 2u);
  const auto& a = store.views()[0];
  const auto& b = store.views()[1];
  EXPECT_NE(a.id, b.id);
  // 36 characters is the length of a hyphenated UUID: 32 hex digits and 4 hyphens. Comparing the
  // id with its upper-cased copy shows that it has no lower-case letter.
  EXPECT_EQ(a.id.size(), 36u);
  EXPECT_EQ(a.id, [&] {
    std::string up = a.id;
    for (char& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return up;
  }());
  // The clock stands 400 ms past this second; the fraction is dropped, and both copies get the
  // same time.
  EXPECT_EQ(a.created_at, 1'767'225'600u);
  EXPECT_EQ(b.created_at, a.created_at);
  EXPECT_EQ(b.source_app, "com.example.mail");
}

TEST_F(PasteFlowStoreTest, AnEmptyCaptureIsGivenSizeZero) {
  store.capture(PasteFlowStore::Reading{}, std::nullopt);
  for (const auto& v : store.views()) {
    const auto entry = store.entry(v.id);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->estimated_size, 0u);
  }
}

TEST_F(PasteFlowStoreTest, EveryRefreshNotifiesButSwitchesOnlyOnChange) {
  int states = 0, armings = 0, plain = 0;
  auto a = store.state().changes().connect([&](const auto&) { ++states; });
  // This stream and the next give their current value on connecting, which dropFirst() discards so
  // that just the later values are counted.
  auto b = store.armingStream().dropFirst().connect([&](const auto&) { ++armings; });
  auto c = store.plainTextStream().dropFirst().connect([&](bool) { ++plain; });
  store.refresh();
  store.refresh();
  EXPECT_EQ(states, 2);
  EXPECT_EQ(armings, 0);
  EXPECT_EQ(plain, 0);
  store.setPlainText(true);
  EXPECT_EQ(plain, 1);
  EXPECT_TRUE(store.plainText());
}

TEST_F(PasteFlowStoreTest, ClearingAnEmptyFlowAnswersFalseAndStillRefreshes) {
  int states = 0;
  auto a = store.state().changes().connect([&](const auto&) { ++states; });
  // The engine had nothing to clear, yet changing() publishes whatever the answer, hence one
  // notification.
  EXPECT_FALSE(store.clearFlow());
  EXPECT_EQ(states, 1);
}

TEST_F(PasteFlowStoreTest, PreparingAPasteConsumesNothing) {
  store.observeCopy(text("one"), false, std::nullopt);
  const auto next = store.prepareNextPaste(false);
  ASSERT_TRUE(std::holds_alternative<PasteFlowStore::PreparedPaste>(next));
  const auto& paste = std::get<PasteFlowStore::PreparedPaste>(next);
  EXPECT_EQ(paste.entry.id, store.views()[0].id);
  EXPECT_EQ(paste.form, PasteForm{});
  EXPECT_TRUE(paste.consumes);
  // statusView() is the published state, so it is refreshed first; pending then shows what the
  // engine holds now.
  store.refresh();
  EXPECT_EQ(store.statusView().pending, 1u);
}

TEST_F(PasteFlowStoreTest, NothingToPasteFromAnEmptyFlow) {
  EXPECT_TRUE(std::holds_alternative<PasteFlowStore::Nothing>(store.prepareNextPaste(false)));
}

TEST_F(PasteFlowStoreTest, TextPayloadIsTheFirstValidPlainText) {
  store.observeCopy(text("hello"), false, std::nullopt);
  // 0xff cannot occur in UTF-8, so this copy has the plain-text type but no valid text, and the
  // answer is nullopt rather than repaired text.
  store.observeCopy({{"public.utf8-plain-text", {0xff, 0xfe}}}, false, std::nullopt);
  EXPECT_EQ(store.textPayload(store.views()[0].id), "hello");
  EXPECT_EQ(store.textPayload(store.views()[1].id), std::nullopt);
  EXPECT_EQ(store.textPayload("no such copy"), std::nullopt);
}

TEST_F(PasteFlowStoreTest, SetAsNextMovesAWaitingCopyToTheFront) {
  for (const char* t : {"a", "b", "c", "d", "e"}) store.observeCopy(text(t), false, std::nullopt);
  store.consumeNext();
  store.consumeNext();
  // A snapshot taken after two copies were consumed: a and b are behind, c is next, d and e wait
  // after it.
  const auto before = ids();
  struct Case {
    std::string id;
    bool moves;
  } cases[] = {
      {before[2], false},         // already next
      {before[0], false},         // behind
      {"no such copy", false},    // unknown
      {before[4], true},          // the third waiting copy comes next
  };
  // The case that moves comes last, since it changes which copy is next and the first case relies
  // on that being c.
  for (const auto& c : cases) {
    int states = 0;
    auto sub = store.state().changes().connect([&](const auto&) { ++states; });
    store.setAsNext(c.id);
    EXPECT_EQ(states, c.moves ? 1 : 0) << c.id;
  }
  // From a b c d e, moving e gives a b e c d: the consumed copies keep their places.
  std::vector<std::string> expected = {before[0], before[1], before[4], before[2], before[3]};
  EXPECT_EQ(ids(), expected);
  // Positions count from zero over the whole list, consumed copies included.
  EXPECT_EQ(store.views()[2].position, 2u);
}

}  // namespace
}  // namespace tavilune::app
