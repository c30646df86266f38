// The keyboard spot read from simulated applications: no front application
// or focused element, a process id of 0, no window, which roles are text,
// a subrole that cannot be read, and a slow or hung application holding the
// main thread no longer than the spot's share.
#include "app/Services/live_keyboard_spot.h"

#include <gtest/gtest.h>

#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace live_keyboard_spot_test {
namespace {

using namespace std::chrono_literals;
using platform::AXElement;
using platform::AXError;
using platform::AXValue;
using platform::sim::FormElement;
using platform::sim::TextApps;

// The order of the elements counts: pressElement() takes an index, and the tests use 5 for Kind
// and 6 for Gift, the two that are not text. apps.focus() goes by name instead.
TextApps::Form shop() {
  using E = FormElement;
  return TextApps::Form{
      .name = "Shop",
      .windows = {{.title = "Order",
                   .frame = {100, 50, 400, 300},
                   .elements = {E::textField("Name", {20, 20, 200, 24}),
                                E::secureField("Password", {20, 50, 200, 24}),
                                E::textArea("Note", {20, 80, 200, 60}),
                                E::searchField("Find", {20, 150, 200, 22}),
                                E::comboBox("Size", {20, 180, 200, 22}),
                                E::popUpButton("Kind", {20, 210, 120, 22}),
                                E::checkBox("Gift", {20, 240, 120, 20})}}},
  };
}

// `reader` is built from the members above it, so it has to stay last. `budget` captures `this`,
// so a world must not be copied or moved.
struct SpotWorld {
  platform::sim::Desktop desktop;
  TextApps& apps = desktop.textApps();
  platform::sim::Accessibility& ax = desktop.accessibility();
  kit::KeyBudget budget{desktop.clock(), [this] { return desktop.executor().isMainThread(); }};
  LiveKeyboardSpot reader{{.accessibility = ax,
                           .workspace = desktop.workspace(),
                           .clock = desktop.clock(),
                           .keyBudget = budget}};

  SpotWorld() {
    desktop.system().setAccessibility(true);
    EXPECT_TRUE(apps.launch(shop()));
    desktop.runUntilIdle();
  }
  int32_t pid() const { return apps.app("Shop")->pid; }
  AXElement field(std::string_view name) const { return *apps.fieldElement("Shop", name); }
  // Asks the simulation directly, so expected frames do not depend on the reader under test. A
  // missing position or size gives nullopt, not a frame of zeros.
  std::optional<ui::Rect> frameOf(const AXElement& e) {
    const auto origin = platform::axValueAs<platform::AXPoint>(ax.copyAttribute(e, "AXPosition"));
    const auto size = platform::axValueAs<platform::AXSize>(ax.copyAttribute(e, "AXSize"));
    if (!origin || !size) return std::nullopt;
    return ui::Rect{origin->x, origin->y, size->width, size->height};
  }
  // A press in the middle of the window's element at `index`.
  void pressElement(std::size_t index) {
    const auto frame = frameOf(*apps.element("Shop", 0, {index}));
    // A failed ASSERT leaves this helper but not the test that called it, which then goes on with
    // the old focus.
    ASSERT_TRUE(frame);
    ASSERT_TRUE(apps.press({frame->midX(), frame->midY()}));
    desktop.runUntilIdle();
  }
};

TEST(LiveKeyboardSpot, NoFrontApplicationGivesNoSpot) {
  // Nothing is launched, hence no SpotWorld. The whole spot is missing then, rather than one with
  // a process id of 0.
  platform::sim::Desktop desktop;
  kit::KeyBudget budget{desktop.clock(), [&] { return desktop.executor().isMainThread(); }};
  LiveKeyboardSpot reader{{.accessibility = desktop.accessibility(),
                           .workspace = desktop.workspace(),
                           .clock = desktop.clock(),
                           .keyBudget = budget}};
  EXPECT_EQ(reader.spot(), std::nullopt);
}

TEST(LiveKeyboardSpot, ReadsTheFocusedFieldItsWindowAndItsRole) {
  SpotWorld w;
  const auto window = w.frameOf(*w.apps.windowElement("Shop", 0));
  ASSERT_TRUE(window);
  struct Case {
    std::string field;
    bool isText;
    bool isSecure;
  };
  const Case cases[] = {
      {"Name", true, false}, {"Password", true, true}, {"Note", true, false},
      {"Find", true, false}, {"Size", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    ASSERT_TRUE(w.apps.focus("Shop", c.field));
    w.desktop.runUntilIdle();
    // Compares the whole spot, so a wrong window or field frame fails as surely as a wrong role.
    // Password is text as well as secure: one does not exclude the other.
    EXPECT_EQ(w.reader.spot(), (kit::ForwardSpot{w.pid(), window, c.isText, c.isSecure,
                                                 w.frameOf(w.field(c.field))}));
  }
  for (const std::size_t control : {5u, 6u}) {
    w.pressElement(control);
    const auto spot = w.reader.spot();
    ASSERT_TRUE(spot);
    EXPECT_FALSE(spot->isText) << control;
    EXPECT_FALSE(spot->isSecure) << control;
    EXPECT_EQ(spot->window, window);
  }
}

TEST(LiveKeyboardSpot, WithoutAFocusedElementOnlyTheProcessIsKnown) {
  SpotWorld w;
  // Set on the application, though the reader asks the system-wide element: the simulation passes
  // on the front application's focus. The spot keeps the process and leaves the rest at its
  // defaults.
  w.ax.failAttribute(w.ax.application(w.pid()), "AXFocusedUIElement", AXError::noValue);
  EXPECT_EQ(w.reader.spot(), (kit::ForwardSpot{w.pid(), std::nullopt, false, false, std::nullopt}));
}

TEST(LiveKeyboardSpot, AnElementWithoutAProcessOrWindowKeepsWhatItHas) {
  SpotWorld w;
  // An element with process id 0, so the spot has to keep Shop's. With no AXWindow set the window
  // stays empty, while role and frame are still read. No subrole was set either, and that absence
  // does not make the field secure.
  const AXElement orphan{0, 77};
  w.ax.setAttribute(orphan, "AXRole", std::string("AXTextField"));
  w.ax.setAttribute(orphan, "AXPosition", platform::AXPoint{10, 20});
  w.ax.setAttribute(orphan, "AXSize", platform::AXSize{100, 22});
  w.ax.setAttribute(w.ax.application(w.pid()), "AXFocusedUIElement", orphan);
  EXPECT_EQ(w.reader.spot(),
            (kit::ForwardSpot{w.pid(), std::nullopt, true, false, ui::Rect{10, 20, 100, 22}}));
}

// A text field whose subrole read fails may be a password field, so it is
// taken for one; only an element that has no subrole is plain.
TEST(LiveKeyboardSpot, ATextFieldThatWillNotSayItsSubroleIsSecure) {
  SpotWorld w;
  ASSERT_TRUE(w.apps.focus("Shop", "Name"));
  w.desktop.runUntilIdle();
  const AXElement name = w.field("Name");
  struct Case {
    AXError error;
    bool isSecure;
  };
  // The first two errors say there is no subrole; the other four leave it unknown, so the field
  // has to count as secure.
  const Case cases[] = {
      {AXError::unsupported, false},    {AXError::noValue, false},
      {AXError::cannotComplete, true},  {AXError::invalidElement, true},
      {AXError::notTrusted, true},      {AXError::illegalArgument, true},
  };
  for (const auto& c : cases) {
    w.ax.failAttribute(name, "AXSubrole", c.error);
    const auto spot = w.reader.spot();
    ASSERT_TRUE(spot);
    EXPECT_TRUE(spot->isText);
    EXPECT_EQ(spot->isSecure, c.isSecure) << static_cast<int>(c.error);
  }
  // A number where a string belongs counts as a failed read too.
  w.ax.setAttribute(name, "AXSubrole", 3.0);
  EXPECT_TRUE(w.reader.spot()->isSecure);

  // Not a text role: nothing to keep from the person, whatever the subrole.
  w.pressElement(5);
  const auto kind = *w.apps.element("Shop", 0, {5});
  w.ax.failAttribute(kind, "AXSubrole", AXError::cannotComplete);
  const auto spot = w.reader.spot();
  ASSERT_TRUE(spot);
  EXPECT_FALSE(spot->isText);
  EXPECT_FALSE(spot->isSecure);
}

TEST(LiveKeyboardSpot, ASlowOrHungApplicationHoldsTheMainThreadAtMostItsShare) {
  SpotWorld w;
  ASSERT_TRUE(w.apps.focus("Shop", "Name"));
  w.desktop.runUntilIdle();

  w.ax.hang(w.pid(), true);
  auto start = w.desktop.clock().uptime();
  int before = w.ax.messages();
  // The first read, for the focused element, uses up the 100 ms, so one message is sent and just
  // the process id, known without asking the application, is left.
  EXPECT_EQ(w.reader.spot(), (kit::ForwardSpot{w.pid(), std::nullopt, false, false, std::nullopt}));
  EXPECT_EQ(w.desktop.clock().uptime() - start, 100ms);
  EXPECT_EQ(w.ax.messages() - before, 1);
  w.ax.hang(w.pid(), false);

  // Each answer takes 30 ms: the fourth read gets what is left and no more.
  w.ax.setDelay(w.pid(), 30ms);
  // 30 + 30 + 30 + 10 = 100: focused element, role and window are answered, then the window's
  // frame has 10 ms for an answer that takes 30 and times out. No message follows, so the field's
  // own frame stays unread as well.
  start = w.desktop.clock().uptime();
  before = w.ax.messages();
  const auto spot = w.reader.spot();
  EXPECT_EQ(w.desktop.clock().uptime() - start, 100ms);
  EXPECT_EQ(w.ax.messages() - before, 4);
  ASSERT_TRUE(spot);
  EXPECT_TRUE(spot->isText);
  // The subrole was never read: a text field is then taken for a password field.
  EXPECT_TRUE(spot->isSecure);
  EXPECT_EQ(spot->window, std::nullopt);
}

}  // namespace
}  // namespace live_keyboard_spot_test
}  // namespace tavilune::app
