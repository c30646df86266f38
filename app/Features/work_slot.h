// The bar's one work-proposal line, shared by Paste What Fits and the
// remembered forms. It keeps who set it, so that each side clears only its
// own message and learns when the other side's took its place.
#pragma once

#include <functional>
#include <optional>

#include "kit/Interface/form_notif.h"

namespace tavilune::app {

class PilePresenter;

class WorkSlot {
 public:
  enum class Owner { fits, forms };

  explicit WorkSlot(PilePresenter& bar) : bar_(bar) {}

  // What a side is told when the other side's message replaces its own; it
  // ends its proposal and leaves the bar alone.
  void onReplaced(Owner owner, std::function<void()> replaced);

  // Shows `says` for `owner`, telling the other side first when it held the slot.
  void set(Owner owner, kit::FormNotif says);
  // Empties the slot only while `owner` holds it; false when it held nothing.
  bool clear(Owner owner);
  std::optional<Owner> holder() const { return holder_; }

 private:
  std::function<void()>& replacedOf(Owner owner) {
    return owner == Owner::fits ? fitsReplaced_ : formsReplaced_;
  }

  PilePresenter& bar_;
  std::optional<Owner> holder_;
  std::function<void()> fitsReplaced_;
  std::function<void()> formsReplaced_;
};

}  // namespace tavilune::app
