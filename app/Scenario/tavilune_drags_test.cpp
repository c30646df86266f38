// Copies dragged into and out of the pile through the real application on
// the simulated desktop: the pointer presses and drags, the drag sessions run,
// another application takes or refuses the drop.
#include <gtest/gtest.h>

#include <cstdint>

#include <memory>
#include <sstream>

#include "app/Scenario/tavilune_application.h"
#include "app/Scenario/testing/screen_pixel.h"

namespace tavilune::app::scenario {
namespace tavilune_drags_test {
namespace {

// Steps taken one by one, the application left running between them.
struct DragWorld {
  // The order of the members matters. They are destroyed from the last to the first: the runner
  // before the application it drives, and both before the streams and the desktop they were given.
  platform::sim::Desktop desktop;
  std::ostringstream out, appErrors;
  std::unique_ptr<TaviluneApplication> application;
  std::unique_ptr<ScenarioRunner> runner;

  DragWorld() {
    grantPermissions(desktop);
    application = std::make_unique<TaviluneApplication>(desktop, appErrors);
    runner = std::make_unique<ScenarioRunner>(desktop, *application, out);
  }
  // Finished here, while the runner, the application and the desktop are all still whole.
  ~DragWorld() { runner->finish(); }

  // The whole text is parsed before its first step is performed, so a mistake in it changes
  // nothing. Steps then run up to the first that fails. What they did stays, and a later call goes
  // on from there.
  bool steps(std::string_view text) {
    auto parsed = parseScenario(text);
    if (auto* error = std::get_if<ParseError>(&parsed)) {
      ADD_FAILURE() << "line " << error->line << ": " << error->message;
      return false;
    }
    for (const Step& step : std::get<Scenario>(parsed).steps) {
      if (!runner->perform(step)) return false;
    }
    return true;
  }
  // Reads through the flow without a check, so it is for use once steps have brought the Flow on.
  int64_t waiting() const { return application->flow()->waiting; }
};

// Leaves "one" riding on the bar as the next copy, with "two" as card 1 and "three" as card 2 in
// the open pile. The tests below count on these places.
constexpr std::string_view threeWaitingAndThePileOpen = R"(
launch Notes
launch Mail with fields "Name", "Email"
press ⌥⇧⌘F
wait 100 ms
in Notes copy "one"
wait 100 ms
in Notes copy "two"
wait 100 ms
in Notes copy "three"
wait 500 ms
click the bar
wait 1 s
expect pile open
)";

TEST(TaviluneDrags, AForeignDragHeldOverTheBarOpensThePileAndLandsAtTheAimedPlace) {
  // The pile starts closed and opens only because the drag stays over the bar. Dropped at place 2,
  // the text stands between "two" and "three". Three pastes then give "onetwodropped", take the
  // count from 4 to 1 and leave "three" waiting.
  DragWorld w;
  ASSERT_TRUE(w.steps(R"(
launch Notes
launch Mail with fields "Name"
press ⌥⇧⌘F
wait 100 ms
in Notes copy "one"
wait 100 ms
in Notes copy "two"
wait 100 ms
in Notes copy "three"
wait 500 ms
expect pile closed
# The next copy rides on the bar; "two" and "three" stand at places 1 and 2.
drag "dropped" from Notes to place 2 for 600 ms
expect pile open
expect waiting is 4
expect journal has "pile.open" by=drop
expect journal has "pile.intent" name=dropIn place=2
in Mail focus "Name"
press ⌘V
wait until waiting is 3 at most 1 s
press ⌘V
wait until waiting is 2 at most 1 s
press ⌘V
wait until waiting is 1 at most 1 s
expect field "Name" in Mail is "onetwodropped"
)")) << w.out.str();
}

TEST(TaviluneDrags, ACardTakenByAnotherApplicationFillsItsFieldAndLeavesTheFlow) {
  DragWorld w;
  ASSERT_TRUE(w.steps(threeWaitingAndThePileOpen)) << w.out.str();
  // Card 1 is "two", not the next copy. Taking it lowers the count from 3 to 2 and leaves "one"
  // next, so a drag out does not disturb the order of the rest.
  ASSERT_TRUE(w.steps(R"(
drag card 1 to Mail field "Email"
expect field "Email" in Mail is "two"
expect waiting is 2
expect next is "one"
)")) << w.out.str();
  EXPECT_FALSE(w.desktop.dragSessions().isDragging());
}

// A drop back on the pile, on another window of ours, or refused by the other
// application consumes nothing.
TEST(TaviluneDrags, ACardNotTakenByAnotherApplicationStaysWaiting) {
  enum class End { droppedBack, refused, cancelled };
  for (const End end : {End::droppedBack, End::refused, End::cancelled}) {
    SCOPED_TRACE(static_cast<int>(end));
    // A new world for each ending, so that no drag or changed drop target carries over.
    DragWorld w;
    ASSERT_TRUE(w.steps(threeWaitingAndThePileOpen)) << w.out.str();
    auto& sessions = w.desktop.dragSessions();
    auto& pointer = w.desktop.pointer();
    const auto card = w.application->placeOnScreen(1);
    const auto back = w.application->placeOnScreen(2);
    // Either place may be missing when its card is not on the screen, and both are read through
    // below.
    ASSERT_TRUE(card && back);
    pointer.down(*card);
    // Straight away from the pile until it lets the card go.
    for (int i = 1; i <= 80 && !sessions.isDragging(); ++i) {
      pointer.drag({card->x, card->y + 8.0 * i});
      w.desktop.runUntilIdle();
    }
    ASSERT_TRUE(sessions.isDragging()) << "the card never left the pile";
    // Takes the drag well away first, so the drop back has to enter the pile again from outside.
    sessions.moveTo({1, 1});
    w.desktop.runUntilIdle();
    switch (end) {
      case End::droppedBack:
        // The pile offers a move while the card is over it, and the release must return the same.
        // Even so, nothing may be consumed.
        EXPECT_EQ(sessions.moveTo(*back), platform::DragOperation::move) << "back over the pile";
        w.desktop.runUntilIdle();
        EXPECT_EQ(sessions.release(), platform::DragOperation::move);
        break;
      case End::refused:
        // The refusal is set before the release, because the release is what asks the other
        // application.
        sessions.setOtherApplication(platform::sim::DragSessions::Destination::refuses);
        EXPECT_EQ(sessions.release(), platform::DragOperation::none);
        break;
      case End::cancelled:
        sessions.cancel();
        break;
    }
    pointer.loseRelease();
    // A second of virtual time gives any late removal the chance to happen before the copies are
    // counted.
    w.desktop.advance(std::chrono::seconds(1));
    EXPECT_EQ(w.waiting(), 3);
    EXPECT_TRUE(w.steps("expect next is \"one\"\nexpect field \"Email\" in Mail is \"\"\n")) << w.out.str();
    // The panel must also have forgotten the drag, and not go on treating the card as out.
    EXPECT_FALSE(w.application->delegate()->notifPanel->input().draggedOut());
  }
}

// The red of the screen picture's pixel at a point of the screen (y up).
int redAt(const ScenarioApplication::ScreenPicture& picture, const platform::Display& display, platform::Point at) {
  const auto* png = std::get_if<std::vector<uint8_t>>(&picture);
  // A result of -1 lies outside a colour's range of 0 to 255, so a missing picture or pixel cannot
  // be mistaken for black.
  if (png == nullptr) return -1;
  const auto x = static_cast<int>((at.x - display.frame.x) * display.backingScale);
  // The screen counts y upwards in points, the picture downwards in pixels. On a display at the
  // origin, 1000 points high and at scale 2, the point (200, 700) is the pixel (400, 600).
  const auto y = static_cast<int>((display.frame.y + display.frame.height - at.y) * display.backingScale);
  const auto pixel = pixelOfPng(*png, x, y);
  return pixel ? pixel->red : -1;
}

TEST(TaviluneDrags, ThePictureOfTheScreenShowsTheCardBeingDraggedOut) {
  DragWorld w;
  ASSERT_TRUE(w.steps(threeWaitingAndThePileOpen)) << w.out.str();
  auto& sessions = w.desktop.dragSessions();
  auto& pointer = w.desktop.pointer();
  const auto card = w.application->placeOnScreen(1);
  const auto displays = w.desktop.screens().activeDisplays();
  // The display list may be absent or empty, and its first entry is used for both pictures.
  ASSERT_TRUE(card && displays && !displays->empty());
  pointer.down(*card);
  for (int i = 1; i <= 80 && !sessions.isDragging(); ++i) {
    pointer.drag({card->x, card->y + 8.0 * i});
    w.desktop.runUntilIdle();
  }
  ASSERT_TRUE(sessions.isDragging()) << "the card never left the pile";
  // Held over the bare desktop, far from the pile: the card's light face lies under the pointer.
  const platform::Point held{200, 700};
  sessions.moveTo(held);
  w.desktop.runUntilIdle();
  // Both pictures are read at the same point: above 200 with the light card there, below 150 once
  // it is gone. The wide gap leaves room for small changes in drawing.
  EXPECT_GT(redAt(w.application->screenPicture(SaveScreenPicture::Of::screen), displays->front(), held), 200);
  sessions.cancel();
  pointer.loseRelease();
  w.desktop.advance(std::chrono::seconds(1));
  EXPECT_LT(redAt(w.application->screenPicture(SaveScreenPicture::Of::screen), displays->front(), held), 150)
      << "the desktop shows there once the drag is over";
}

TEST(JournalPrivacy, NoTextDraggedInOrOutReachesTheJournalsExport) {
  DragWorld w;
  // The drop at place 1 makes the diary text card 1, and dragging it out moves the lease text up
  // to card 1, which goes out next. Of two copies and one dropped, only "first" is left, so the
  // count is 1.
  ASSERT_TRUE(w.steps(R"(
launch Notes
launch Mail with fields "Name"
press ⌥⇧⌘F
wait 100 ms
in Notes copy "first"
wait 100 ms
in Notes copy "lease 4402 of the flat"
wait 500 ms
drag "diary 9190 entry" from Notes to place 1 for 600 ms
drag card 1 to Mail field "Name"
expect field "Name" in Mail is "diary 9190 entry"
drag card 1 to Mail field "Name"
expect waiting is 1
)")) << w.out.str();
  const std::string exported = w.application->journal().exportJSONLines();
  // Shows that the export does tell of the drop. Without this, finding none of the words below
  // would prove little.
  EXPECT_NE(exported.find("dropIn"), std::string::npos) << exported;
  // Single words and numbers are searched for, not whole texts, so that a shortened piece of a
  // copy is caught too.
  for (const std::string_view text : {"4402", "lease", "9190", "diary"}) {
    EXPECT_EQ(exported.find(text), std::string::npos) << text << " in " << exported;
  }
}

}  // namespace
}  // namespace tavilune_drags_test
}  // namespace tavilune::app::scenario
