// An application with a form: its windows and element trees as
// accessibility sees them, keys with a selection, writes, the switches that
// publish hidden children, and a press that focuses what lies under it.
#include <gtest/gtest.h>

#include "platform/events.h"
#include "platform/sim/desktop.h"
#include "platform/sim/text_apps.h"

namespace tavilune::platform::sim {
namespace {

using namespace std::chrono_literals;
// Drives a form application from both sides: keys, pointer presses and accessibility writes go in,
// and the outcome is read back through `TextApps` and through accessibility, which must agree.
// Each test builds its own `FormFixture`, so no state carries over between tests. Element handles
// are mostly taken before an action and compared afterwards, which checks that an element keeps
// its identity while the form changes. The constants are macOS virtual key codes, which name key
// positions, not characters.
constexpr int64_t kFormV = 9, kFormA = 0, kFormTab = 48, kFormDelete = 51;

// Frames are relative to the window, not to the enclosing element. The trees, walked depth first,
// give the tab order Search, Name, Password, Notes, which the Tab counts and child paths in the
// tests depend on.
TextApps::Form signUp() {
  using E = FormElement;
  E name = E::textField("Name", {20, 60, 200, 24});
  // Matches the text of the static label below, which is how the field's `AXTitleUIElement` finds
  // that label.
  name.labelledBy = "Full name";
  name.text = "Ada";
  E hidden = E::textArea("Notes", {20, 150, 200, 60});
  // Keeps Notes out of its group's `AXChildren` until a switch is set, yet it remains a field that
  // Tab reaches and `fieldElement` finds.
  hidden.unpublished = true;
  return TextApps::Form{
      .name = "Browser",
      .version = "17.2",
      .windows = {{.title = "Sign up",
                   .frame = {100, 50, 400, 300},
                   .elements = {E::toolbar({0, 0, 400, 30}, {E::searchField("Search", {200, 4, 150, 22})}),
                                E::webArea({0, 30, 400, 270},
                                           {E::staticText("Full name", {20, 40, 100, 16}), name,
                                            E::secureField("Password", {20, 100, 200, 24}),
                                            E::group({0, 140, 400, 100}, {hidden})})}}},
      .publishDelay = 500ms};
}

struct FormFixture {
  Desktop desktop;
  // Members initialise in declaration order, so `desktop` has to stay above the two references
  // taken from it.
  TextApps& apps = desktop.textApps();
  Accessibility& ax = desktop.accessibility();
  FormFixture() {
    desktop.system().setAccessibility(true);
    // An `ASSERT_` macro cannot be used in a constructor, so a failed launch is reported here but
    // the test body still runs.
    EXPECT_TRUE(apps.launch(signUp()));
  }
  // Needs the Browser application to be running, as the optional is dereferenced unchecked.
  int32_t pid() { return apps.app("Browser")->pid; }
  AXResult read(const AXElement& e, const char* attribute) { return ax.copyAttribute(e, attribute); }
};

TEST(TextAppsForm, TheTreeShowsWithFramesThatMoveWithTheWindow) {
  FormFixture f;
  EXPECT_EQ(f.desktop.workspace().frontmostApplication()->version, "17.2");
  const AXElement app = f.ax.application(f.pid());
  const AXElement window = *f.apps.windowElement("Browser", 0);
  EXPECT_EQ(f.read(app, "AXFocusedWindow"), AXResult(AXValue(window)));
  const AXElement name = *f.apps.fieldElement("Browser", "Name");
  // The path {1, 1} is the window's second child, the web area, and then that one's second child.
  EXPECT_EQ(f.apps.element("Browser", 0, {1, 1}), name);
  EXPECT_EQ(f.read(name, "AXRole"), AXResult(AXValue(std::string("AXTextField"))));
  // Window origin {100, 50} plus the field's {20, 60} gives {120, 110}; the web area's own offset
  // of 30 is not added.
  EXPECT_EQ(f.read(name, "AXPosition"), AXResult(AXValue(AXPoint{120, 110})));
  EXPECT_EQ(f.read(name, "AXTitleUIElement"), AXResult(AXValue(*f.apps.element("Browser", 0, {1, 0}))));
  EXPECT_EQ(f.read(name, "AXValue"), AXResult(AXValue(std::string("Ada"))));
  // An empty range at 3, the end of "Ada": the caret starts behind the existing text.
  EXPECT_EQ(f.read(name, "AXSelectedTextRange"), AXResult(AXValue(AXRange{3, 0})));
  ASSERT_TRUE(f.apps.moveWindow("Browser", 0, {0, 0}));
  EXPECT_EQ(f.read(name, "AXPosition"), AXResult(AXValue(AXPoint{20, 60})));
  EXPECT_EQ(f.ax.elementAtPosition(app, {30, 70}), AXHit(name));

  // Handles held across the close must fail as gone, while the application's own element lives on
  // and merely has no focused window.
  ASSERT_TRUE(f.apps.closeWindow("Browser", 0));
  EXPECT_EQ(f.read(name, "AXRole"), AXResult(AXError::invalidElement));
  EXPECT_EQ(f.read(window, "AXRole"), AXResult(AXError::invalidElement));
  EXPECT_EQ(f.read(app, "AXFocusedWindow"), AXResult(AXError::noValue));
}

TEST(TextAppsForm, ASecureFieldNeverAnswersItsValue) {
  FormFixture f;
  const AXElement password = *f.apps.fieldElement("Browser", "Password");
  ASSERT_TRUE(f.apps.focus("Browser", "Password"));
  f.desktop.keyEvents().press(kFormA);
  EXPECT_EQ(f.apps.text("Browser", "Password"), "a");
  EXPECT_EQ(f.read(password, "AXValue"), AXResult(AXError::noValue));
  EXPECT_EQ(f.ax.copyAttributes(password, {"AXRole", "AXValue"}),
            AXResults(std::vector<AXResult>{AXValue(std::string("AXTextField")), AXError::noValue}));
  // The single read and the batch read count one request each, even though neither got the value.
  EXPECT_EQ(f.ax.secureValueRequests(), 2);
  EXPECT_EQ(f.read(password, "AXSubrole"), AXResult(AXValue(std::string("AXSecureTextField"))));
}

TEST(TextAppsForm, KeysPasteAndDeleteReplaceTheSelectionAndTabSelectsTheNextField) {
  FormFixture f;
  KeyEvents& keys = f.desktop.keyEvents();
  const AXElement name = *f.apps.fieldElement("Browser", "Name");
  ASSERT_TRUE(f.apps.focus("Browser", "Name"));
  EXPECT_EQ(f.ax.setAttributeValue(name, "AXSelectedTextRange", AXRange{0, 3}), std::nullopt);
  // Nine characters from 2 run past the three of "Ada". The refused write leaves the earlier
  // selection in place, so the paste below replaces the whole name.
  EXPECT_EQ(f.ax.setAttributeValue(name, "AXSelectedTextRange", AXRange{2, 9}),
            AXError::illegalArgument);
  f.desktop.pasteboards().general().copyText("Grace 😀");
  keys.press(kFormV, EventFlags::command);
  EXPECT_EQ(f.apps.text("Browser", "Name"), "Grace 😀");
  // Ranges count UTF-16 units: six for "Grace " and two for the emoji. Delete then removes both
  // halves of the emoji in one press.
  EXPECT_EQ(f.read(name, "AXSelectedTextRange"), AXResult(AXValue(AXRange{8, 0})));
  keys.press(kFormDelete);
  EXPECT_EQ(f.apps.text("Browser", "Name"), "Grace ");
  // Name, Password, Notes: Tab goes round to Search, the first in tab order.
  keys.press(kFormTab);
  keys.press(kFormA);
  EXPECT_EQ(f.apps.text("Browser", "Password"), "a");
  // Name is not focused at this point; a value can be written without moving the focus, which the
  // next write does.
  EXPECT_EQ(f.ax.setAttributeValue(name, "AXValue", std::string("Lin")), std::nullopt);
  EXPECT_EQ(f.ax.setAttributeValue(name, "AXFocused", true), std::nullopt);
  EXPECT_EQ(f.apps.app("Browser")->fields[*f.apps.app("Browser")->focused].name, "Name");
  EXPECT_EQ(f.read(f.ax.systemWide(), "AXFocusedUIElement"), AXResult(AXValue(name)));
  // Four presses go through Password, Notes and Search back to Name. Were the unpublished Notes
  // skipped, they would end on Password instead.
  keys.press(kFormTab);
  keys.press(kFormTab);
  keys.press(kFormTab);
  keys.press(kFormTab);
  EXPECT_EQ(f.read(name, "AXSelectedTextRange"), AXResult(AXValue(AXRange{0, 3})));
  keys.press(kFormA);
  EXPECT_EQ(f.apps.text("Browser", "Name"), "a");
}

TEST(TextAppsForm, HiddenChildrenShowOnceTheApplicationIsAskedAndHideWhenPutBack) {
  FormFixture f;
  const AXElement app = f.ax.application(f.pid());
  const AXElement group = *f.apps.element("Browser", 0, {1, 3});
  const AXElement notes = *f.apps.fieldElement("Browser", "Notes");
  EXPECT_EQ(f.read(group, "AXChildren"), AXResult(AXValue(AXElements{})));
  EXPECT_EQ(f.read(app, "AXManualAccessibility"), AXResult(AXError::unsupported));
  EXPECT_EQ(f.ax.setAttributeValue(app, "AXManualAccessibility", true), AXError::unsupported);
  EXPECT_EQ(f.read(app, "AXEnhancedUserInterface"), AXResult(AXValue(false)));
  EXPECT_EQ(f.ax.setAttributeValue(app, "AXEnhancedUserInterface", true), std::nullopt);
  // Accepting the switch is not enough: the children stay hidden until the form's `publishDelay`
  // of 500 ms has passed.
  EXPECT_EQ(f.read(group, "AXChildren"), AXResult(AXValue(AXElements{})));
  f.desktop.advance(500ms);
  EXPECT_EQ(f.read(group, "AXChildren"), AXResult(AXValue(AXElements{notes})));
  EXPECT_EQ(f.ax.setAttributeValue(app, "AXEnhancedUserInterface", false), std::nullopt);
  // Hiding takes effect at once, with no time advanced.
  EXPECT_EQ(f.read(group, "AXChildren"), AXResult(AXValue(AXElements{})));
}

TEST(TextAppsForm, APressBeneathOurPanelsFocusesTheDeepestElementAndRaisesItsApplication) {
  FormFixture f;
  // Puts another application in front, so that the press has to bring Browser back.
  ASSERT_TRUE(f.apps.launch("Notes", {"Body"}));
  EXPECT_EQ(f.desktop.workspace().frontmostApplication()->name, "Notes");
  // The Password field's middle, in the screen's y-up points of a 900-point display.
  f.desktop.pointer().down({130, 900 - 162});
  f.desktop.pointer().up({130, 900 - 162});
  EXPECT_EQ(f.desktop.workspace().frontmostApplication()->name, "Browser");
  EXPECT_EQ(f.apps.app("Browser")->fields[*f.apps.app("Browser")->focused].name, "Password");
  // A press on the label focuses no field.
  f.desktop.pointer().down({130, 900 - 98});
  // The label has the accessibility focus but is no field, so the application's field index is
  // empty while `AXFocusedUIElement` still answers.
  EXPECT_EQ(f.apps.app("Browser")->focused, std::nullopt);
  EXPECT_EQ(f.read(f.ax.application(f.pid()), "AXFocusedUIElement"),
            AXResult(AXValue(*f.apps.element("Browser", 0, {1, 0}))));
}

}  // namespace
}  // namespace tavilune::platform::sim
