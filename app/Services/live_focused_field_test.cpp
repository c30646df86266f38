// Reading the focused field of the front application within its budget; a
// password field or a control is told by its role alone and nothing more of
// it is asked, which the request counters show.
#include "app/Services/live_focused_field.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;
using platform::AXElement;
using platform::AXError;
using platform::AXValue;
using Nature = kit::FormField::Nature;
using Fingerprint = kit::DestinationFieldFingerprint;

// Never asked of anything but a text field read in time.
const char* const kDetails[] = {"AXIdentifier", "AXTitle", "AXPlaceholderValue",
                                "AXValue",      "AXPosition", "AXSize"};

struct Shop {
  platform::sim::Desktop desktop;
  platform::sim::Workspace& workspace = desktop.workspace();
  platform::sim::Accessibility& ax = desktop.accessibility();
  const AXElement app = ax.application(100);
  const AXElement field = ax.addElement(100);
  bool onMain = true;
  kit::KeyBudget budget{desktop.clock(), [this] { return onMain; }};
  LiveFocusedField reader{{.accessibility = ax,
                           .workspace = workspace,
                           .clock = desktop.clock(),
                           .keyBudget = budget}};

  Shop() {
    desktop.system().setAccessibility(true);
    workspace.launch({100, "com.example.shop", "Shop"});
    workspace.activate(100);
    ax.setAttribute(app, "AXFocusedUIElement", field);
  }
  void textField() {
    ax.setAttribute(field, "AXRole", AXValue(std::string("AXTextField")));
    ax.setSettable(field, "AXValue", true);
    ax.setAttribute(field, "AXPosition", AXValue(platform::AXPoint{40, 80}));
    ax.setAttribute(field, "AXSize", AXValue(platform::AXSize{200, 22}));
  }
  void role(const char* role) { ax.setAttribute(field, "AXRole", AXValue(std::string(role))); }
  int detailRequests() const {
    int n = 0;
    for (const char* name : kDetails) n += ax.requests(field, name);
    return n;
  }
};

FocusedField roleOnly(std::optional<Nature> nature, const char* role) {
  return {.nature = nature,
          .fingerprint = Fingerprint({.role = std::string(role)}),
          .frame = std::nullopt,
          .bundleID = "com.example.shop"};
}

TEST(LiveFocusedField, ReadsWhatTheFieldSaysOrOnlyItsRole) {
  struct Case {
    const char* name;
    std::function<void(Shop&)> setUp;
    std::optional<FocusedField> expected;
    bool detailsAsked;
  };
  const ui::Rect frame{40, 80, 200, 22};
  const auto passwordWhoseSubrole = [](AXError error) {
    return [error](Shop& s) {
      s.textField();
      s.ax.setSecure(s.field, true);
      s.ax.failAttribute(s.field, "AXSubrole", error);
      s.ax.setAttribute(s.field, "AXTitle", AXValue(std::string("Password")));
    };
  };
  const Case cases[] = {
      {"a text field with its label and placeholder",
       [](Shop& s) {
         s.textField();
         s.ax.setAttribute(s.field, "AXIdentifier", AXValue(std::string("email")));
         s.ax.setAttribute(s.field, "AXTitle", AXValue(std::string(" E-mail: ")));
         s.ax.setAttribute(s.field, "AXPlaceholderValue", AXValue(std::string("you@example.com")));
       },
       FocusedField{.nature = Nature::Text,
                    .fingerprint = Fingerprint({.role = std::string("AXTextField"),
                                                .identifier = std::string("email"),
                                                .label = std::string("E-mail"),
                                                .placeholder = std::string("you@example.com")}),
                    .frame = frame,
                    .bundleID = "com.example.shop"},
       true},
      {"no front application", [](Shop& s) { s.workspace.quit(100); }, std::nullopt, false},
      {"no focused element",
       [](Shop& s) { s.ax.failAttribute(s.app, "AXFocusedUIElement", AXError::noValue); },
       std::nullopt, false},
      {"a hung application", [](Shop& s) { s.ax.hang(100, true); }, std::nullopt, false},
      {"the role read when the budget is spent",
       [](Shop& s) {
         s.textField();
         s.ax.whenRequests(2, [&s] { s.desktop.advance(250ms); });
       },
       roleOnly(Nature::Text, "AXTextField"), false},
      {"a password field",
       [](Shop& s) {
         s.textField();
         s.ax.setSecure(s.field, true);
         s.ax.setAttribute(s.field, "AXSubrole", AXValue(std::string("AXSecureTextField")));
       },
       roleOnly(Nature::Secure, "AXTextField"), false},
      {"a password field whose subrole times out", passwordWhoseSubrole(AXError::cannotComplete),
       roleOnly(Nature::Secure, "AXTextField"), false},
      {"a password field whose subrole is gone", passwordWhoseSubrole(AXError::invalidElement),
       roleOnly(Nature::Secure, "AXTextField"), false},
      {"a password field whose subrole is not trusted", passwordWhoseSubrole(AXError::notTrusted),
       roleOnly(Nature::Secure, "AXTextField"), false},
      {"a password field whose subrole is refused", passwordWhoseSubrole(AXError::illegalArgument),
       roleOnly(Nature::Secure, "AXTextField"), false},
      {"a pop-up", [](Shop& s) { s.role("AXPopUpButton"); }, roleOnly(Nature::NotText, "AXPopUpButton"),
       false},
      {"a button", [](Shop& s) { s.role("AXButton"); }, roleOnly(std::nullopt, "AXButton"), false},
      {"a label from a linked title element",
       [](Shop& s) {
         s.textField();
         const AXElement title = s.ax.addElement(100);
         s.ax.setAttribute(title, "AXValue", AXValue(std::string("Phone")));
         s.ax.setAttribute(s.field, "AXTitleUIElement", title);
       },
       FocusedField{.nature = Nature::Text,
                    .fingerprint = Fingerprint({.role = std::string("AXTextField"),
                                                .label = std::string("Phone")}),
                    .frame = frame,
                    .bundleID = "com.example.shop"},
       true},
      {"a label and placeholder of white space",
       [](Shop& s) {
         s.textField();
         s.ax.setAttribute(s.field, "AXTitle", AXValue(std::string(" \t ")));
         s.ax.setAttribute(s.field, "AXPlaceholderValue", AXValue(std::string("\n")));
       },
       FocusedField{.nature = Nature::Text,
                    .fingerprint = Fingerprint({.role = std::string("AXTextField")}),
                    .frame = frame,
                    .bundleID = "com.example.shop"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shop shop;
    c.setUp(shop);
    const platform::Nanoseconds start = shop.desktop.clock().uptime();
    EXPECT_EQ(shop.reader.focusedField(), c.expected);
    EXPECT_LE(shop.desktop.clock().uptime() - start, 260ms);
    if (!c.detailsAsked) {
      EXPECT_EQ(shop.detailRequests(), 0);
    }
    EXPECT_EQ(shop.ax.secureValueRequests(), 0);
  }
}

TEST(LiveFocusedField, AHungApplicationHoldsTheMainThreadAtMostItsCap) {
  Shop shop;
  shop.ax.hang(100, true);
  const platform::Nanoseconds start = shop.desktop.clock().uptime();
  EXPECT_EQ(shop.reader.focusedField(), std::nullopt);
  EXPECT_LE(shop.desktop.clock().uptime() - start, 100ms);
}

TEST(LiveFocusedField, OneFieldReadsTheSameUntilItsWindowMoves) {
  Shop shop;
  shop.textField();
  const std::optional<FocusedField> first = shop.reader.focusedField();
  ASSERT_TRUE(first);
  EXPECT_EQ(shop.reader.focusedField(), first);
  for (double by : {1.0, 1.5}) {
    SCOPED_TRACE(by);
    shop.ax.setAttribute(shop.field, "AXPosition", AXValue(platform::AXPoint{40 + by, 80}));
    const std::optional<FocusedField> moved = shop.reader.focusedField();
    ASSERT_TRUE(moved);
    EXPECT_NE(moved, first);
    EXPECT_EQ(moved->frame, (ui::Rect{40 + by, 80, 200, 22}));
  }
}

}  // namespace
}  // namespace tavilune::app
