// The simulated accessibility beyond one read: value kinds, several
// attributes in one request, writes, the settable query, time-outs that fall
// back from element to application to the whole system, and hung
// applications.
#include <gtest/gtest.h>

#include "platform/sim/accessibility.h"
#include "platform/sim/desktop.h"

namespace tavilune::platform::sim {
namespace {

using namespace std::chrono_literals;

// Drives one simulated accessibility through its fixture calls and then through the calls an
// application would make, checking answers, counters and elapsed clock time. The fixture takes the
// accessibility from a desktop, so the desktop must be declared first and outlive the reference.
// The constructor grants the accessibility permission, without which reads would answer not
// trusted instead of what the tests set up. An element and its application share pid 7, which lets
// a delay, a hang or a time-out set on the application reach the element too.
struct RequestsFixture {
  Desktop desktop;
  Accessibility& ax = desktop.accessibility();
  AXElement field = ax.addElement(7);
  AXElement app = ax.application(7);
  RequestsFixture() { desktop.system().setAccessibility(true); }
};

// `axValueAs` gives nothing both for a value of another kind and for an error, so a caller cannot
// tell the two apart from its result. The position is stored as a point: asked as a point it comes
// back, asked as a size it does not.
TEST(SimAccessibilityRequests, AnotherKindThanAskedReadsAsAFailure) {
  RequestsFixture f;
  f.ax.setAttribute(f.field, "AXPosition", AXPoint{10, 20});
  f.ax.setAttribute(f.field, "AXSize", AXSize{30, 40});
  f.ax.setAttribute(f.field, "AXSelectedTextRange", AXRange{1, 2});
  f.ax.setAttribute(f.field, "AXValue", AXAttributedText{"styled"});
  EXPECT_EQ(axValueAs<AXPoint>(f.ax.copyAttribute(f.field, "AXPosition")), (AXPoint{10, 20}));
  EXPECT_EQ(axValueAs<AXSize>(f.ax.copyAttribute(f.field, "AXPosition")), std::nullopt);
  EXPECT_EQ(axValueAs<AXRange>(f.ax.copyAttribute(f.field, "AXSelectedTextRange")),
            (AXRange{1, 2}));
  // Styled text does not turn into a plain string, although both carry characters.
  EXPECT_EQ(axValueAs<std::string>(f.ax.copyAttribute(f.field, "AXValue")), std::nullopt);
  EXPECT_EQ(axValueAs<AXSize>(f.ax.copyAttribute(f.field, "AXNothing")), std::nullopt);
}

// Results come back in the order asked, and one failed attribute keeps its error in its own slot
// while its neighbours still answer.
TEST(SimAccessibilityRequests, SeveralAttributesAnswerOneResultEachOrOneError) {
  RequestsFixture f;
  const AXElement child = f.ax.addElement(7);
  f.ax.setAttribute(f.field, "AXRole", std::string("AXGroup"));
  f.ax.setAttribute(f.field, "AXChildren", AXElements{child});
  f.ax.failAttribute(f.field, "AXSubrole", AXError::cannotComplete);
  const AXResults answer = f.ax.copyAttributes(f.field, {"AXRole", "AXSubrole", "AXChildren"});
  ASSERT_TRUE(std::holds_alternative<std::vector<AXResult>>(answer));
  const auto& results = std::get<std::vector<AXResult>>(answer);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0], AXResult(AXValue(std::string("AXGroup"))));
  EXPECT_EQ(results[1], AXResult(AXError::cannotComplete));
  EXPECT_EQ(results[2], AXResult(AXValue(AXElements{child})));
  // A request for several attributes counts once for each name in it, just as a single read would.
  EXPECT_EQ(f.ax.requests(f.field, "AXRole"), 1);

  f.ax.failRequests(f.field, AXError::noValue);
  EXPECT_EQ(f.ax.copyAttributes(f.field, {"AXRole"}), AXResults(AXError::noValue));
  // The whole-request failure set above is still in place, but a removed element answers invalid
  // element rather than that error.
  f.ax.removeElement(f.field);
  EXPECT_EQ(f.ax.copyAttributes(f.field, {"AXRole"}), AXResults(AXError::invalidElement));
}

TEST(SimAccessibilityRequests, WritesAreTakenOnlyWhereSettableAndOfTheSameKind) {
  RequestsFixture f;
  f.ax.setAttribute(f.field, "AXValue", std::string("old"));
  EXPECT_EQ(f.ax.isAttributeSettable(f.field, "AXValue"), AXSettable(false));
  // Nothing was declared settable yet, so the write is refused even though the attribute has a
  // value of the same kind.
  EXPECT_EQ(f.ax.setAttributeValue(f.field, "AXValue", std::string("new")), AXError::unsupported);
  f.ax.setSettable(f.field, "AXValue", true);
  EXPECT_EQ(f.ax.isAttributeSettable(f.field, "AXValue"), AXSettable(true));
  // The stored value is a string, so a bool is refused although the attribute is now settable.
  EXPECT_EQ(f.ax.setAttributeValue(f.field, "AXValue", true), AXError::illegalArgument);
  EXPECT_EQ(f.ax.setAttributeValue(f.field, "AXValue", std::string("new")), std::nullopt);
  EXPECT_EQ(f.ax.copyAttribute(f.field, "AXValue"), AXResult(AXValue(std::string("new"))));
  f.ax.refuseWrite(f.field, "AXValue", AXError::cannotComplete);
  EXPECT_EQ(f.ax.setAttributeValue(f.field, "AXValue", std::string("third")),
            AXError::cannotComplete);
  // Refused attempts count as well: unsupported, illegal argument, taken and cannot complete make
  // 4. The last value taken stays "new", because "third" was refused.
  EXPECT_EQ(f.ax.writes(f.field, "AXValue"), 4);
  EXPECT_EQ(f.ax.written(f.field, "AXValue"), AXValue(std::string("new")));
  f.ax.setSettable(f.field, "AXFocused", AXError::cannotComplete);
  EXPECT_EQ(f.ax.isAttributeSettable(f.field, "AXFocused"), AXSettable(AXError::cannotComplete));
}

TEST(SimAccessibilityRequests, TimeOutFallsBackFromElementToApplicationToSystemWide) {
  RequestsFixture f;
  EXPECT_EQ(f.ax.messagingTimeout(f.field), 6.0);
  f.ax.setMessagingTimeout(f.ax.systemWide(), 3.0);
  EXPECT_EQ(f.ax.messagingTimeout(f.field), 3.0);
  f.ax.setMessagingTimeout(f.app, 1.0);
  EXPECT_EQ(f.ax.messagingTimeout(f.field), 1.0);
  f.ax.setMessagingTimeout(f.field, 0.25);
  EXPECT_EQ(f.ax.messagingTimeout(f.field), 0.25);
  EXPECT_EQ(f.ax.messagingTimeout(f.app), 1.0);

  // A slow application answers "cannot complete" after exactly the time-out;
  // a hung one never answers, whatever its delay.
  f.ax.setAttribute(f.app, "AXRole", std::string("AXApplication"));
  f.ax.setDelay(7, 2s);
  auto start = f.desktop.clock().uptime();
  EXPECT_EQ(f.ax.copyAttribute(f.app, "AXRole"), AXResult(AXError::cannotComplete));
  EXPECT_EQ(f.desktop.clock().uptime() - start, 1s);
  // With the delay back at zero, the time measured next can come only from the hang.
  f.ax.setDelay(7, 0ms);
  f.ax.hang(7, true);
  start = f.desktop.clock().uptime();
  EXPECT_EQ(f.ax.setAttributeValue(f.app, "AXRole", std::string("x")), AXError::cannotComplete);
  EXPECT_EQ(f.ax.isAttributeSettable(f.field, "AXValue"), AXSettable(AXError::cannotComplete));
  // The write to the application waits its 1 s and the settable query on the field its own 0.25 s,
  // together 1250 ms.
  EXPECT_EQ(f.desktop.clock().uptime() - start, 1250ms);
}

TEST(SimAccessibilityRequests, SystemWideElementAnswersTheFrontApplicationsFocus) {
  RequestsFixture f;
  f.desktop.workspace().launch({.pid = 7, .bundleID = "com.example.seven", .name = "Seven"});
  // Only the front application's focus is answered, so 7 has to be launched and made active first.
  f.desktop.workspace().activate(7);
  f.ax.setAttribute(f.app, "AXFocusedUIElement", f.field);
  EXPECT_EQ(f.ax.copyAttribute(f.ax.systemWide(), "AXFocusedUIElement"), AXResult(AXValue(f.field)));
  EXPECT_EQ(f.ax.copyAttribute(f.ax.systemWide(), "AXFocusedApplication"), AXResult(AXValue(f.app)));
}

// The change runs once the second call has its answer, so that call still reads the role and the
// third is the first to find the element gone.
TEST(SimAccessibilityRequests, AChangeRunsAfterTheCountedCall) {
  RequestsFixture f;
  f.ax.setAttribute(f.field, "AXRole", std::string("AXTextField"));
  f.ax.whenRequests(2, [&] { f.ax.removeElement(f.field); });
  EXPECT_EQ(f.ax.copyAttribute(f.field, "AXRole"), AXResult(AXValue(std::string("AXTextField"))));
  EXPECT_EQ(f.ax.copyAttribute(f.field, "AXRole"), AXResult(AXValue(std::string("AXTextField"))));
  EXPECT_EQ(f.ax.copyAttribute(f.field, "AXRole"), AXResult(AXError::invalidElement));
}

}  // namespace
}  // namespace tavilune::platform::sim
