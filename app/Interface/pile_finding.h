// Finding in the open pile: the field, the matches and taking the first one
// found. Holds the query and each copy's searchable text. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/Interface/pile_side.h"
#include "base/weak_callbacks.h"
#include "kit/Interface/pile_find.h"
#include "kit/Interface/pile_item.h"

namespace tavilune::app {

class PileFinding {
 public:
  explicit PileFinding(PileSide& side);
  PileFinding(const PileFinding&) = delete;
  PileFinding& operator=(const PileFinding&) = delete;

  const std::string& query() const { return query_; }
  // The field open or a query typed.
  bool isFinding() const { return side_.state().isFinding || !query_.empty(); }

  void start();
  void find(const std::string& query);
  // Ends finding when the field is open or a query is typed; the panel
  // controller gives the keyboard back when it sees `isFinding` go false.
  void stop(bool giveBack);
  void takeFirstFound(bool pastes);
  // The next copy and those after it that the query finds, in that order.
  std::vector<kit::PileItem> matches() const;
  // Forgets the searchable text of every copy the test refuses.
  void keepOnly(const std::function<bool(const std::string& id)>& keeps) { findable_.keepOnly(keeps); }

 private:
  PileSide& side_;
  std::string query_;
  // Each copy's searchable text, folded; the bar's refresh prunes it to the
  // copies still in the Flow.
  mutable kit::PileFind findable_;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app
