// Whether something is told for the first time in a place: a dictionary
// preference of notice names, each with the places it was told in.
#pragma once

#include <string>
#include <string_view>

#include "platform/defaults.h"

namespace tavilune::app {

class OncePerApp {
 public:
  static constexpr std::string_view defaultsKey = "tavilune.proposals.firstOfKind.v1";

  explicit OncePerApp(platform::Defaults& defaults) : defaults_(defaults) {}

  // False when `place` is already listed under `notice`; otherwise lists it,
  // writes the dictionary back and answers true.
  bool firstTime(const std::string& notice, const std::string& place);
  // Every notice counts as never told again.
  void forgetAll() { defaults_.remove(defaultsKey); }

 private:
  platform::Defaults& defaults_;
};

}  // namespace tavilune::app
