// What a copy dragged out of the pile puts on the drag pasteboard.
#include "kit/Interface/drag_writers.h"

#include <gtest/gtest.h>

#include <string>

namespace tavilune::kit {
namespace drag_writers_test {
namespace {

core::RepresentationData rep(const std::string& type, const std::string& text) {
  return {type, core::Bytes(text.begin(), text.end()), {}};
}

std::string text(const platform::PasteboardBytes& bytes) { return {bytes->begin(), bytes->end()}; }

TEST(DragWriters, FilesLeaveAsOneItemEachAndNothingElse) {
  const auto items = DragWriters::of({rep(platform::pasteboardType::fileURL, "file:///tmp/a%20b.txt"),
                                      rep(platform::pasteboardType::string, "a b.txt"),
                                      rep(platform::pasteboardType::fileURL, "file:///tmp/c.png")});
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].types(), (std::vector<std::string>{platform::pasteboardType::fileURL}));
  EXPECT_EQ(text(items[0].entries[0].bytes), "file:///tmp/a%20b.txt");
  EXPECT_EQ(text(items[1].entries[0].bytes), "file:///tmp/c.png");
}

TEST(DragWriters, AnythingElseLeavesAsOneItemWithEveryForm) {
  // An address that is no file is carried as it was read, beside the text.
  const auto items = DragWriters::of({rep(platform::pasteboardType::fileURL, "https://example.com/"),
                                      rep(platform::pasteboardType::string, "Ada"),
                                      rep(platform::pasteboardType::html, "<b>Ada</b>")});
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].types(), (std::vector<std::string>{platform::pasteboardType::fileURL,
                                                        platform::pasteboardType::string,
                                                        platform::pasteboardType::html}));
  EXPECT_EQ(text(items[0].entries[2].bytes), "<b>Ada</b>");
  EXPECT_TRUE(DragWriters::of({}).empty()) << "nothing to drag";
}

}  // namespace
}  // namespace drag_writers_test
}  // namespace tavilune::kit
