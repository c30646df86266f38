// Reading one copy from the simulated pasteboard as the capture plan says.
#include "app/Services/clipboard_reading.h"

#include <gtest/gtest.h>

#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace clipboard_reading_test {
namespace {

using platform::sim::OfferedItem;
using namespace ClipboardReading;

// Keeps the order of reading, which the comparisons below check along with the types.
std::vector<std::string> typesOf(const Representations& reps) {
  std::vector<std::string> out;
  for (const auto& rep : reps) out.push_back(rep.type_identifier);
  return out;
}

// The board refers into the desktop, so the desktop has to be declared first: members are
// initialised in the order of declaration.
struct Fixture {
  platform::sim::Desktop desktop;
  platform::sim::Pasteboard& board = desktop.pasteboards().general();
};

TEST(ClipboardReading, OurOwnWriteIsNotReadUnlessExempted) {
  Fixture f;
  f.board.copy({OfferedItem().with("public.utf8-plain-text", "ours").with(
      std::string(ownWriteMarkerType), "\x01")});
  EXPECT_TRUE(captureRepresentations(f.board, false).empty());
  EXPECT_TRUE(carriesOwnWriteMarker(f.board));
  // With the exemption the marker is erased before planning, so it is missing from the result too
  // and only the text remains.
  EXPECT_EQ(typesOf(captureRepresentations(f.board, true)),
            std::vector<std::string>{"public.utf8-plain-text"});
}

TEST(ClipboardReading, AConcealedCopyIsOnlyItsMarkersAndItsTextIsNeverRead) {
  Fixture f;
  f.board.copy({OfferedItem()
                    .with("public.utf8-plain-text", "hunter2")
                    .with("org.nspasteboard.ConcealedType", "")
                    .with("org.nspasteboard.TransientType", "")});
  const auto reps = captureRepresentations(f.board, false);
  EXPECT_EQ(typesOf(reps), (std::vector<std::string>{"org.nspasteboard.ConcealedType",
                                                     "org.nspasteboard.TransientType"}));
  // The sizes are zero because the code fills in shared empty bytes, not because the markers were
  // offered empty; the last check shows that even the marker type is not read.
  for (const auto& rep : reps) EXPECT_EQ(rep.size(), 0u);
  EXPECT_EQ(f.board.readsOf("public.utf8-plain-text"), 0);
  EXPECT_EQ(f.board.readsOf("org.nspasteboard.ConcealedType"), 0);
}

// Two kinds of several items. With three texts, the text of each item is read and the first one's
// RTF is not. With files, both addresses are read and so is the text beside the second.
TEST(ClipboardReading, WhatIsReadOfSeveralItems) {
  Fixture f;
  f.board.copy({OfferedItem().with("public.utf8-plain-text", "a").with("public.rtf", "{a}"),
                OfferedItem().with("public.utf8-plain-text", "b"),
                OfferedItem().with("public.utf8-plain-text", "c")});
  EXPECT_EQ(typesOf(captureRepresentations(f.board, false)),
            std::vector<std::string>(3, "public.utf8-plain-text"));
  EXPECT_EQ(f.board.readsOf("public.rtf"), 0);

  // The "x" is no property list and does not need to be: a file address is among the types read,
  // so withLegacyFileAddresses() returns before it asks for the older list.
  f.board.copy({OfferedItem().with("public.file-url", "file:///tmp/a").with("NSFilenamesPboardType", "x"),
                OfferedItem().with("public.file-url", "file:///tmp/b").with("public.utf8-plain-text", "b")});
  EXPECT_EQ(typesOf(captureRepresentations(f.board, false)),
            (std::vector<std::string>{"public.file-url", "public.file-url", "public.utf8-plain-text"}));
}

// Only the list of paths is offered, with no file address, so the result is made of it alone: one
// address for each path, the space written as %20, and the list itself not among the
// representations.
TEST(ClipboardReading, TheLegacyListOfPathsBecomesFileAddresses) {
  Fixture f;
  platform::PropertyList paths{platform::PropertyList::List{
      platform::PropertyList{std::string("/tmp/a b")}, platform::PropertyList{std::string("/tmp/c")}}};
  const auto bytes = platform::encodePropertyList(paths);
  f.board.copy({OfferedItem().with(
      "NSFilenamesPboardType", std::make_shared<const std::vector<std::uint8_t>>(bytes))});
  const auto reps = captureRepresentations(f.board, false);
  ASSERT_EQ(reps.size(), 2u);
  EXPECT_EQ(reps[0].text_view(), "file:///tmp/a%20b");
  EXPECT_EQ(reps[1].type_identifier, "public.file-url");
}

TEST(ClipboardReading, ReadsEachTypeOnceAndKeepsTheBytesThePasteboardHandsOut) {
  Fixture f;
  auto bytes = platform::pasteboardBytes(std::string(4096, 'x'));
  f.board.copy({OfferedItem().with("public.utf8-plain-text", bytes)});
  const auto reps = captureRepresentations(f.board, false);
  ASSERT_EQ(reps.size(), 1u);
  ASSERT_TRUE(reps[0].bytes);
  // Compares contents, not pointers, since the simulated server hands out a copy of its own. Its
  // 4096 bytes are counted once below, which rules out a second read.
  EXPECT_EQ(*reps[0].bytes, *bytes);
  // The server's copy out is the only one: the representation holds it.
  EXPECT_EQ(f.board.bytesRead(), bytes->size());
  EXPECT_EQ(reps[0].bytes.use_count(), 1);
}

// The cases differ in which of the two sources holds a usable web address, and in what happens
// when neither does.
TEST(ClipboardReading, ThePageOfABrowserCopy) {
  // The spaces and the line break around the address have to be trimmed off; left in place they
  // would make isWebAddress() refuse it.
  platform::PropertyList::Dictionary resource{
      {"WebResourceURL", platform::PropertyList{std::string(" https://example.org/a \n")}}};
  platform::PropertyList archive{
      platform::PropertyList::Dictionary{{"WebMainResource", platform::PropertyList{resource}}}};
  const auto archived = core::Representation::adopt("com.apple.webarchive",
                                                    platform::encodePropertyList(archive));
  auto source = [](std::string_view url) {
    return core::Representation::adopt("org.chromium.source-url", {url.begin(), url.end()});
  };
  // A file address is no web page, so the archive behind it is used.
  EXPECT_EQ(page({source("file:///x"), archived}), "https://example.org/a");
  // The scheme is compared without regard to case, but the address is returned as it was written.
  EXPECT_EQ(page({source("HTTP://a.b/c"), archived}), "HTTP://a.b/c");
  // These bytes are not valid UTF-8, so they count as an empty address and the archive is tried.
  EXPECT_EQ(page({source("\xff\xfe"), archived}), "https://example.org/a");
  EXPECT_EQ(page({source("ftp://a.b")}), std::nullopt);
  // Plain text that reads like a web address is content and not a source; its type is not one that
  // page() looks at.
  EXPECT_EQ(page({core::Representation::plain_text("https://a.b")}), std::nullopt);
}

TEST(ClipboardReading, TheSourceIsNeverThisApplication) {
  Fixture f;
  auto& workspace = f.desktop.workspace();
  workspace.launch({.pid = 7, .bundleID = "com.example.notes", .name = "Notes"});
  workspace.activate(7);
  const auto front = frontmostApplication(workspace);
  EXPECT_EQ(front, (Front{"com.example.notes", "Notes"}));
  EXPECT_TRUE(isFromExcludedApplication(workspace, {"com.example.notes"}));
  // The same application is in front as in the line above; an empty list excludes nobody.
  EXPECT_FALSE(isFromExcludedApplication(workspace, {}));
  // An application is in front, but a reading without representations has no source.
  EXPECT_FALSE(source(front, {}));
  // With this application in front there is no source at all; the one in front before is not
  // remembered in its place.
  workspace.activate(workspace.ownPid());
  EXPECT_FALSE(frontmostApplication(workspace));
}

}  // namespace
}  // namespace clipboard_reading_test
}  // namespace tavilune::app
