// What the field probe makes of an element: its nature by role, subrole,
// enabled, editable and what it lets be set; its label, text, frame, and
// role with children; every read failing each way. A field whose subrole
// cannot be read is taken for a password field and its text is never asked.
#include "app/Services/destination_field_probe.h"

#include <gtest/gtest.h>

#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace {

using platform::AXElement;
using platform::AXElements;
using platform::AXError;
using platform::AXValue;
using Nature = DestinationFieldProbe::Nature;
using Attribute = std::optional<std::variant<AXValue, AXError>>;
constexpr std::nullopt_t absent = std::nullopt;

struct Probe {
  platform::sim::Desktop desktop;
  platform::sim::Accessibility& ax = desktop.accessibility();
  AXElement field = ax.addElement(7);
  Probe() { desktop.system().setAccessibility(true); }
  void put(const AXElement& e, const std::string& name, const Attribute& value) {
    if (!value) return;
    if (const auto* error = std::get_if<AXError>(&*value)) {
      ax.failAttribute(e, name, *error);
    } else {
      ax.setAttribute(e, name, std::get<AXValue>(*value));
    }
  }
};

AXValue text(const char* s) {
  return AXValue(std::string(s));
}

TEST(DestinationFieldProbe, NatureByRoleSubroleEnabledEditableAndWhatIsSettable) {
  struct Case {
    const char* name;
    std::optional<std::string> role;
    Attribute subrole;
    Attribute enabled;
    Attribute editable;
    std::optional<platform::AXSettable> settable;
    Attribute range;
    std::optional<Nature> nature;
  } cases[] = {
      {"no role", absent, absent, absent, absent, true, absent, absent},
      {"a link", "AXLink", absent, absent, absent, true, absent, absent},
      {"a row", "AXRow", absent, absent, absent, true, absent, absent},
      {"a cell", "AXCell", absent, absent, absent, true, absent, absent},
      {"check box", "AXCheckBox", absent, absent, absent, absent, absent, Nature::NotText},
      {"check box switched off", "AXCheckBox", absent, AXValue(false), absent, absent, absent, absent},
      {"enabled of another kind", "AXPopUpButton", absent, text("no"), absent, absent, absent,
       Nature::NotText},
      {"enabled fails", "AXSlider", absent, AXError::cannotComplete, absent, absent, absent,
       Nature::NotText},
      {"settable text field", "AXTextField", absent, absent, absent, true, absent, Nature::Text},
      {"text area answering a selection", "AXTextArea", absent, absent, absent, false,
       AXValue(platform::AXRange{0, 0}), Nature::Text},
      {"text area answering neither", "AXTextArea", absent, absent, absent, false, absent, absent},
      {"settable query fails", "AXComboBox", absent, absent, absent, AXError::cannotComplete,
       absent, absent},
      {"not editable", "AXTextField", absent, absent, AXValue(false), true, absent, absent},
      {"editable of another kind", "AXTextField", absent, absent, text("yes"), true, absent,
       Nature::Text},
      {"search subrole", "AXTextField", text("AXSearchField"), absent, absent, true, absent,
       Nature::Text},
      {"empty subrole", "AXTextField", text(""), absent, absent, true, absent, Nature::Text},
      {"subrole holds nothing", "AXTextField", AXError::noValue, absent, absent, true, absent,
       Nature::Text},
      {"password", "AXTextField", text("AXSecureTextField"), absent, AXValue(false), absent,
       absent, Nature::Secure},
      {"disabled password", "AXTextField", text("AXSecureTextField"), AXValue(false), absent,
       absent, absent, absent},
      {"subrole times out", "AXTextField", AXError::cannotComplete, absent, absent, true, absent,
       Nature::Secure},
      {"subrole of a gone element", "AXSearchField", AXError::invalidElement, absent, absent, true,
       absent, Nature::Secure},
      {"subrole not trusted", "AXTextArea", AXError::notTrusted, absent, absent, true, absent,
       Nature::Secure},
      {"subrole of another kind", "AXTextField", AXValue(true), absent, AXValue(false), true,
       absent, Nature::Secure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe p;
    p.put(p.field, "AXSubrole", c.subrole);
    p.put(p.field, "AXEnabled", c.enabled);
    p.put(p.field, "AXEditable", c.editable);
    p.put(p.field, "AXSelectedTextRange", c.range);
    if (c.settable) p.ax.setSettable(p.field, "AXValue", *c.settable);
    EXPECT_EQ(DestinationFieldProbe::nature(p.ax, p.field, c.role), c.nature);
  }
}

TEST(DestinationFieldProbe, TextIsNeverAskedOfAFieldThatIsOrMayBeAPasswordField) {
  struct Case {
    const char* name;
    std::optional<std::string> role;
    Attribute subrole;
    Attribute value;
    bool plain;
    std::optional<std::string> text;
    int valueRequests;
  } cases[] = {
      {"plain", "AXTextField", absent, text("Ada"), true, "Ada", 1},
      {"empty field", "AXTextArea", absent, text(""), true, "", 1},
      {"styled text", "AXTextArea", absent, AXValue(platform::AXAttributedText{"bold"}), true,
       "bold", 1},
      {"value of another kind", "AXTextField", absent, AXValue(3.0), true, absent, 1},
      {"value times out", "AXTextField", absent, AXError::cannotComplete, true, absent, 1},
      {"password", "AXTextField", text("AXSecureTextField"), text("hunter2"), false, absent, 0},
      {"subrole times out", "AXTextField", AXError::cannotComplete, text("hunter2"), false, absent,
       0},
      {"subrole of another kind", "AXTextField", AXValue(4.0), text("hunter2"), false, absent, 0},
      {"not a text role", "AXButton", absent, text("OK"), false, "OK", 1},
      {"role unreadable", absent, absent, text("x"), false, "x", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe p;
    if (c.role) p.ax.setAttribute(p.field, "AXRole", *c.role);
    p.put(p.field, "AXSubrole", c.subrole);
    p.put(p.field, "AXValue", c.value);
    EXPECT_EQ(DestinationFieldProbe::isPlainText(p.ax, p.field), c.plain);
    EXPECT_EQ(DestinationFieldProbe::value(p.ax, p.field), c.text);
    EXPECT_EQ(p.ax.requests(p.field, "AXValue"), c.valueRequests);
  }
}

TEST(DestinationFieldProbe, ASecureFieldOfAnApplicationIsNeverAskedItsText) {
  Probe p;
  p.ax.setAttribute(p.field, "AXRole", std::string("AXTextField"));
  p.ax.setAttribute(p.field, "AXSubrole", std::string("AXSecureTextField"));
  p.ax.setSecure(p.field, true);
  EXPECT_EQ(DestinationFieldProbe::nature(p.ax, p.field, "AXTextField"), Nature::Secure);
  EXPECT_EQ(DestinationFieldProbe::value(p.ax, p.field), std::nullopt);
  EXPECT_FALSE(DestinationFieldProbe::isPlainText(p.ax, p.field));
  EXPECT_EQ(p.ax.secureValueRequests(), 0);
}

TEST(DestinationFieldProbe, LabelTakesTheFirstNonEmptyOfTitleLinkedLabelAndDescription) {
  struct Case {
    const char* name;
    Attribute title;
    bool linked;
    Attribute linkedValue;
    Attribute linkedTitle;
    Attribute description;
    std::optional<std::string> label;
  } cases[] = {
      {"own title first", text("Name"), true, text("Email"), absent, text("two words"), "Name"},
      {"linked label's value", text(""), true, text("Email"), text("Mail"), text("two words"),
       "Email"},
      {"linked label's title", absent, true, AXError::cannotComplete, text("Mail"), absent, "Mail"},
      {"linked to nothing", absent, false, absent, absent, text("two words"), "two words"},
      {"description", AXError::cannotComplete, true, text(""), text(""), text("two words"),
       "two words"},
      {"none", absent, false, absent, absent, text(""), absent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe p;
    const AXElement label = p.ax.addElement(7);
    p.put(p.field, "AXTitle", c.title);
    if (c.linked) p.ax.setAttribute(p.field, "AXTitleUIElement", label);
    if (!c.linked) p.ax.setAttribute(p.field, "AXTitleUIElement", text("not an element"));
    p.put(label, "AXValue", c.linkedValue);
    p.put(label, "AXTitle", c.linkedTitle);
    p.put(p.field, "AXDescription", c.description);
    EXPECT_EQ(DestinationFieldProbe::label(p.ax, p.field), c.label);
  }
}

TEST(DestinationFieldProbe, FrameNeedsBothAPointAndASize) {
  struct Case {
    const char* name;
    Attribute position;
    Attribute size;
    std::optional<ui::Rect> frame;
  } cases[] = {
      {"both", AXValue(platform::AXPoint{1, 2}), AXValue(platform::AXSize{3, 4}),
       ui::Rect{1, 2, 3, 4}},
      {"no size", AXValue(platform::AXPoint{1, 2}), absent, absent},
      {"size of another kind", AXValue(platform::AXPoint{1, 2}), AXValue(platform::AXPoint{3, 4}),
       absent},
      {"position fails", AXError::cannotComplete, AXValue(platform::AXSize{3, 4}), absent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe p;
    p.put(p.field, "AXPosition", c.position);
    p.put(p.field, "AXSize", c.size);
    EXPECT_EQ(DestinationFieldProbe::frame(p.ax, p.field), c.frame);
  }
}

TEST(DestinationFieldProbe, RoleAndChildrenComeInOneRequest) {
  Probe p;
  const AXElement child = p.ax.addElement(7);
  struct Case {
    const char* name;
    Attribute role;
    Attribute children;
    std::optional<AXError> request;
    std::optional<std::string> expectedRole;
    AXElements expectedChildren;
  } cases[] = {
      {"both", text("AXGroup"), AXValue(AXElements{child}), absent, "AXGroup", {child}},
      {"role unreadable", AXError::cannotComplete, AXValue(AXElements{child}), absent, absent,
       {child}},
      {"empty role stays", text(""), absent, absent, "", {}},
      {"children of another kind", text("AXGroup"), text("no"), absent, "AXGroup", {}},
      {"request fails", text("AXGroup"), AXValue(AXElements{child}), AXError::cannotComplete,
       absent, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p.ax.clearAttribute(p.field, "AXRole");
    p.ax.clearAttribute(p.field, "AXChildren");
    p.put(p.field, "AXRole", c.role);
    p.put(p.field, "AXChildren", c.children);
    p.ax.failRequests(p.field, c.request);
    const int before = p.ax.messages();
    const auto found = DestinationFieldProbe::roleAndChildren(p.ax, p.field);
    EXPECT_EQ(found.role, c.expectedRole);
    EXPECT_EQ(found.children, c.expectedChildren);
    EXPECT_EQ(p.ax.messages() - before, 1);
  }
}

}  // namespace
}  // namespace tavilune::app
