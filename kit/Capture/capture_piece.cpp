/*
 * Takes ownership of the fields and empties a secure piece's text on construction.
 */
#include "kit/Capture/capture_piece.h"

#include <utility>

namespace tavilune::kit {

CapturePiece::CapturePiece(Fields fields) : fields_(std::move(fields)) {
  if (fields_.nature == Nature::secure) fields_.text.clear();
}

}  // namespace tavilune::kit
