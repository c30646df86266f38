// The pointer over our panels on the simulated desktop: presses routed by
// stacking past panels that ignore the mouse, drags and releases kept with
// the panel that saw the press, wheel turns, foreign drags and accessibility.
#include "platform/sim/pointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/desktop.h"

namespace tavilune::platform::sim {
namespace pointer_test {
namespace {

// A content view that writes down what reaches it, with the location in its window.
class Recorder final : public View, public PointerResponder {
 public:
  // The log is held by reference and shared by the recorders of one World, so its lines show the
  // order of calls across panels, not just within one.
  explicit Recorder(std::string name, std::vector<std::string>& log)
      : name_(std::move(name)), log_(log) {}
  bool firstMouse = true;
  DragOperation answer = DragOperation::copy;

  bool acceptsFirstMouse() const override { return firstMouse; }
  PointerResponder* pointerResponder() override { return this; }
  using View::mouseDown;
  void mouseDown(const MouseEvent& e) override {
    // The press is the one event stored whole as well as logged, so a test can check fields that
    // the log line leaves out, such as the timestamp and window number.
    last = e;
    note("down", e.location);
  }
  void mouseDragged(const MouseEvent& e) override { note("dragged", e.location); }
  void mouseUp(const MouseEvent& e) override { note("up", e.location); }
  void rightMouseDown(const MouseEvent& e) override { note("right", e.location); }
  void otherMouseDown(const MouseEvent& e) override { note("other", e.location); }
  void scrollWheel(const MouseEvent& e) override {
    // The delta is cut to a whole number, and the suffix tells a precise turn from one counted in
    // lines.
    log_.push_back(name_ + " wheel " + std::to_string(int(e.scrollingDeltaY)) +
                   (e.hasPreciseScrollingDeltas ? " precise" : " lines"));
  }
  DragOperation draggingEntered(const DraggingInfo& i) override {
    note("entered", i.location);
    return answer;
  }
  DragOperation draggingUpdated(const DraggingInfo& i) override {
    note("updated", i.location);
    return answer;
  }
  void draggingExited(const DraggingInfo* i) override {
    // The pointer to the info can be null, and the two texts keep a drag that moved away apart
    // from one that was abandoned.
    log_.push_back(name_ + (i ? " exited" : " exited without info"));
  }
  bool performDragOperation(const DraggingInfo& i) override {
    note("perform", i.location);
    return i.pasteboard != nullptr;
  }
  std::shared_ptr<AccessibleElement> accessibilityHit(Point) override { return element; }

  Cursor cursor() const override { return shows; }

  std::shared_ptr<AccessibleElement> element = std::make_shared<AccessibleElement>();
  MouseEvent last{};
  Cursor shows = Cursor::arrow;

 private:
  void note(const char* what, Point p) {
    // Coordinates are cut toward zero to keep the log readable, so a fraction of a point would not
    // show in an expected line.
    log_.push_back(name_ + " " + what + " " + std::to_string(int(p.x)) + "," +
                   std::to_string(int(p.y)));
  }
  std::string name_;
  std::vector<std::string>& log_;
};

// A simulated desktop with the log its recorders write to. Tests declare their panel pointers
// after the World, so the panels are destroyed before the desktop.
struct World {
  Desktop desktop;
  std::vector<std::string> log;

  // Builds a visible panel around a new Recorder. The panel goes out through `made` because the
  // caller's pointer keeps it alive: letting go of it takes the panel off the server's list. The
  // returned view may be dropped, since the panel holds it too.
  std::shared_ptr<Recorder> panel(std::shared_ptr<platform::Panel>& made, const char* name,
                                  Rect frame, PanelStyle style = {}) {
    made = desktop.windowServer().makePanel(style);
    auto view = std::make_shared<Recorder>(name, log);
    made->setContentView(view);
    made->setFrame(frame, false);
    // Ordering to the front comes last and puts each new panel above the earlier ones, so the
    // order of calls in a test is its stacking from back to front.
    made->orderFront();
    return view;
  }
  Pointer& pointer() { return desktop.pointer(); }
  // The drag pasteboard holding one item of plain text, as a foreign drag brings it.
  platform::Pasteboard& dragHolding(const std::string& text) {
    platform::Pasteboard& drag = desktop.pasteboards().drag();
    // This is the desktop's one drag pasteboard, not a fresh one, so whatever an earlier drag left
    // is cleared before the item is written.
    drag.clearContents();
    PasteboardItem item;
    item.set("public.utf8-plain-text", pasteboardBytes(text));
    drag.writeObjects({item});
    return drag;
  }
};

TEST(SimPointer, PressesGoToTheFrontPanelThatTakesTheMouse) {
  World w;
  std::shared_ptr<platform::Panel> back, front, ghost;
  w.panel(back, "back", {0, 0, 100, 100});
  w.panel(front, "front", {50, 50, 100, 100});
  PanelStyle ignoring;
  ignoring.ignoresMouseEvents = true;
  w.panel(ghost, "ghost", {0, 0, 200, 200}, ignoring);

  // The point lies in all three panels. The ghost is topmost but ignores the mouse, so "front"
  // gets the press: its frame spans y 50 to 150, which gives x 60 - 50 = 10 and y 150 - 60 = 90.
  EXPECT_TRUE(w.pointer().down({60, 60}));
  w.pointer().up({60, 60});
  EXPECT_TRUE(w.pointer().down({10, 10}));
  w.pointer().up({10, 10});
  EXPECT_FALSE(w.pointer().down({180, 10}));  // over the ghost alone: to the application beneath
  w.pointer().up({180, 10});
  // Window coordinates run down from the top-left corner.
  EXPECT_EQ(w.log, (std::vector<std::string>{"front down 10,90", "front up 10,90",
                                             "back down 10,90", "back up 10,90"}));
  // Only the press at (180, 10) counts as missed, since "front" ends at x 150 and "back" at x 100.
  // Its release adds nothing to the count or the log.
  EXPECT_EQ(w.pointer().pressesMissed(), 1);
  // Ordering the back panel to the front puts it over the other.
  back->orderFront();
  EXPECT_EQ(w.desktop.windowServer().panelAt({60, 60}).get(), back.get());
}

TEST(SimPointer, TheCursorIsTheOneTheViewUnderThePointerSets) {
  World w;
  std::shared_ptr<platform::Panel> catcher, ghost;
  w.panel(catcher, "catcher", {0, 0, 100, 100})->shows = Cursor::crosshair;
  PanelStyle ignoring;
  ignoring.ignoresMouseEvents = true;
  w.panel(ghost, "ghost", {0, 0, 300, 300}, ignoring)->shows = Cursor::crosshair;

  w.pointer().moveTo({50, 50});
  EXPECT_EQ(w.pointer().cursor(), Cursor::crosshair);
  w.pointer().moveTo({200, 200});  // over a panel that ignores the mouse only
  EXPECT_EQ(w.pointer().cursor(), Cursor::arrow);
  // A press also moves the pointer: the cursor changes here from the arrow at (200, 200) without a
  // moveTo in between.
  w.pointer().down({20, 20});
  EXPECT_EQ(w.pointer().cursor(), Cursor::crosshair);
  // The cursor follows the pointer's position, not the panel that saw the press. The release at x
  // 150 is past the catcher's edge at 100, so the arrow returns.
  w.pointer().up({150, 20});
  EXPECT_EQ(w.pointer().cursor(), Cursor::arrow);
}

TEST(SimPointer, DragsAndTheReleaseGoToThePanelThatSawThePress) {
  World w;
  std::shared_ptr<platform::Panel> a, b;
  w.panel(a, "a", {0, 0, 100, 100});
  w.panel(b, "b", {200, 0, 100, 100});
  w.pointer().down({10, 10});
  // The buttons form a bit mask in which left is bit 0, hence 1; the right button further down is
  // bit 1, hence 2.
  EXPECT_EQ(w.desktop.keyEvents().pressedMouseButtons(), 1u);
  // The point lies inside "b", yet "a" hears of it in its own coordinates, which may run past its
  // width: x stays 250 and y is 100 - 10 = 90.
  w.pointer().drag({250, 10});
  w.pointer().up({250, 20});
  EXPECT_EQ(w.desktop.keyEvents().pressedMouseButtons(), 0u);
  EXPECT_EQ(w.log, (std::vector<std::string>{"a down 10,90", "a dragged 250,90", "a up 250,80"}));

  // A panel ordered out during the press hears no more of it.
  w.log.clear();
  w.pointer().down({10, 10});
  // Ordering out happens between press and release, so both later calls must report that nobody
  // took them, even though the pointer is still within the old frame.
  a->orderOut();
  EXPECT_FALSE(w.pointer().drag({20, 10}));
  EXPECT_FALSE(w.pointer().up({20, 10}));
  EXPECT_EQ(w.log, (std::vector<std::string>{"a down 10,90"}));
}

TEST(SimPointer, OtherButtonsPressOnlyAndALostReleaseClearsTheButtons) {
  World w;
  std::shared_ptr<platform::Panel> a;
  w.panel(a, "a", {0, 0, 100, 100});
  w.pointer().down({1, 1}, MouseButton::right);
  EXPECT_EQ(w.desktop.keyEvents().pressedMouseButtons(), 2u);
  // A drag is delivered for the left button only. With the right one held it returns false and
  // logs nothing, and neither the right nor the other button's release reaches the view.
  EXPECT_FALSE(w.pointer().drag({2, 2}));
  w.pointer().up({2, 2});
  w.pointer().down({1, 1}, MouseButton::other);
  w.pointer().up({1, 1});
  w.pointer().down({1, 1});
  // Losing the release clears the pressed buttons without telling the view, so the up that follows
  // finds no press to end and the log stops at "a down".
  w.pointer().loseRelease();
  EXPECT_EQ(w.desktop.keyEvents().pressedMouseButtons(), 0u);
  EXPECT_FALSE(w.pointer().up({1, 1}));
  EXPECT_EQ(w.log, (std::vector<std::string>{"a right 1,99", "a other 1,99", "a down 1,99"}));
  // The count is kept per button: the right and other presses above do not add to the left
  // button's single press, and the lost release does not take it back.
  EXPECT_EQ(w.desktop.keyEvents().mouseDownCount(KeyStateID::combinedSession, MouseButton::left),
            1u);
}

TEST(SimPointer, AnEventCarriesItsWindowTheUptimeAndTheButton) {
  World w;
  std::shared_ptr<platform::Panel> a;
  auto view = w.panel(a, "a", {20, 30, 100, 100});
  // The clock moves before the press so that the timestamp, which is in seconds, has a value to
  // check: 2500 milliseconds become 2.5.
  w.desktop.advance(std::chrono::milliseconds(2500));
  w.pointer().down({25, 120});
  EXPECT_EQ(view->last.type, MouseEvent::Type::leftMouseDown);
  EXPECT_EQ(view->last.windowNumber, a->windowNumber());
  EXPECT_DOUBLE_EQ(view->last.timestamp, 2.5);
  EXPECT_EQ(view->last.buttonNumber, 0);
  EXPECT_EQ(view->last.clickCount, 1);
  // The window's point back on the screen.
  EXPECT_EQ(a->toScreen(view->last.location), (Point{25, 120}));
}

TEST(SimPointer, AViewThatTakesNoFirstMouseMissesThePress) {
  World w;
  std::shared_ptr<platform::Panel> a;
  // The flag has to be cleared before the press, which is when the view is asked. A refusal makes
  // down() return false and leaves the log empty.
  w.panel(a, "a", {0, 0, 100, 100})->firstMouse = false;
  EXPECT_FALSE(w.pointer().down({1, 1}));
  EXPECT_TRUE(w.log.empty());
}

TEST(SimPointer, WheelTurnsArriveInPointsAndNotchesAreConverted) {
  World w;
  std::shared_ptr<platform::Panel> a;
  w.panel(a, "a", {0, 0, 100, 100});
  EXPECT_TRUE(w.pointer().scroll({1, 1}, 0, 7));
  // One notch is worth ten points, so -3 arrives as -30, and the event is not marked precise. The
  // sign is kept.
  EXPECT_TRUE(w.pointer().scrollLines({1, 1}, 0, -3));
  EXPECT_FALSE(w.pointer().scroll({500, 1}, 0, 7));
  EXPECT_EQ(w.log, (std::vector<std::string>{"a wheel 7 precise", "a wheel -30 lines"}));
}

TEST(SimPointer, AForeignDragEntersUpdatesExitsAndDropsOnViewsThatTakeItsTypes) {
  World w;
  std::shared_ptr<platform::Panel> a, b;
  w.panel(a, "a", {0, 0, 100, 100})->registerForDraggedTypes({"public.png"});
  w.panel(b, "b", {200, 0, 100, 100})->registerForDraggedTypes({"public.utf8-plain-text"});
  platform::Pasteboard& drag = w.dragHolding("hello");

  w.pointer().beginForeignDrag(drag, uint32_t(DragOperation::copy));
  // No registered type of "a" is on the pasteboard, so it is never entered and leaves no line in
  // the log, though the pointer is over it.
  EXPECT_EQ(w.pointer().dragOver({10, 10}), DragOperation::none);  // "a" takes pictures only
  EXPECT_EQ(w.pointer().dragOver({210, 10}), DragOperation::copy);
  EXPECT_EQ(w.pointer().dragOver({220, 10}), DragOperation::copy);
  // Leaving for empty desktop sends the exit, so coming back at x 230 is a new entry rather than
  // an update.
  EXPECT_EQ(w.pointer().dragOver({500, 10}), DragOperation::none);
  EXPECT_EQ(w.pointer().dragOver({230, 10}), DragOperation::copy);
  // The drop takes no point of its own: it lands where the last dragOver was, at x 230 - 200 = 30.
  EXPECT_TRUE(w.pointer().drop());
  EXPECT_EQ(w.log, (std::vector<std::string>{"b entered 10,90", "b updated 20,90", "b exited",
                                             "b entered 30,90", "b perform 30,90"}));

  w.log.clear();
  w.pointer().beginForeignDrag(drag, uint32_t(DragOperation::copy));
  w.pointer().dragOver({210, 10});
  // Abandoning sends the exit with no dragging info and ends the drag, so the drop after it has no
  // target and returns false.
  w.pointer().abandonDrag();
  EXPECT_FALSE(w.pointer().drop());
  EXPECT_EQ(w.log, (std::vector<std::string>{"b entered 10,90", "b exited without info"}));
}

// Each press window is a window of its own: crossing from one to the next
// is an exit from the first, then an entry into the second.
TEST(SimPointer, AForeignDragCrossingBetweenOurPanelsExitsThenEnters) {
  World w;
  std::shared_ptr<platform::Panel> a, b;
  w.panel(a, "a", {0, 0, 100, 100})->registerForDraggedTypes({"public.utf8-plain-text"});
  w.panel(b, "b", {100, 0, 100, 100})->registerForDraggedTypes({"public.utf8-plain-text"});
  platform::Pasteboard& drag = w.dragHolding("hello");

  w.pointer().beginForeignDrag(drag, uint32_t(DragOperation::copy));
  // The panels touch at x 100, so the two points are in neighbouring panels with no gap between,
  // and the exit must still come before the entry.
  w.pointer().dragOver({90, 10});
  w.pointer().dragOver({110, 10});
  EXPECT_EQ(w.log, (std::vector<std::string>{"a entered 90,90", "a exited", "b entered 10,90"}));
}

TEST(SimPointer, AccessibilityHitsGoToTheViewOfThePanelThere) {
  World w;
  std::shared_ptr<platform::Panel> a;
  auto view = w.panel(a, "a", {0, 0, 100, 100});
  // Compares pointers, so the hit must return the view's own element and not an equal copy.
  EXPECT_EQ(w.pointer().accessibilityHit({5, 5}), view->element);
  EXPECT_EQ(w.pointer().accessibilityHit({500, 5}), nullptr);
}

TEST(SimWindowServer, OurPanelsAreListedAndEveryOperationCounted) {
  World w;
  WindowServer& server = w.desktop.windowServer();
  // Window 7 stands for a window of another application, to be listed beside our panels.
  server.setWindows({{{windowInfo::number, int64_t{7}}}});
  std::shared_ptr<platform::Panel> parent, child;
  w.panel(parent, "parent", {0, 0, 300, 40});
  // The child is built without the helper, so it is given no frame and is not ordered front by
  // hand. It becomes visible through addChildWindow alone, and framesSet stays at 1.
  child = server.makePanel({});
  child->setLevel(parent->level());
  parent->addChildWindow(*child);
  EXPECT_EQ(child->parentWindow(), parent.get());
  EXPECT_TRUE(child->isVisible());
  const auto listed = server.onScreenWindows();
  ASSERT_TRUE(listed);
  ASSERT_EQ(listed->size(), 3u);
  // The child is ordered above its parent; the test's own window comes last.
  EXPECT_EQ(std::get<int64_t>(listed->at(0).at(windowInfo::number)), child->windowNumber());
  EXPECT_EQ(std::get<int64_t>(listed->at(0).at(windowInfo::ownerPID)),
            w.desktop.workspace().ownPid());
  EXPECT_EQ(std::get<int64_t>(listed->at(1).at(windowInfo::number)), parent->windowNumber());
  EXPECT_EQ(std::get<Rect>(listed->at(1).at(windowInfo::bounds)), (Rect{0, 0, 300, 40}));
  // A hidden parent hides its children.
  parent->orderOut();
  EXPECT_FALSE(child->isVisible());
  parent->removeChildWindow(*child);
  EXPECT_EQ(child->parentWindow(), nullptr);
  // The child vanished along with its parent, but only the direct orderOut call is counted, so
  // orderedOut is 1 and not 2.
  EXPECT_EQ(
      server.counts(),
      (WindowServer::Counts{
          .panelsBuilt = 2, .framesSet = 1, .attachments = 1, .detachments = 1, .orderedOut = 1}));
  // A panel that goes leaves the list.
  parent.reset();
  // The child went out of sight with its parent and is detached by now, so it has to be shown by
  // itself. It and window 7 make the two entries.
  child->orderFront();
  EXPECT_EQ(server.onScreenWindows()->size(), 2u);
}

}  // namespace
}  // namespace pointer_test
}  // namespace tavilune::platform::sim
