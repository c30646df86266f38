// The steps of the remembered-forms file with the real application on the
// simulated desktop: a damaged file is shown as such, read as no form at the
// next launch, and the file's mode is checked where Tavilune keeps it.
#include <gtest/gtest.h>

#include "app/Scenario/testing/steps_world.h"

namespace tavilune::app::scenario {
namespace forms_steps_test {

using FormsWorld = StepsWorld;

TEST(FormsSteps, ADamagedFileShowsAsUnreadableAndLoadsNoForm) {
  FormsWorld w;
  w.steps(R"(
launch Notes
expect no remembered-forms file
show remembered forms
damage the remembered-forms file
expect remembered-forms file mode is 0600
show remembered forms
restart
expect journal has "forms.loaded" count=0
)");
  EXPECT_NE(w.out.str().find("remembered forms:\n  no file\n"), std::string::npos) << w.out.str();
  EXPECT_NE(w.out.str().find("remembered forms:\n  file mode 0600\n  unreadable\n"), std::string::npos)
      << w.out.str();
  w.fails("expect no remembered-forms file", "no remembered-forms file", "one, mode 0600");
  w.fails("expect remembered-forms file mode is 0644", "the remembered-forms file, mode 0644", "mode 0600");
}

TEST(FormsSteps, AModeIsFourOctalDigits) {
  for (const char* line : {"expect remembered-forms file mode is 600", "expect remembered-forms file mode is 0800",
                           "expect remembered-forms file is 0600"}) {
    EXPECT_TRUE(std::holds_alternative<ParseError>(parseLine(line, 1))) << line;
  }
}

}  // namespace forms_steps_test
}  // namespace tavilune::app::scenario
