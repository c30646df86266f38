#include "kit/Destination/form_tokens.h"

namespace tavilune::kit {

const FormTokens& FormTokens::light() {
  static const FormTokens tokens{
      .tagGround = RGBA(252, 252, 253, 0.94),
      .tagInk = RGBA(28, 27, 25, 0.9),
      .tagInk2 = RGBA(28, 27, 25, 0.6),
      .tagLine = RGBA(0, 0, 0, 0.17),
      .tagShadow = {ShadowLayer(0, 1, 2, RGBA(0, 0, 0, 0.08)), ShadowLayer(0, 5, 12, RGBA(0, 16, 48, 0.14))},
      .tagTopLight = RGBA(255, 255, 255, 0.95),
      .downFace = RGBA(237, 234, 226, 1),
      .downInk = RGBA(28, 27, 25, 0.42),
      .downRim = RGBA(70, 58, 20, 0.24),
      .downIn = RGBA(60, 48, 10, 0.2),
      .downOk = RGBA(28, 27, 25, 0.86),
      .hollowLine = RGBA(28, 27, 25, 0.5),
      .hollowGround = RGBA(255, 255, 255, 0.82),
      .writing = RGBA(107, 107, 107, 1),
      .writingLine = RGBA(107, 107, 107, 0.6),
      .writingWas = RGBA(138, 138, 138, 1),
      .dim = RGBA(8, 12, 24, 0.16),
      .lassoLine = RGBA(255, 255, 255, 0.96),
      .lassoOut = RGBA(0, 0, 0, 0.42),
      .corner = RGBA(28, 27, 25, 0.8),
      .cornerHalo = RGBA(255, 255, 255, 0.9),
  };
  return tokens;
}

const FormTokens& FormTokens::dark() {
  static const FormTokens tokens{
      .tagGround = RGBA(50, 52, 56, 0.94),
      .tagInk = RGBA(255, 255, 255, 0.94),
      .tagInk2 = RGBA(255, 255, 255, 0.64),
      .tagLine = RGBA(0, 0, 0, 0.75),
      .tagShadow = {ShadowLayer(0, 1, 2, RGBA(0, 0, 0, 0.3)), ShadowLayer(0, 6, 14, RGBA(0, 0, 0, 0.36))},
      .tagTopLight = RGBA(255, 255, 255, 0.2),
      .downFace = RGBA(47, 46, 43, 1),
      .downInk = RGBA(244, 241, 232, 0.44),
      .downRim = RGBA(0, 0, 0, 0.75),
      .downIn = RGBA(0, 0, 0, 0.55),
      .downOk = RGBA(244, 241, 232, 0.92),
      .hollowLine = RGBA(244, 241, 232, 0.56),
      .hollowGround = RGBA(30, 31, 34, 0.82),
      .writing = RGBA(142, 142, 142, 1),
      .writingLine = RGBA(142, 142, 142, 0.6),
      .writingWas = RGBA(118, 118, 118, 1),
      .dim = RGBA(0, 0, 0, 0.36),
      .lassoLine = RGBA(255, 255, 255, 0.92),
      .lassoOut = RGBA(0, 0, 0, 0.7),
      .corner = RGBA(244, 241, 232, 0.84),
      .cornerHalo = RGBA(0, 0, 0, 0.6),
  };
  return tokens;
}

const FormTokens& FormTokens::resolve(ui::ColorScheme scheme) {
  return scheme == ui::ColorScheme::Dark ? dark() : light();
}

}  // namespace tavilune::kit
