// A reviewed picture of a small view in each scheme, on the plain backdrop
// the bar's pieces are seen against: "<name>-light" and "<name>-dark".
#pragma once

#include <functional>
#include <string>

#include "ui/node.h"
#include "ui/testing/golden.h"

namespace tavilune::kit::testing {

inline void expectInBothSchemes(const ui::testing::Goldens& goldens, const std::function<ui::Node(bool dark)>& content,
                                ui::Size size, const std::string& name) {
  for (const bool dark : {false, true}) {
    ui::Environment env;
    env.colorScheme = dark ? ui::ColorScheme::Dark : ui::ColorScheme::Light;
    const ui::Node back =
        ui::Fill(ui::Shape::rectangle(), dark ? ui::RGBA(28, 28, 31, 1) : ui::RGBA(236, 236, 240, 1));
    goldens.expect(ui::ZStack({back, content(dark)}), env, size, name + (dark ? "-dark" : "-light"));
  }
}

}  // namespace tavilune::kit::testing
