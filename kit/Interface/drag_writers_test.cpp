// What a copy dragged out of the pile puts on the drag pasteboard.
#include "kit/Interface/drag_writers.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/Paste/file_url.h"
#include "platform/sim/desktop.h"

namespace tavilune::kit {
namespace drag_writers_test {
namespace {

core::RepresentationData rep(const std::string& type, const std::string& text) {
  return {type, core::Bytes(text.begin(), text.end())};
}

std::string text(const platform::PasteboardBytes& bytes) { return {bytes->begin(), bytes->end()}; }

TEST(DragWriters, FilesLeaveAsOneItemEachAndNothingElse) {
  platform::sim::Desktop desktop;
  // The text sits between the two files on purpose: it is skipped, and the files still come out in
  // their own order.
  const auto items = DragWriters::of({rep(platform::pasteboardType::fileURL, "file:///tmp/a%20b.txt"),
                                      rep(platform::pasteboardType::string, "a b.txt"),
                                      rep(platform::pasteboardType::fileURL, "file:///tmp/c.png")},
                                     desktop.workspace());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].types(), (std::vector<std::string>{platform::pasteboardType::fileURL}));
  // The address was decoded to a path and encoded again on the way, so the space has to come back
  // as %20.
  EXPECT_EQ(text(items[0].entries[0].bytes), "file:///tmp/a%20b.txt");
  EXPECT_EQ(text(items[1].entries[0].bytes), "file:///tmp/c.png");
}

TEST(DragWriters, AnythingElseLeavesAsOneItemWithEveryForm) {
  platform::sim::Desktop desktop;
  // An address that is no file is carried as it was read, beside the text.
  const auto items = DragWriters::of({rep(platform::pasteboardType::fileURL, "https://example.com/"),
                                      rep(platform::pasteboardType::string, "Ada"),
                                      rep(platform::pasteboardType::html, "<b>Ada</b>")},
                                     desktop.workspace());
  // The web address yields no file path, so the list of files stays empty and all three forms go
  // into one item.
  ASSERT_EQ(items.size(), 1u);
  // The order is compared as well as the content: forms are set in the order of the
  // representations, with no sorting.
  EXPECT_EQ(items[0].types(), (std::vector<std::string>{platform::pasteboardType::fileURL,
                                                        platform::pasteboardType::string,
                                                        platform::pasteboardType::html}));
  EXPECT_EQ(text(items[0].entries[2].bytes), "<b>Ada</b>");
  // An empty copy has to give no items at all, not one item without types, because the caller
  // tells from the empty list that no drag starts.
  EXPECT_TRUE(DragWriters::of({}, desktop.workspace()).empty()) << "nothing to drag";
}

TEST(DragWriters, AFileNamedByReferenceLeavesUnderItsPath) {
  platform::sim::Desktop desktop;
  // The workspace makes the reference itself, so it can resolve it again; the identifier on the
  // next line was never handed out by it.
  const std::string reference = desktop.workspace().fileReference("/tmp/report 2.pdf");
  const std::string unknown = "/.file/id=6571367.999999";
  const auto items = DragWriters::of({rep(platform::pasteboardType::fileURL, FileURL::address(reference)),
                                      rep(platform::pasteboardType::fileURL, FileURL::address(unknown))},
                                     desktop.workspace());
  // Both references read as file paths, so neither is dropped, whether or not the workspace can
  // resolve it.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(text(items[0].entries[0].bytes), "file:///tmp/report%202.pdf");
  // A reference the workspace does not know leaves as it was read.
  EXPECT_EQ(text(items[1].entries[0].bytes), FileURL::address(unknown));
}

}  // namespace
}  // namespace drag_writers_test
}  // namespace tavilune::kit
