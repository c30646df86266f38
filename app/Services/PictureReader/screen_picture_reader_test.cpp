/*
 * Runs the reader between two doubles, one answering the still and one the lines, with a simulated
 * desktop supplying the clock and the executor. The tests set the answers and delays on the
 * doubles, run one read through World, then look at the pieces, the journal and what the doubles
 * were asked. Because a still is handed over by shared pointer, a test can also look into it after
 * the read and see whether its image is gone.
 */
#include "app/Services/PictureReader/screen_picture_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/sim/desktop.h"
#include "platform/testing/task_answer.h"

namespace tavilune::app {
namespace screen_picture_reader_test {
namespace {

using kit::CapturePiece;

// Answers what the test sets, after the time it sets, and keeps the still
// it handed out so the test sees what the reader left in it.
class SetStill final : public StillTaking {
 public:
  // The rectangle is noted before the wait, and the answer is copied at the end of it, so the test
  // and the reader hold the same Still.
  platform::Task<StillTaken> still(ui::Rect rectangle) override {
    asked.push_back(rectangle);
    auto wait = platform::sleep(takes);
    co_await wait;
    co_return answer;
  }
  // A test that sets no answer gets a failed still.
  StillTaken answer = StillFailure::failed;
  platform::Nanoseconds takes{0};
  std::vector<ui::Rect> asked;
};

// Stands in for the engine: it takes the picture by value, notes its width and answers the set
// lines after the set time, without looking at pixels.
class SetLines final : public TextRecognizing {
 public:
  platform::Task<std::vector<RecognizedLine>> lines(platform::ScreenStill picture) override {
    seenWidth = picture.width;
    auto wait = platform::sleep(takes);
    co_await wait;
    co_return answer;
  }
  std::vector<RecognizedLine> answer;
  platform::Nanoseconds takes{0};
  std::optional<int32_t> seenWidth;
};

// The default 800 by 200 pixels at scale 2 match an area of 400 by 100 points. No pixel bytes are
// filled in, since neither the reader nor the doubles read them.
std::shared_ptr<Still> stillOf(ui::Rect area, int32_t width = 800, int32_t height = 200) {
  auto still = std::make_shared<Still>();
  still->image = platform::ScreenStill{.width = width, .height = height, .scale = 2};
  still->area = area;
  return still;
}

// The order of the members matters: the reader holds references to the doubles, the clock and the
// journal, so it is built last and destroyed first.
struct World {
  platform::sim::Desktop desktop;
  kit::Journal journal{100, [this] { return desktop.clock().uptimeNanoseconds(); }};
  SetStill still;
  SetLines lines;
  ScreenPictureReader reader{still, lines, ScreenAccess([] { return true; }, [] {}), desktop.clock(), journal};

  // Five simulated seconds outlast the longest delays set here, 120 + 330 ms. A read still under
  // way by then would give no answer, which the callers assert against.
  std::optional<PictureRead> read(ui::Rect rectangle) {
    platform::testing::TaskAnswer<PictureRead> answer(desktop.executor(), reader.read(rectangle));
    desktop.advance(std::chrono::seconds(5));
    return answer.answer();
  }
  // One string per event. The expected strings have the fields in alphabetical order, not in the
  // order the reader passes them.
  std::vector<std::string> events() const {
    std::vector<std::string> out;
    for (const kit::Journal::Event& event : journal.tail(10)) {
      std::string line = event.kind;
      for (const auto& [name, value] : event.fields) line += " " + name + "=" + value;
      out.push_back(line);
    }
    return out;
  }
};

TEST(ScreenPictureReaderTest, LaysEachLineOverThePartTheStillShows) {
  World world;
  world.still.answer = stillOf({100, 200, 400, 100});
  world.lines.answer = {{"Top left", {0, 0, 0.5, 0.5}},
                        {"Second", {0.5, 0.5, 0.25, 0.5}},
                        {"Third", {0, 0.5, 1, 0.5}}};
  const std::optional<PictureRead> read = world.read({100, 200, 400, 100});
  ASSERT_TRUE(read && std::holds_alternative<std::vector<CapturePiece>>(*read));
  const auto& pieces = std::get<std::vector<CapturePiece>>(*read);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0], CapturePiece({.id = "p1", .frame = {100, 200, 200, 50}, .text = "Top left", .isInPage = true}));
  EXPECT_EQ(pieces[1].id(), "p2");
  // The box {0.5, 0.5, 0.25, 0.5} gives x = 100 + 0.5 × 400, y = 200 + 0.5 × 100, width 0.25 × 400
  // and height 0.5 × 100.
  EXPECT_EQ(pieces[1].frame(), (ui::Rect{300, 250, 100, 50}));
  EXPECT_EQ(pieces[2].id(), "p3");
  for (const CapturePiece& piece : pieces) {
    EXPECT_TRUE(piece.isInPage());
    EXPECT_FALSE(piece.cell());
    EXPECT_FALSE(piece.block());
  }
}

TEST(ScreenPictureReaderTest, BoxesLieOverThePartOnTheDisplayNotTheWholeRectangle) {
  World world;
  // Only the left half of the rectangle lies on a display.
  world.still.answer = stillOf({1340, 0, 100, 100});
  world.lines.answer = {{"Edge", {0, 0, 1, 0.5}}};
  const std::optional<PictureRead> read = world.read({1340, 0, 200, 100});
  ASSERT_TRUE(read);
  // The box spans the full width of the still, so the frame is 100 wide; scaled over the asked
  // rectangle it would be 200.
  EXPECT_EQ(std::get<std::vector<CapturePiece>>(*read)[0].frame(), (ui::Rect{1340, 0, 100, 50}));
}

TEST(ScreenPictureReaderTest, JournalsEachOutcomeAndKeepsNoPicture) {
  struct Case {
    const char* name;
    StillTaken still;
    std::vector<std::string> events;
    bool pieces;
  };
  // A still without a picture skips the "capture.still" entry and counts as read, with no pieces.
  // For a real picture the second time is the sum of both delays, 120 + 330 = 450 ms, as both
  // entries count from the start of the read.
  const Case cases[] = {
      {"no display", StillFailure::noDisplay, {"capture.still ms=120 ok=false why=noDisplay"}, false},
      {"the service failed", StillFailure::failed, {"capture.still ms=120 ok=false why=failed"}, false},
      {"a still without a picture", std::make_shared<Still>(),
       {"capture.vision h=0 lines=0 ms=120 pictureKept=false w=0"}, true},
      {"a picture", stillOf({0, 0, 400, 100}),
       {"capture.still h=200 ms=120 ok=true w=800", "capture.vision h=200 lines=2 ms=450 pictureKept=false w=800"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    world.still.answer = c.still;
    world.still.takes = std::chrono::milliseconds(120);
    world.lines.takes = std::chrono::milliseconds(330);
    world.lines.answer = {{"one", {0, 0, 1, 0.5}}, {"two", {0, 0.5, 1, 0.5}}};
    const std::optional<PictureRead> read = world.read({0, 0, 400, 100});
    ASSERT_TRUE(read);
    EXPECT_EQ(std::holds_alternative<std::vector<CapturePiece>>(*read), c.pieces);
    EXPECT_EQ(world.events(), c.events);
    // The case and the reader share this Still, so the reader's reset shows here.
    if (const auto* still = std::get_if<std::shared_ptr<Still>>(&c.still)) {
      EXPECT_FALSE((*still)->image) << "the picture is dropped once read";
    }
  }
}

TEST(ScreenPictureReaderTest, RecognisesTheStillItTook) {
  World world;
  world.still.answer = stillOf({0, 0, 400, 100}, 812, 200);
  world.read({0, 0, 400, 100});
  // 812 differs from the default width, so it can only have come from this still.
  EXPECT_EQ(world.lines.seenWidth, 812);
  EXPECT_EQ(world.still.asked, (std::vector<ui::Rect>{{0, 0, 400, 100}}));
}

}  // namespace
}  // namespace screen_picture_reader_test
}  // namespace tavilune::app
