// The clipboard clearer on the simulated pasteboard: it empties only our own
// write, leaves another application's copy alone, and answers busy while the
// pasteboard's lock is held elsewhere.
#include "app/Services/own_clipboard_clearer.h"

#include <gtest/gtest.h>

#include "app/testing/paste_world.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;
using platform::sim::OfferedItem;
using testing::PasteWorld;
using Cleared = OwnClipboardClearer::Cleared;

// Runs the clearer in a simulated desktop with another application in front and the monitor
// already started and settled, so what a test does next is the first change after that. Each test
// puts something on the board, notes its change count, clears, and compares the count and the
// types left.
struct Clearing : PasteWorld {
  Clearing() {
    bringToFront("com.example.notes", "Notes");
    launchApp();
    monitor->start();
    monitor->rememberExisting();
    desktop.runUntilIdle();
  }
  Cleared clear() { return OwnClipboardClearer({.pasteboard = board, .access = access(), .monitor = *monitor}).clear(); }
  // A board whose types can't be read also comes out empty here, so the tests look at the change
  // count too.
  std::vector<std::vector<std::string>> types() {
    return board.itemTypes().value_or(std::vector<std::vector<std::string>>{});
  }
};

TEST(OwnClipboardClearer, OurOwnWriteIsClearedAndTakenForNoCopy) {
  Clearing w;
  ASSERT_TRUE(w.writer().writeText("Ada", *w.monitor).wasWritten());
  const int64_t written = w.board.changeCount();
  EXPECT_EQ(w.clear(), Cleared::cleared);
  // Clearing is itself a change, so the count has to rise.
  EXPECT_GT(w.board.changeCount(), written);
  EXPECT_TRUE(w.types().empty());
  // Gives the monitor simulated time to notice the clear; without it an empty `copies` would prove
  // little.
  w.desktop.advance(300ms);
  EXPECT_TRUE(w.copies.empty()) << "our own clear is no copy";
}

TEST(OwnClipboardClearer, AnotherApplicationsCopyIsNotOursToClear) {
  Clearing w;
  w.board.copy({OfferedItem().with("public.utf8-plain-text", "the person's")});
  const int64_t copied = w.board.changeCount();
  EXPECT_EQ(w.clear(), Cleared::notOurs);
  // An unchanged count shows that the board was not even rewritten with the same content.
  EXPECT_EQ(w.board.changeCount(), copied);
  EXPECT_EQ(w.types(), (std::vector<std::vector<std::string>>{{"public.utf8-plain-text"}}));
}

TEST(OwnClipboardClearer, ALockHeldElsewhereIsBusyAndLeavesTheClipboard) {
  Clearing w;
  ASSERT_TRUE(w.writer().writeText("Ada", *w.monitor).wasWritten());
  const int64_t written = w.board.changeCount();
  {
    // Held only to the end of this block, so the checks after it read the board with the lock
    // free.
    const testing::LockHeldElsewhere held(w.access());
    w.monitor->stop();  // settling would wait for the same lock
    EXPECT_EQ(w.clear(), Cleared::busy);
  }
  EXPECT_EQ(w.board.changeCount(), written);
  EXPECT_FALSE(w.types().empty());
}

}  // namespace
}  // namespace tavilune::app
