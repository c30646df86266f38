// The open pile's scroll: the wheel and the trackpad, the settle on a whole
// place once a swipe goes quiet, steps and the way back to the next copy.
// Holds the scroll and the settle timer. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/Interface/pile_side.h"
#include "base/weak_callbacks.h"
#include "kit/Interface/pile_scroll.h"

namespace tavilune::app {

class PileScrolling {
 public:
  explicit PileScrolling(PileSide& side);
  PileScrolling(const PileScrolling&) = delete;
  PileScrolling& operator=(const PileScrolling&) = delete;

  const kit::PileScroll& scroll() const { return scroll_; }

  // The person's scrolls.
  void scrolled(double delta, bool precise);
  void scrollBy(int64_t places, const std::string& source);
  void backToNext(const std::string& source);
  void settle(const std::string& source);

  // The other collaborators' moves; none of them rebuilds or journals.
  void rest() { scroll_.rest(); }
  void setLimit(int64_t limit) { scroll_.setLimit(limit); }
  void step(int64_t places) { scroll_.step(places); }
  // Follows a hand on the handle from where it took hold.
  void drag(double from, double by) { scroll_.drag(from, by); }
  // A hand on the handle holds the pile: no settle comes meanwhile.
  void holdStill() { settleTimer_.reset(); }
  // "pile.scroll" with where the pile stands now.
  void journal(const std::string& source);

 private:
  bool takesScrolls() const;
  void settleSoon();

  PileSide& side_;
  kit::PileScroll scroll_;
  std::optional<platform::Timer> settleTimer_;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app
