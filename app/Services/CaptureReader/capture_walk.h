// One walk of a window's accessibility tree for the text it shows: static
// texts, fields, the visible paragraphs of text areas and the cells of
// tables, depth first within limits of elements, depth and time. Password
// fields, and text fields that will not say whether they are one, become
// secure pieces whose value is never read. It touches nothing but
// accessibility, so it runs off the main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "app/Services/form_walk.h"
#include "kit/Capture/capture_piece.h"
#include "platform/accessibility.h"
#include "platform/clock.h"

namespace tavilune::app {

struct CaptureWalk {
  // The same bounds as a form's walk.
  using Limits = FormWalk::Limits;
  struct Found {
    kit::CapturePiece::Fields piece;
    bool inWeb = false;
    bool inBar = false;
  };

  std::vector<Found> found;
  int elements = 0;
  bool sawWebArea = false;
  int milliseconds = 0;

  // None when the window's frame cannot be read. `stop` is asked before
  // each element: a later walk took this one's place.
  static std::optional<CaptureWalk> of(platform::Accessibility& accessibility,
                                       const platform::Clock& clock,
                                       const platform::AXElement& window, Limits limits,
                                       const std::function<bool()>& stop);

  // The pieces in walk order, each marked in the page or not: inside a web
  // area when the window shows one, else outside its toolbars.
  std::vector<kit::CapturePiece> pieces() const;
};

}  // namespace tavilune::app
