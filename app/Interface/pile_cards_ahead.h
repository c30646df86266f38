// Makes the kept pictures of the cards the closed pile shows first when it
// opens, ahead, so its first frame only copies them as a later frame does.
// Once copies have settled (no change to the bar for a while) during a
// Flow, it lays the next opening out as the pile would and draws each of
// its kept cards, with their words, on the main thread in a turn of its
// own, into the store the pile's frames paint from, in the scale, look and
// appearance in use. A change to the bar plans anew, letting go of the
// pictures of an older plan's cards that the new one does not show, so it
// holds only the first frame's cards. When the Flow ends the store lets
// them go with the rest of the Flow's pictures. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Interface/pile_presenter_model.h"
#include "base/weak_callbacks.h"
#include "kit/Interface/card_view.h"
#include "kit/Interface/pile_room.h"
#include "platform/executor.h"
#include "platform/published.h"
#include "ui/environment.h"

namespace tavilune::app {

class PileCardsAhead {
 public:
  struct Needs {
    platform::Executor& executor;
    PilePresenterModel& presenter;
    // Names the kinds the cards detect themselves; may be none.
    const platform::DataDetector* detector;
    // The room the pile takes if it opens now; none while it cannot open.
    std::function<std::optional<kit::PileRoom>()> room;
    // What the pile's cards are drawn in now, and at what scale.
    std::function<ui::Environment()> environment;
    std::function<double()> scale;
  };
  explicit PileCardsAhead(Needs needs);
  PileCardsAhead(const PileCardsAhead&) = delete;
  PileCardsAhead& operator=(const PileCardsAhead&) = delete;

  // How long the bar stays unchanged before the cards are made: copies
  // often come in bursts, and each would change which cards lead. A
  // burst's copy and paste follow each other within a second, and a person
  // reaching for the bar after the last one takes about that long, so a
  // burst draws its cards once, at its end.
  static constexpr platform::Nanoseconds kQuiet = std::chrono::seconds(1);

  // Device rows of a card drawn in one turn, about a third of a row's
  // picture at 2x. Its first band is two rows alone: a first drawing pays
  // for its words' shaping and its code's first use whatever rows it draws.
  static constexpr int kBandRows = 32;
  static constexpr int kFirstBandRows = 2;

  // Cards drawn ahead since it was made, and the turns their drawing took.
  int64_t cardsMade() const { return made_; }
  int64_t drawingTurns() const { return turns_; }

 private:
  // A kept card of the next opening and where its picture stands in the
  // bar's window.
  struct Card {
    kit::CardView view;
    ui::Point at;
  };
  void changed();
  void plan(int64_t token);
  // A card's drawing takes a few turns: its face first, without its words
  // (the pieces kept under them, the layout's measures), then the whole
  // card a band of rows a turn, so no turn holds the main thread for the
  // card's whole first drawing.
  enum class Step { face, firstBand, band };
  void drawNext(int64_t token, std::size_t next, Step step);
  // The plan once the bar has stood unchanged for `kQuiet`, and a card's
  // next step on a turn of its own, both for the change under way.
  void planLater();
  void drawLater(std::size_t next, Step step);

  Needs needs_;
  // Each change takes a new token; a plan or turn of an older one stops.
  int64_t token_ = 0;
  std::vector<Card> cards_;
  // The kept views of the last plan's cards, drawn or to be drawn.
  std::set<std::string> planned_;
  ui::Environment environment_;
  double scale_ = 2;
  int64_t made_ = 0;
  int64_t turns_ = 0;
  // Runs the plan once the bar has stood unchanged for `kQuiet`.
  platform::Timer quiet_;
  platform::Subscription watch_;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app
