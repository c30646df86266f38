// The template body of for_each_code_point, kept out of the declarations.
// It walks the text without allocating.
#pragma once

namespace tavilune::core {

template <typename Visit>
void for_each_code_point(std::string_view text, Visit visit) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const char32_t c = next_code_point(text, at);
    if (!visit(c, start, at - start)) return;
  }
}

}  // namespace tavilune::core
