// The card previewed for a drag from another application: read under the
// pasteboard lock, once per drag content, never showing marked text.
#include "kit/Interface/drag_preview.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "platform/sim/data_detector.h"
#include "platform/sim/desktop.h"

namespace tavilune::kit {
namespace drag_preview_test {
namespace {

using namespace std::chrono_literals;
using platform::sim::OfferedItem;
namespace type = platform::pasteboardType;

// Members build in declaration order: the journal, budget and access take references or callbacks
// into the desktop, so it has to come first. Two of the callbacks hold this, which ties them to
// the fixture's address; a fixture must not be copied or moved.
struct Fixture {
  platform::sim::Desktop desktop;
  platform::sim::DataDetector detector;
  Journal journal{100, [this] { return desktop.clock().uptimeNanoseconds(); }};
  KeyBudget budget{desktop.clock(), [this] { return desktop.executor().isMainThread(); }};
  PasteboardAccess access{{.clock = desktop.clock(),
                           .workspace = desktop.workspace(),
                           .journal = journal,
                           .budget = budget}};
  DragPreview preview{access, &detector};
  platform::sim::Pasteboard& drag = desktop.pasteboards().drag();
};

// Each pass appends two regional indicators of four bytes each. flags(81) is 648 bytes, exactly
// the first window titleOf splits, (80 + 1) * 8; it finds 81 cluster ends and cuts at the
// eightieth, byte 640.
std::string flags(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += "\U0001F1EB\U0001F1F7";
  return out;
}

TEST(DragPreview, TitlesTextByItsFirstLineWithinEightyCharacters) {
  struct Case {
    std::string text;
    std::optional<std::string> title;
  };
  const std::string eighty(80, 'a');
  // The padded case shows that trimming comes before measuring: 103 bytes go in, but only the
  // three left after the trim are split into clusters.
  const std::vector<Case> cases{
      {"\n\n  \tFirst line\nsecond", "First line"},
      {eighty + "bcd", eighty},
      {"abc" + std::string(100, ' '), "abc"},
      {" \n\u00A0\u3000 \n", std::nullopt},
      {"", std::nullopt},
      // Eighty clusters, not bytes: each flag is one cluster of eight bytes.
      {flags(81), flags(80)},
      {"line\r\nnext", "line"},
  };
  for (const auto& c : cases) EXPECT_EQ(DragPreview::titleOf(c.text), c.title) << c.text;
}

TEST(DragPreview, AFileWinsOverTextAndOnlyTheFirstFileIsNamed) {
  Fixture f;
  // The first item offers both forms, so the result depends on read looking through every item for
  // a file before it turns to text.
  f.drag.copy({OfferedItem{}
                   .with(type::fileURL, "file:///Users/ada/Notes%20one.txt")
                   .with(type::string, "/Users/ada/Notes one.txt"),
               OfferedItem{}.with(type::fileURL, "file:///Users/ada/two.txt")});
  const auto card = f.preview.of(f.drag);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->id, "incoming");
  EXPECT_EQ(card->kind, ItemKind::file);
  EXPECT_EQ(card->title, "Notes one.txt");
}

TEST(DragPreview, TextIsKindedByWhatItReads) {
  Fixture f;
  // The kind is detected on the trimmed title, not on the raw text, so the spaces and the newline
  // around the address do not matter.
  f.drag.copyText("  https://example.com/page\n");
  const auto card = f.preview.of(f.drag);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->kind, ItemKind::link);
  EXPECT_EQ(card->title, "https://example.com/page");
}

TEST(DragPreview, AMarkedContentIsPreviewedWithoutReadingItsText) {
  for (const char* marker : {"org.nspasteboard.ConcealedType", "org.nspasteboard.TransientType"}) {
    Fixture f;
    // The marker carries no data: read decides from the offered type names alone, before it asks
    // for any bytes.
    f.drag.copy({OfferedItem{}.with(type::string, "hunter2").with(marker, "")});
    const auto card = f.preview.of(f.drag);
    ASSERT_TRUE(card) << marker;
    EXPECT_EQ(card->title, "") << marker;
    // An empty title alone would not show that the text stayed unread; the read count does.
    EXPECT_EQ(f.drag.readsOf(type::string), 0) << marker;
  }
}

TEST(DragPreview, ReadsOncePerDragContentAndAgainWhenItChanges) {
  Fixture f;
  f.drag.copyText("first");
  EXPECT_EQ(f.preview.of(f.drag)->title, "first");
  // Same pasteboard, same change count: the second call answers from the kept preview and the
  // count stays at one.
  EXPECT_EQ(f.preview.of(f.drag)->title, "first");
  EXPECT_EQ(f.drag.readsOf(type::string), 1);
  f.drag.copyText("second");
  EXPECT_EQ(f.preview.of(f.drag)->title, "second");
  EXPECT_EQ(f.drag.readsOf(type::string), 2);
  // The change count has not moved here, so only the dropped record makes the next call read
  // again.
  f.preview.forget();
  EXPECT_EQ(f.preview.of(f.drag)->title, "second");
  EXPECT_EQ(f.drag.readsOf(type::string), 3);
}

TEST(DragPreview, ABusyLockGivesNoPreviewAndIsTriedAgainOnTheNextMove) {
  Fixture f;
  f.drag.copyText("held");
  std::promise<void> holding;
  std::promise<void> release;
  std::thread other([&] {
    auto hold = f.access.holdWithoutLimit();
    holding.set_value();
    release.get_future().wait();
  });
  // Without this wait the preview could take the lock before the other thread has it.
  holding.get_future().wait();
  const auto start = f.desktop.clock().uptime();
  EXPECT_FALSE(f.preview.of(f.drag));
  // Time is read from the desktop's own clock, so the wait for the lock can be compared exactly.
  EXPECT_EQ(f.desktop.clock().uptime() - start, 60ms);
  // The other thread keeps the lock until this is set, so joining before it would never return.
  release.set_value();
  other.join();
  // The failed call returned before it stored anything, so the unchanged content is read now
  // instead of an empty answer being repeated.
  EXPECT_EQ(f.preview.of(f.drag)->title, "held");
}

}  // namespace
}  // namespace drag_preview_test
}  // namespace tavilune::kit
