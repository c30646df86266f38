#include "kit/Interface/number_cap.h"

#include <string>

#include "kit/Interface/kind_cap_view.h"
#include "kit/Interface/tokens.h"

namespace tavilune::kit {

using namespace ui;

namespace {

// The number's type size for a cap's side, and how far a long number may
// shrink to stay inside the face.
constexpr double kTypeRatio = 0.55;
constexpr double kLeastScale = 0.6;

}  // namespace

Node NumberCap::body(const Environment& env) const {
  const Tokens& palette = env.colorScheme == ColorScheme::Dark ? Tokens::dark() : Tokens::light();
  const Tokens::Cap& c = palette.cap;
  const Node digits = ShrinkingText(
      TextRun(std::to_string(number), size * kTypeRatio, FontWeight::Semibold, true, 0, c.sign), kLeastScale);
  return KindCapView::marked(c, size, metrics.cap, digits);
}

}  // namespace tavilune::kit
