// What a drawing of no words and no pictures is laid out under (its
// identity ends with '#' and this): the stage's backdrop, the glass's
// shadows and a key's skirt, which a screen laid out ahead can draw on
// another thread, since none asks anything of the font map.
#pragma once

namespace tavilune::paper {

inline constexpr char kWordlessId[] = "wordless";

}  // namespace tavilune::paper
