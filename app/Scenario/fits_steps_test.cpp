// Paste What Fits through the scenario steps with the real application: a
// phone field that asks for digits only gets a proposal on the bar, and Yes
// writes the digits into it while the copy stays as it was copied.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Scenario/tavilune_application.h"

namespace tavilune::app::scenario {
namespace fits_steps_test {

using platform::sim::FormElement;

struct ShopWorld {
  ShopWorld() {
    grantPermissions(desktop);
    // The field says what it asks for in its label, as a form's field does.
    FormElement phone = FormElement::textField("Phone, digits only", {20, 20, 200, 22});
    phone.title = phone.field;
    desktop.textApps().launch(platform::sim::TextApps::Form{
        .name = "Shop", .windows = {{.title = "Checkout", .frame = {100, 100, 600, 400}, .elements = {phone}}}});
  }
  ~ShopWorld() { runner.finish(); }

  // Every step must pass.
  void steps(std::string_view text) {
    auto parsed = parseScenario(text);
    ASSERT_TRUE(std::holds_alternative<Scenario>(parsed)) << std::get<ParseError>(parsed).message;
    for (const Step& step : std::get<Scenario>(parsed).steps) ASSERT_TRUE(runner.perform(step)) << out.str();
  }

  platform::sim::Desktop desktop;
  std::ostringstream out, appErrors;
  TaviluneApplication application{desktop, appErrors};
  ScenarioRunner runner{desktop, application, out};
};

TEST(PasteWhatFitsSteps, ADigitsOnlyPhoneFieldGetsTheDigitsOnYes) {
  ShopWorld w;
  w.steps(R"(
launch Notes
press ⌥⇧⌘F
wait 100 ms
in Notes copy "Ada"
wait 100 ms
in Notes copy "+1 (555) 010-0123"
wait 500 ms
in Shop focus "Phone, digits only"
paste what fits
wait 100 ms
expect journal has "fits.run" from=menu
expect journal has "fits.proposed" asks=phone shape=digitsOnly
expect bar shows "Phone, digits only will be written +15550100123"
expect bar says "As the field asks: digits only. Copied as +1 (555) 010-0123."
expect field "Phone, digits only" in Shop is ""
press ⌥⌘Return
wait 300 ms
expect field "Phone, digits only" in Shop is "+15550100123"
expect journal has "fits.pasted" asks=phone fitted=true
expect waiting "Ada"
)");
}

TEST(PasteWhatFitsSteps, TheStepIsReadAndPasteAccessStaysAnotherStep) {
  auto read = parseLine("paste what fits", 1);
  ASSERT_TRUE(std::holds_alternative<std::optional<Step>>(read));
  EXPECT_EQ(std::get<std::optional<Step>>(read)->action, Action{ChoosePasteWhatFits{}});
  auto access = parseLine("paste access denied", 1);
  ASSERT_TRUE(std::holds_alternative<std::optional<Step>>(access));
  EXPECT_EQ(std::get<std::optional<Step>>(access)->action, Action{PasteAccess{3}});
  auto misspelt = parseLine("paste what fit", 1);
  ASSERT_TRUE(std::holds_alternative<ParseError>(misspelt));
  EXPECT_NE(std::get<ParseError>(misspelt).message.find("fits"), std::string::npos)
      << std::get<ParseError>(misspelt).message;
}

}  // namespace fits_steps_test
}  // namespace tavilune::app::scenario
