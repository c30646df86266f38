// The features a build leaves out, by name: their rows and keys are not
// offered. This build leaves nothing out.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace tavilune::kit {

struct Without {
  static const std::set<std::string, std::less<>>& names() {
    static const std::set<std::string, std::less<>> none;
    return none;
  }
  static bool leavesOut(std::string_view feature) { return names().contains(feature); }
};

}  // namespace tavilune::kit
