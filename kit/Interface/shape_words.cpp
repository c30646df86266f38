// The sentence after Copy All as One Row.
#include "kit/Interface/shape_words.h"

namespace tavilune::kit::ShapeWords {

std::string copiedReason(int64_t waiting, bool once) {
  std::string reason = once ? "⌘V pastes it once. " : "⌘V pastes it. ";
  if (waiting == 1) return reason + "Your copy still waits.";
  return reason + "Your " + std::to_string(waiting) + " copies still wait.";
}

}  // namespace tavilune::kit::ShapeWords
