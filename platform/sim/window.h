// A simulated window of our own: its view tree, first responder and key
// status; a test clicks in it at a point and types to its first responder.
#pragma once

#include <string_view>

#include "platform/view.h"

namespace tavilune::platform::sim {

class Window final : public platform::Window {
 public:
  bool isKey() const override { return key_; }
  void setKey(bool key) { key_ = key; }

  // The deepest visible view under `point`, subviews above their parents and
  // later ones above earlier ones; none outside every view but the content.
  View* viewAt(Point point);
  // A click: the view under the point hears it when the window is key or the
  // view takes the first click. Answers the view that heard it.
  View* click(Point point);
  // Characters typed to the first responder, one key per UTF-8 character.
  void type(std::string_view text);
  bool press(KeyPress::Named key);

 private:
  bool key_ = true;
};

}  // namespace tavilune::platform::sim
