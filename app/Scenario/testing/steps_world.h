// The real application on a simulated desktop driven by scenario steps, for
// tests of the steps: each must pass, or fail printing what it expected and
// what it found.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "app/Scenario/tavilune_application.h"

namespace tavilune::app::scenario {

struct StepsWorld {
  StepsWorld() { grantPermissions(desktop); }
  ~StepsWorld() { runner.finish(); }
  StepsWorld(const StepsWorld&) = delete;
  StepsWorld& operator=(const StepsWorld&) = delete;

  // Every step must pass.
  void steps(std::string_view text) {
    auto parsed = parseScenario(text);
    ASSERT_TRUE(std::holds_alternative<Scenario>(parsed)) << std::get<ParseError>(parsed).message;
    for (const Step& step : std::get<Scenario>(parsed).steps) ASSERT_TRUE(runner.perform(step)) << out.str();
  }
  // The step fails, printing what it expected and found.
  void fails(std::string_view line, std::string_view expected, std::string_view found) {
    auto parsed = parseLine(line, 99);
    ASSERT_TRUE(std::holds_alternative<std::optional<Step>>(parsed)) << std::get<ParseError>(parsed).message;
    EXPECT_FALSE(runner.perform(*std::get<std::optional<Step>>(parsed)));
    EXPECT_NE(out.str().find("  expected: " + std::string(expected) + "\n  found:    " + std::string(found) + "\n"),
              std::string::npos)
        << out.str();
  }

  platform::sim::Desktop desktop;
  std::ostringstream out, appErrors;
  TaviluneApplication application{desktop, appErrors};
  ScenarioRunner runner{desktop, application, out};
};

}  // namespace tavilune::app::scenario
