// Paste All As: the shape chooser in the open pile, the shape it shows and
// pasting it, and Copy All as One Row. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/Interface/bar_side.h"
#include "kit/Interface/paste_shape.h"
#include "kit/Interface/shape_choice.h"

namespace tavilune::app {

class DestinationModel;

class ShapeChooser {
 public:
  // What only the presenter holds; every member required.
  struct Hooks {
    // Destination Mode, once the presenter is connected.
    std::function<const DestinationModel&()> destinations;
    // The pile closed while Fill Forward was open.
    std::function<void()> onForwardLeft;
    // What the find field holds.
    std::function<const std::string&()> query;
    // The open pile points no copy and splits none.
    std::function<void()> letGoOfThePointed;
  };

  ShapeChooser(BarSide& side, Hooks hooks);
  ShapeChooser(const ShapeChooser&) = delete;
  ShapeChooser& operator=(const ShapeChooser&) = delete;

  // None: the shape being chosen, else the last shape used.
  void choose(std::optional<kit::PasteShape> given);
  // The chooser as it shows now; none when it shows none. A choice whose
  // preview no longer holds closes the chooser.
  std::optional<kit::ShapeChoice> choice() const;
  // Pastes only the shape the chooser shows now.
  void pasteTheShape();
  void copyAllAsOneRow();
  bool isChoosing() const { return choosing_.has_value(); }
  void forget() { choosing_.reset(); }

 private:
  void refuse(std::string_view reason, const kit::NotifNotice& notice);

  BarSide& side_;
  Hooks hooks_;
  mutable std::optional<kit::PasteShape> choosing_;
  kit::PasteShape lastShape_ = kit::PasteShape::lines;
};

}  // namespace tavilune::app
