// The whole application on the stepped desktop with its settings wiring
// started, as the settings benchmarks meet it.
#pragma once

#include <memory>

#include "app/testing/test_application.h"

namespace tavilune::bench {

struct WiredApp {
  WiredApp();
  ~WiredApp();
  WiredApp(const WiredApp&) = delete;
  WiredApp& operator=(const WiredApp&) = delete;

  app::testing::TestApplication world;
  std::unique_ptr<app::testing::AppUnderTest> app;
};

}  // namespace tavilune::bench
