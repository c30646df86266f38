// The press windows end to end on the simulated desktop: panels placed over
// regions, reused by id, retired as spares, kept for a press under way, and
// every event they catch handed to one recording target.
#include "kit/Interface/press_windows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/Diagnostics/unseen_windows.h"
#include "platform/sim/desktop.h"

namespace tavilune::kit {
namespace press_windows_test {
namespace {

using platform::DragOperation;
using platform::Rect;
using Counts = platform::sim::WindowServer::Counts;

// Writes down each event with the region name of the panel it came through.
class RecordingTarget final : public PressTarget {
 public:
  std::vector<std::string> log;
  // Must be set before the first event, since each logged name is looked up through it.
  const PressWindows* pool = nullptr;
  // One fixed element, so a test can tell that a hit was answered by this target.
  std::shared_ptr<platform::AccessibleElement> element =
      std::make_shared<platform::AccessibleElement>();

  void mouseDown(const platform::MouseEvent& e, platform::View&) override { note("down", e); }
  void mouseDragged(const platform::MouseEvent& e, platform::View&) override { note("dragged", e); }
  void mouseUp(const platform::MouseEvent& e, platform::View&) override { note("up", e); }
  void otherMouseDown(const platform::MouseEvent& e, platform::View&) override { note("other", e); }
  void scrollWheel(const platform::MouseEvent& e, platform::View&) override { note("wheel", e); }
  DragOperation draggingEntered(const platform::DraggingInfo&, platform::View& in) override {
    log.push_back("entered " + name(in));
    return DragOperation::copy;
  }
  DragOperation draggingUpdated(const platform::DraggingInfo&, platform::View& in) override {
    log.push_back("updated " + name(in));
    return DragOperation::copy;
  }
  void draggingExited(const platform::DraggingInfo*, platform::View& in) override {
    log.push_back("exited " + name(in));
  }
  // The drop is taken only when it arrives with a pasteboard.
  bool performDragOperation(const platform::DraggingInfo& info, platform::View& in) override {
    log.push_back("perform " + name(in));
    return info.pasteboard != nullptr;
  }
  std::shared_ptr<platform::AccessibleElement> accessibilityHit(platform::Point) override {
    return element;
  }

 private:
  // Finds the panel by the event's window number, which works only while that panel is visible; a
  // "?" in the log means the number matched no visible panel of the pool.
  void note(const char* what, const platform::MouseEvent& e) {
    log.push_back(std::string(what) + " " + pool->name(e.windowNumber).value_or("?"));
  }
  // Goes from the view to its window, and so also checks that the surface passed itself along.
  std::string name(platform::View& in) const {
    auto* panel = static_cast<platform::Panel*>(in.window());
    return pool->name(panel->windowNumber()).value_or("?");
  }
};

// Plays the bar's panel controller: owns the pool and the bar's window,
// places the regions above it, removes them, and says when a press is over.
struct NotifPanelControllerDouble {
  // Declared first because the pool is built from its window server, and destroyed last because
  // the pool's destructor still hides panels.
  platform::sim::Desktop desktop;
  std::shared_ptr<PressWindows> pool =
      PressWindows::make(desktop.windowServer(), desktop.keyEvents());
  // The pool holds the target weakly, so this pointer is what keeps it alive.
  std::shared_ptr<RecordingTarget> target = std::make_shared<RecordingTarget>();
  // The bar's window, which never takes the mouse itself.
  std::shared_ptr<platform::Panel> bar =
      desktop.windowServer().makePanel({.ignoresMouseEvents = true});

  // Builds and frames the bar before a test starts, so the server's counts already include one
  // panel and one frame.
  NotifPanelControllerDouble() {
    target->pool = pool.get();
    pool->setTarget(target);
    bar->setLevel(25);
    bar->setFrame({0, 0, 600, 300}, false);
    bar->orderFront();
  }
  platform::sim::WindowServer& server() { return desktop.windowServer(); }
  platform::sim::Pointer& pointer() { return desktop.pointer(); }
  void install(const std::vector<PressRegion>& regions) { pool->install(regions, bar); }
  void removeAll() { pool->removeAll(); }
  void pressEnded() { pool->pressEnded(); }
  // Our visible panels, the bar's window aside.
  std::size_t visible() { return server().panels().size() - 1; }
};

PressRegion region(std::string id, std::string name, ui::Rect rect) {
  return {std::move(id), std::move(name), rect};
}

// On the screen the first spans y 10 to 54 and the second 60 to 100, both within the bar's window
// and 6 points apart.
const std::vector<PressRegion> kTwo = {region("capsule", "notif", {100, 10, 300, 44}),
                                       region("a", "place1", {100, 60, 300, 40})};

TEST(PressWindows, PanelsArePlacedAboveTheBarAndReusedByIdWithoutChurn) {
  NotifPanelControllerDouble w;
  w.install(kTwo);
  EXPECT_EQ(w.pool->installed(),
            (std::vector<PressWindows::Installed>{{"capsule", "notif", {100, 10, 300, 44}},
                                                  {"a", "place1", {100, 60, 300, 40}}}));
  // Three panels and three frames are those of the bar and two press windows; only the press
  // windows are attached.
  EXPECT_EQ(w.server().counts(), (Counts{.panelsBuilt = 3, .framesSet = 3, .attachments = 2}));
  for (const auto& panel : w.pool->windows()) {
    EXPECT_EQ(panel->window().style(), PressPanel::style());
    EXPECT_EQ(panel->window().parentWindow(), w.bar.get());
    EXPECT_EQ(panel->window().level(), 25);
    EXPECT_TRUE(panel->window().isVisible());
  }
  EXPECT_EQ(PressPanel::style().collectionBehavior, 0x151u);
  // The unseen-windows watch lists them as windows of ours.
  const auto listed = UnseenWindows::onScreen(w.server());
  EXPECT_EQ(listed.size(), 3u);
  for (const auto& window : listed) EXPECT_EQ(window.owner, w.desktop.workspace().ownPid());
  // Placing the same regions again must add nothing to the counts: the ids match, and frames and
  // parents are already right.
  w.server().resetCounts();
  w.install(kTwo);
  EXPECT_EQ(w.server().counts(), Counts{});
  EXPECT_EQ(w.pointer().accessibilityHit({150, 30}), w.target->element);
}

TEST(PressWindows, ANewIdTakesTheSpareRetiredLastAndLeftoversAreRetiredAfterPlacing) {
  NotifPanelControllerDouble w;
  w.install(kTwo);
  const auto first = w.pool->placed()[1].window;
  // "a" becomes "b" with no spare: a new panel, and the old one becomes the spare.
  w.server().resetCounts();
  // The old panel of "a" is retired only after "b" is placed, so the spares are still empty when
  // "b" asks and a panel is built.
  w.install({kTwo[0], region("b", "place1", {100, 60, 300, 40})});
  EXPECT_EQ(w.server().counts().panelsBuilt, 1);
  ASSERT_EQ(w.pool->spare().size(), 1u);
  EXPECT_EQ(w.pool->spare()[0], first);
  EXPECT_FALSE(first->window().isVisible());
  EXPECT_EQ(first->window().parentWindow(), nullptr);
  // "c" takes that spare back.
  w.server().resetCounts();
  w.install({kTwo[0], region("b", "place1", {100, 60, 300, 40}),
             region("c", "place2", {100, 110, 300, 40})});
  EXPECT_EQ(w.server().counts().panelsBuilt, 0);
  EXPECT_EQ(w.pool->placed()[2].window, first);
  // The reused panel takes the new region's name, so its old window number now answers "place2".
  EXPECT_EQ(w.pool->name(first->window().windowNumber()), "place2");
  EXPECT_TRUE(w.pool->spare().empty());
}

TEST(PressWindows, EveryEventKindReachesTheTarget) {
  NotifPanelControllerDouble w;
  w.install(kTwo);
  // On the screen the "a" region spans x 100 … 400, y 60 … 100.
  w.pointer().down({150, 70});
  // Ends over the bar's region at y 20, but the log still reads "dragged place1": the drag goes to
  // the panel that saw the press.
  w.pointer().drag({160, 20});
  w.pointer().up({160, 20});
  // The releases of the right and the other button reach no method of the target, so only their
  // presses are logged.
  w.pointer().down({150, 70}, platform::MouseButton::right);
  w.pointer().up({150, 70});
  w.pointer().down({150, 20}, platform::MouseButton::other);
  w.pointer().up({150, 20});
  w.pointer().scroll({150, 20}, 0, 3);
  auto& drag = w.desktop.pasteboards().drag();
  drag.clearContents();
  platform::PasteboardItem item;
  item.set(platform::pasteboardType::fileURL, platform::pasteboardBytes("file:///tmp/a.txt"));
  drag.writeObjects({item});
  w.pointer().beginForeignDrag(drag, uint32_t(DragOperation::copy));
  EXPECT_EQ(w.pointer().dragOver({150, 70}), DragOperation::copy);
  // Still within the same panel, so this is an update; the next step crosses to y 20, which exits
  // "place1" and enters "notif".
  w.pointer().dragOver({150, 75});
  w.pointer().dragOver({150, 20});
  EXPECT_TRUE(w.pointer().drop());
  EXPECT_EQ(w.target->log, (std::vector<std::string>{
                               "down place1", "dragged place1", "up place1", "other place1",
                               "other notif", "wheel notif", "entered place1", "updated place1",
                               "exited place1", "entered notif", "perform notif"}));
}

TEST(PressWindows, APressHeldAcrossAReinstallKeepsItsPanelUntilTheRelease) {
  NotifPanelControllerDouble w;
  w.install(kTwo);
  const auto pressed = w.pool->placed()[1].window;
  w.pointer().down({150, 70});
  EXPECT_EQ(w.pool->holder(), pressed);
  // Its region moves: the panel stays put until the release.
  const auto moved = std::vector<PressRegion>{kTwo[0], region("a", "place1", {100, 120, 300, 40})};
  // The button is down, so the holder stays pinned and only the wanted regions change; the release
  // then places them again and the frame catches up.
  w.install(moved);
  EXPECT_EQ(pressed->window().frame(), (Rect{100, 60, 300, 40}));
  w.pointer().up({150, 70});
  EXPECT_EQ(pressed->window().frame(), (Rect{100, 120, 300, 40}));
  EXPECT_EQ(w.pool->holder(), nullptr);

  // Its region goes: the panel lingers, so the drag and the release still arrive.
  w.pointer().down({150, 130});
  w.install({kTwo[0]});
  EXPECT_EQ(w.pool->lingering(), pressed);
  EXPECT_TRUE(pressed->window().isVisible());
  EXPECT_EQ(w.pool->windows().back(), pressed);
  // Only the pressed panel can still receive this: y 200 is outside every region, and the panel
  // itself ends at 160.
  w.pointer().drag({150, 200});
  w.pointer().up({150, 200});
  EXPECT_EQ(w.pool->lingering(), nullptr);
  EXPECT_FALSE(pressed->window().isVisible());
  EXPECT_EQ(w.visible(), 1u);
  EXPECT_EQ(w.target->log, (std::vector<std::string>{"down place1", "up place1", "down place1",
                                                     "dragged place1", "up place1"}));
}

// Four ways a press can end without its own release arriving. Each case starts with a held press
// whose region has gone, and must leave the lingering panel hidden and last among the spares.
TEST(PressWindows, APressEndsWithAnotherPressALostReleaseOrRemovingAll) {
  struct Case {
    const char* name;
    void (*end)(NotifPanelControllerDouble&);
  };
  const Case cases[] = {
      {"a press in another panel",
       [](NotifPanelControllerDouble& w) {
         // A lost release brings no mouseUp, so the pool still has its holder; the new press in
         // the bar's region displaces it.
         w.pointer().loseRelease();
         w.pointer().down({150, 20});
       }},
      {"a placement that finds no button down",
       [](NotifPanelControllerDouble& w) {
         // The holder is still set here, and install drops it because buttonIsDown now says no.
         w.pointer().loseRelease();
         w.install({kTwo[0]});
       }},
      {"the owner's word", [](NotifPanelControllerDouble& w) { w.pressEnded(); }},
      {"removing all", [](NotifPanelControllerDouble& w) { w.removeAll(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NotifPanelControllerDouble w;
    w.install(kTwo);
    const auto pressed = w.pool->placed()[1].window;
    w.pointer().down({150, 70});
    w.install({kTwo[0]});
    ASSERT_EQ(w.pool->lingering(), pressed);
    c.end(w);
    EXPECT_EQ(w.pool->lingering(), nullptr);
    EXPECT_FALSE(pressed->window().isVisible());
    // It is retired last even when all are removed, because windows lists the lingering panel
    // after the placed ones.
    EXPECT_EQ(w.pool->spare().back(), pressed);
  }
  // Removing all hides every panel and forgets what was wanted.
  NotifPanelControllerDouble w;
  w.install(kTwo);
  // This time the press holds a panel that is still placed and never lingered; it must go as well.
  w.pointer().down({150, 70});
  w.removeAll();
  EXPECT_EQ(w.visible(), 0u);
  EXPECT_TRUE(w.pool->wanted().empty());
  EXPECT_EQ(w.pool->holder(), nullptr);
}

// Only mouseDown reports to the pool. A right press arrives as otherMouseDown and holds nothing,
// so a placement during it may move the panel.
TEST(PressWindows, ARightButtonPressMakesNoHolder) {
  NotifPanelControllerDouble w;
  w.install(kTwo);
  w.pointer().down({150, 70}, platform::MouseButton::right);
  EXPECT_EQ(w.pool->holder(), nullptr);
  EXPECT_EQ(w.target->log, std::vector<std::string>{"other place1"});
}

TEST(PressWindows, WithoutATargetDragsAreRefusedAndALaterTargetReachesTheSpares) {
  NotifPanelControllerDouble w;
  // Clears the target set by the double before the press panels are built, so they start without
  // one.
  w.pool->setTarget({});
  w.install(kTwo);
  auto& drag = w.desktop.pasteboards().drag();
  drag.clearContents();
  platform::PasteboardItem item;
  item.set(platform::pasteboardType::string, platform::pasteboardBytes("x"));
  drag.writeObjects({item});
  w.pointer().beginForeignDrag(drag, uint32_t(DragOperation::copy));
  EXPECT_EQ(w.pointer().dragOver({150, 70}), DragOperation::none);
  EXPECT_FALSE(w.pointer().drop());
  EXPECT_EQ(w.pointer().accessibilityHit({150, 70}), nullptr);
  // Without a target the press still makes and ends a holder in the pool, while nothing is logged.
  w.pointer().down({150, 70});
  w.pointer().up({150, 70});

  w.install({kTwo[0]});  // "a" becomes the spare
  w.pool->setTarget(w.target);
  // "z" has no panel of its own and takes the spare, which was given the target while it was
  // hidden.
  w.install({kTwo[0], region("z", "place1", {100, 60, 300, 40})});
  w.pointer().down({150, 70});
  EXPECT_EQ(w.target->log, std::vector<std::string>{"down place1"});
}

TEST(PressWindows, RepeatedIdsPlaceOnePanelAndLeaveNoneBehind) {
  NotifPanelControllerDouble w;
  // A copy whose id is a fixed slot word stands beside the bar's own region.
  const std::vector<PressRegion> repeated = {region("capsule", "capsule", {100, 10, 300, 44}),
                                             region("capsule", "place1", {100, 60, 300, 40}),
                                             region("b", "place2", {100, 110, 300, 40})};
  // Each round retires the panel of "b" and the next takes it back, so five rounds build no more
  // panels than the first.
  for (int i = 0; i < 5; ++i) {
    w.install(repeated);
    w.install({kTwo[0]});
  }
  EXPECT_EQ(w.visible(), 1u);
  w.install(repeated);
  // Three regions but two distinct ids make two panels; the second "capsule", at y 60 to 100, gets
  // none.
  EXPECT_EQ(w.visible(), 2u);
  EXPECT_EQ(w.pool->wanted().size(), 2u);
  EXPECT_EQ(w.server().counts().panelsBuilt, 1 + 2);  // the bar's and two press windows
  EXPECT_FALSE(w.pointer().down({150, 70}));          // nothing of ours over the repeated region
  w.pointer().up({150, 70});
  w.removeAll();
  EXPECT_EQ(w.visible(), 0u);
}

}  // namespace
}  // namespace press_windows_test
}  // namespace tavilune::kit
