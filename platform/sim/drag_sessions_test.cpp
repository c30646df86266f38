// Drags out of our windows on the simulated desktop: over another
// application that takes, refuses or cancels, and over our own panels.
#include "platform/sim/drag_sessions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/desktop.h"

namespace tavilune::platform::sim {
namespace drag_sessions_test {
namespace {

// Allows copy towards other applications and move within ours, as the pile does.
class Source final : public DraggingSource {
 public:
  // Contexts in the order the session asked for a mask, one for each move; the last shows which
  // side the latest move was judged to be on.
  std::vector<DraggingContext> asked;
  std::vector<std::pair<Point, DragOperation>> ended;
  std::vector<DraggingContext> endedOver;
  uint32_t sourceOperationMask(DraggingContext context) override {
    asked.push_back(context);
    // A different operation for each side, so the resulting operation alone tells which mask was
    // applied.
    return static_cast<uint32_t>(context == DraggingContext::outsideApplication ? DragOperation::copy
                                                                                : DragOperation::move);
  }
  void draggingEnded(Point at, DragOperation operation, DraggingContext destination) override {
    ended.push_back({at, operation});
    endedOver.push_back(destination);
  }
};

// One of our panels taking text drops.
class Catcher final : public View, public PointerResponder {
 public:
  std::vector<std::string> heard;
  // Filled by the drop alone, not by entering or updating; the pointers are only compared with the
  // fixture's source.
  std::vector<const DraggingSource*> sources;
  bool takes = true;
  // Registers text but not file URLs, so of the two items the fixture drags, the first is the one
  // that makes this panel a destination.
  Catcher() { registerForDraggedTypes({pasteboardType::string}); }
  PointerResponder* pointerResponder() override { return this; }
  DragOperation draggingEntered(const DraggingInfo&) override {
    heard.push_back("entered");
    return DragOperation::move;
  }
  DragOperation draggingUpdated(const DraggingInfo&) override {
    heard.push_back("updated");
    return DragOperation::move;
  }
  void draggingExited(const DraggingInfo*) override { heard.push_back("exited"); }
  bool performDragOperation(const DraggingInfo& info) override {
    sources.push_back(info.draggingSource);
    // The mask goes into the text, so that expecting "perform 16" also checks that the drop was
    // offered move and nothing else.
    heard.push_back("perform " + std::to_string(info.sourceOperationMask));
    return takes;
  }
};

struct Fixture {
  Desktop desktop;
  // Refers into desktop, which must therefore stay declared above it: members are initialised in
  // the order of declaration.
  DragSessions& drags = desktop.dragSessions();
  Source source;
  std::shared_ptr<Catcher> catcher = std::make_shared<Catcher>();
  std::shared_ptr<platform::Panel> ours = desktop.windowServer().makePanel({});

  Fixture() {
    ours->setContentView(catcher);
    // Covers the points {50, 50} and {60, 50} used by the tests and leaves {600, 400} outside,
    // where the drag counts as over another application.
    ours->setFrame({0, 0, 200, 200}, true);
    ours->orderFront();
  }
  bool begin() {
    PasteboardItem first;
    first.set(pasteboardType::string, pasteboardBytes("Ada"));
    PasteboardItem second;
    second.set(pasteboardType::fileURL, pasteboardBytes("file:///tmp/a.txt"));
    // The picture starts 10 left of and 10 above the pointer, an offset that has to survive each
    // move.
    return drags.beginDraggingSession({first, second}, {90, 90, 40, 20}, {100, 100}, source);
  }
};

TEST(DragSessions, AnotherApplicationTakingTheDropEndsItWithCopy) {
  Fixture f;
  std::vector<std::string> received;
  f.drags.setOtherApplication(DragSessions::Destination::takes, [&](platform::Pasteboard& drag) {
    received = drag.itemTypes()->front();
  });
  ASSERT_TRUE(f.begin());
  // The refused second begin returns before it touches the pasteboard, so the two items counted
  // next are still those of the first.
  EXPECT_FALSE(f.begin()) << "one drag at a time";
  EXPECT_EQ(f.desktop.pasteboards().drag().itemTypes()->size(), 2u) << "an item per writer";
  EXPECT_EQ(f.drags.moveTo({600, 400}), DragOperation::copy);
  EXPECT_EQ(f.drags.image(), (Rect{590, 390, 40, 20})) << "the picture stays under the pointer";
  EXPECT_EQ(f.drags.release(), DragOperation::copy);
  EXPECT_FALSE(f.drags.isDragging());
  // Exactly one end reaches the source, even though begin was tried twice.
  ASSERT_EQ(f.source.ended.size(), 1u);
  EXPECT_EQ(f.source.ended[0], (std::pair{Point{600, 400}, DragOperation::copy}));
  EXPECT_EQ(f.source.endedOver[0], DraggingContext::outsideApplication);
  EXPECT_EQ(f.source.asked.back(), DraggingContext::outsideApplication);
  EXPECT_EQ(received, (std::vector<std::string>{pasteboardType::string})) << "the taker reads the drop";
}

TEST(DragSessions, AnotherApplicationRefusingOrCancellingSendsThePictureBack) {
  // Both destinations take the same path, since the session only asks whether the other
  // application takes the drop. The source still allows copy here, so the answer of none comes
  // from the destination and not from the mask.
  for (const auto destination : {DragSessions::Destination::refuses, DragSessions::Destination::cancels}) {
    Fixture f;
    ASSERT_TRUE(f.begin());
    bool received = false;
    f.drags.setOtherApplication(destination, [&](platform::Pasteboard&) { received = true; });
    EXPECT_EQ(f.drags.moveTo({600, 400}), DragOperation::none);
    EXPECT_EQ(f.drags.release(), DragOperation::none);
    EXPECT_FALSE(received);
    ASSERT_EQ(f.source.ended.size(), 1u);
    // The end is reported at the starting point {100, 100} and not at {600, 400}, where the drag
    // was let go.
    EXPECT_EQ(f.source.ended[0], (std::pair{Point{100, 100}, DragOperation::none}));
  }
}

TEST(DragSessions, OurOwnPanelsHearTheDragAsMoveWithinTheApplication) {
  Fixture f;
  ASSERT_TRUE(f.begin());
  EXPECT_EQ(f.drags.moveTo({50, 50}), DragOperation::move);
  // Still the same panel, so this move is heard as an update and not as a second entry.
  EXPECT_EQ(f.drags.moveTo({60, 50}), DragOperation::move);
  EXPECT_EQ(f.source.asked.back(), DraggingContext::withinApplication);
  EXPECT_EQ(f.drags.release(), DragOperation::move);
  // An accepted drop is the last thing the panel hears; no exit follows the perform.
  EXPECT_EQ(f.catcher->heard, (std::vector<std::string>{"entered", "updated", "perform 16"}));
  EXPECT_EQ(f.source.ended.back().second, DragOperation::move);
  EXPECT_EQ(f.source.endedOver.back(), DraggingContext::withinApplication) << "a drop on our own window";
  EXPECT_EQ(f.catcher->sources, (std::vector<const DraggingSource*>{&f.source})) << "the drop knows its source";
}

TEST(DragSessions, LeavingOurPanelAndCancellingTellTheExit) {
  Fixture f;
  ASSERT_TRUE(f.begin());
  f.drags.moveTo({50, 50});
  // No panel of ours is at this point, so the move itself brings the exit, without a release or
  // cancel.
  f.drags.moveTo({600, 400});
  EXPECT_EQ(f.catcher->heard, (std::vector<std::string>{"entered", "exited"}));
  // The exit made the session forget the panel, so coming back is a new entry. The list now ends
  // in "entered", and the "exited" checked below can only come from cancel.
  f.drags.moveTo({50, 50});
  f.drags.cancel();
  EXPECT_EQ(f.catcher->heard.back(), "exited");
  EXPECT_EQ(f.source.ended.back(), (std::pair{Point{100, 100}, DragOperation::none}));
  // The picture is gone along with the session, although the source was told a point for the end.
  EXPECT_FALSE(f.drags.image());
}

}  // namespace
}  // namespace drag_sessions_test
}  // namespace tavilune::platform::sim
