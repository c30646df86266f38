// One choice among several: the current title with an up-down glyph on a
// capsule, and over it a transparent pop-up button whose menu lists them all.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "paper/Controls/paper_option.h"
#include "platform/pop_up_button.h"
#include "ui/node.h"

namespace tavilune::paper {

// Keeps the button in line with the caller's choice, and hands the person's
// pick back to the caller. The choice flows one way at a time.
class PopupCoordinator {
 public:
  // The index last shown; −1 when the selection matched no option, so that
  // any pick, the first item's included, reaches `choose`.
  int index = -1;
  std::function<void(int)> choose;

  void show(const std::vector<std::string>& titles, int index, platform::PopUpButton& button);
  // The button's action after a pick.
  void changed(platform::PopUpButton& button);
};

struct PaperPopupMetrics {
  static constexpr double height = 28;
  static constexpr double leading = 13;
  static constexpr double gap = 6;
  static constexpr double trailing = 8;
};

// Over the index of the chosen title (−1: none).
ui::Node PaperPopupOf(std::string label, std::vector<std::string> titles, ui::Binding<int> selected,
                      std::optional<std::string> hint = std::nullopt);

template <class Value>
ui::Node PaperPopup(std::string label, std::vector<PaperOption<Value>> options, ui::Binding<Value> selection,
                    std::optional<std::string> hint = std::nullopt) {
  auto titles = titlesOf(options);
  return PaperPopupOf(std::move(label), std::move(titles), indexBinding(std::move(options), std::move(selection)),
                      std::move(hint));
}

}  // namespace tavilune::paper
