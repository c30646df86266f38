// The simulated pasteboard server: change counts, copied bytes, providers,
// snapshots, injected writes and failing writes.
#include "platform/sim/pasteboard.h"

#include <gtest/gtest.h>

#include "platform/sim/desktop.h"

namespace tavilune::platform::sim {
namespace {

using namespace std::chrono_literals;

PasteboardItem textItem(std::string_view text) {
  PasteboardItem item;
  item.set("public.utf8-plain-text", pasteboardBytes(text));
  return item;
}

TEST(SimPasteboard, ClearingAnswersTheNewCountAndWritingLeavesIt) {
  Desktop desktop;
  auto& board = desktop.pasteboards().general();
  const auto before = board.changeCount();
  const auto cleared = board.clearContents();
  EXPECT_EQ(cleared, before + 1);
  EXPECT_TRUE(board.writeObjects({textItem("hello")}));
  // The number the clear answered still holds after the write, so a writer can compare against it
  // later to see whether anyone else has written.
  EXPECT_EQ(board.changeCount(), cleared);
  ASSERT_EQ(board.itemTypes()->size(), 1u);
}

TEST(SimPasteboard, WritesAndReadsCopyTheBytesAndCountThem) {
  Desktop desktop;
  auto& board = desktop.pasteboards().general();
  auto bytes = pasteboardBytes(std::string(1000, 'x'));
  PasteboardItem item;
  item.set("public.utf8-plain-text", bytes);
  board.clearContents();
  board.writeObjects({item});
  // items hands out the server's own buffers without copying them, so comparing pointers shows
  // that the write made a copy. It also adds nothing to the bytes read.
  EXPECT_NE(board.items()[0].entries[0].bytes.get(), bytes.get());
  EXPECT_EQ(board.bytesWritten(), 1000u);
  auto read = board.data(0, "public.utf8-plain-text");
  auto again = board.data(0, "public.utf8-plain-text");
  ASSERT_TRUE(read && again && *read && *again);
  EXPECT_EQ(**read, *bytes);
  EXPECT_NE(read->get(), bytes.get());
  EXPECT_NE(read->get(), again->get());
  // Two reads of 1000 bytes each; every read makes a fresh copy, even of the same entry.
  EXPECT_EQ(board.bytesRead(), 2000u);
  EXPECT_EQ(board.readsOf("public.utf8-plain-text"), 2);
}

TEST(SimPasteboard, AnEntryWrittenInTwoPiecesIsOneRepresentationCopiedOnce) {
  Desktop desktop;
  auto& board = desktop.pasteboards().general();
  PasteboardItem item;
  item.set("public.utf8-plain-text", pasteboardBytes(std::string(1000, 'x')), pasteboardBytes(", "));
  board.clearContents();
  board.writeObjects({item});
  // 1000 and 2 bytes, joined in one copy. Joining first and copying afterwards would have counted
  // them twice.
  EXPECT_EQ(board.bytesWritten(), 1002u);
  auto read = board.data(0, "public.utf8-plain-text");
  ASSERT_TRUE(read && *read);
  EXPECT_EQ(std::string((*read)->begin(), (*read)->end()), std::string(1000, 'x') + ", ");
}

TEST(SimPasteboard, ProvidersTakeTheirTimeAndSilentOnesGiveNothingAfterTheTimeOut) {
  Desktop desktop;
  auto& board = desktop.pasteboards().general();
  board.copy({OfferedItem()
                  .lazy("public.rtf", Provider{.takes = 150ms, .gives = pasteboardBytes("{rtf}")})
                  .lazy("public.html", Provider{.takes = 0ms, .gives = std::nullopt})});
  // Time here is the desktop's simulated clock, so the waits can be checked exactly.
  const auto start = desktop.clock().uptime();
  EXPECT_TRUE(board.data(0, "public.rtf"));
  EXPECT_EQ(desktop.clock().uptime() - start, 150ms);
  // With nothing to give, the 0 ms is ignored and the full second passes, which makes 1150 ms
  // since the start.
  EXPECT_FALSE(board.data(0, "public.html"));
  EXPECT_EQ(desktop.clock().uptime() - start, 150ms + Pasteboard::providerTimeout);
}

TEST(SimPasteboard, AReferenceKeepsItsSnapshotAfterThePasteboardMovesOn) {
  Desktop desktop;
  auto& board = desktop.pasteboards().general();
  auto reference = desktop.pasteboards().reference(Pasteboards::clipboardName);
  ASSERT_TRUE(reference);
  // The reference took its snapshot when it was made, and nothing has been copied since.
  EXPECT_FALSE(reference->synchronize());
  board.copyText("first");
  EXPECT_TRUE(reference->synchronize());
  EXPECT_FALSE(reference->synchronize());
  board.copyText("second");
  // The pasteboard holds "second" by now, but the reference last synchronized on "first" and reads
  // from that.
  auto kept = reference->data(0, "public.utf8-plain-text");
  ASSERT_TRUE(kept);
  EXPECT_EQ(std::string(kept.value()->begin(), kept.value()->end()), "first");
  EXPECT_EQ(reference->flavors(0), std::vector<std::string>{"public.utf8-plain-text"});
  EXPECT_FALSE(reference->flavors(1));
  EXPECT_FALSE(reference->put(pasteboardBytes("x"), "public.data", 0));
}

TEST(SimPasteboard, AnotherApplicationWritesBetweenAClearAndTheWrite) {
  Desktop desktop;
  auto& board = desktop.pasteboards().general();
  // Runs inside clearContents, once the clear is done and before it returns, so the write below
  // always comes too late.
  board.at(Moment::AfterClear, [&] { board.copyText("theirs"); });
  const auto ours = board.clearContents();
  EXPECT_FALSE(board.writeObjects({textItem("ours")}));
  // The clear's number was fixed before the other copy moved the count on by one. The refused
  // write adds nothing, so the one item listed is theirs.
  EXPECT_EQ(board.changeCount(), ours + 1);
  EXPECT_EQ(board.itemTypes()->size(), 1u);
}

TEST(SimPasteboard, FailingWritesAndDroppedFileItems) {
  Desktop desktop;
  auto& board = desktop.pasteboards().general();
  board.failWrites(1);
  board.clearContents();
  EXPECT_FALSE(board.writeObjects({textItem("a")}));
  // The failure was used up and left the ownership in place, so the same write goes through
  // without a second clear.
  EXPECT_TRUE(board.writeObjects({textItem("a")}));

  board.dropFileItems(true);
  PasteboardItem file;
  file.set("public.file-url", pasteboardBytes("file:///tmp/a"));
  file.set("com.tavilune.own-write", pasteboardBytes("\x01"));
  board.clearContents();
  board.writeObjects({file});
  // Only the file address is dropped; its item stays, with the marker as its one type.
  EXPECT_EQ(board.itemTypes(),
            (std::vector<std::vector<std::string>>{{"com.tavilune.own-write"}}));
}

TEST(PropertyList, ListsAndDictionariesSurviveTheirBytes) {
  // The address contains <, > and &, which would corrupt a markup encoding that did not escape
  // them, and the dictionary is nested to cover more than one depth.
  PropertyList::Dictionary resource{{"WebResourceURL", PropertyList{std::string("https://a.b/<c>&")}}};
  PropertyList archive{PropertyList::Dictionary{{"WebMainResource", PropertyList{resource}}}};
  auto bytes = encodePropertyList(archive);
  EXPECT_EQ(decodePropertyList(bytes), archive);

  PropertyList paths{PropertyList::List{PropertyList{std::string("/a")}, PropertyList{std::string("/b")}}};
  auto back = decodePropertyList(encodePropertyList(paths));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->strings(), (std::vector<std::string>{"/a", "/b"}));
  const std::string junk = "not a plist";
  // Bytes that are no property list give an empty answer, which callers such as propertyList pass
  // on.
  EXPECT_FALSE(decodePropertyList({reinterpret_cast<const std::uint8_t*>(junk.data()), junk.size()}));
}

}  // namespace
}  // namespace tavilune::platform::sim
