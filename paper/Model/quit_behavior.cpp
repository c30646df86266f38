/*
 * Gives the two quit choices their stored text and label. Whatever is not clearTheFlow reads as
 * keepTheFlow, so a third case would need its own branch.
 */
#include "paper/Model/quit_behavior.h"

#include "paper/Model/choice.h"

namespace tavilune::paper {

std::optional<QuitBehavior> QuitBehavior::fromRawValue(std::string_view raw) {
  return choiceFromRaw<QuitBehavior>(raw);
}

std::string_view QuitBehavior::rawValue() const {
  return value_ == clearTheFlow ? "clearTheFlow" : "keepTheFlow";
}

std::string_view QuitBehavior::title() const {
  return value_ == clearTheFlow ? "Clear the Flow" : "Keep the Flow";
}

}  // namespace tavilune::paper
