#include "paper/Model/quit_behavior.h"

namespace tavilune::paper {

std::string_view QuitBehavior::rawValue() const {
  return value_ == clearTheFlow ? "clearTheFlow" : "keepTheFlow";
}

std::string_view QuitBehavior::title() const {
  return value_ == clearTheFlow ? "Clear the Flow" : "Keep the Flow";
}

}  // namespace tavilune::paper
