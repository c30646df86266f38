// What the application shell uses of the first-launch guide's adapter.
#pragma once

#include <string>

namespace tavilune::app {

class FirstLaunchAdapter {
 public:
  virtual ~FirstLaunchAdapter() = default;
  // Ends a running try-it lesson; returns at once when there is none.
  virtual void endLesson(const std::string& reason) = 0;
};

}  // namespace tavilune::app
