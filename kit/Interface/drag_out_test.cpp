// Whether a copy dragged out of the pile left the Flow.
#include "kit/Interface/drag_out.h"

#include <gtest/gtest.h>

namespace tavilune::kit {
namespace {

using platform::DragOperation;

TEST(DragOut, OnlyAnotherApplicationTakingTheDropTakesTheCopy) {
  struct Case {
    DragOut::End end;
    bool taken;
  };
  const Case cases[] = {
      {{DragOperation::copy, false, true}, true},
      // Another window of ours answers move: the copy stays waiting.
      {{DragOperation::move, false, false}, false},
      {{DragOperation::move, true, false}, false},
      {{DragOperation::none, false, true}, false},
      {{DragOperation::none, false, false}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DragOut::taken(c.end), c.taken)
        << static_cast<int>(c.end.operation) << " back " << c.end.droppedBack << " other "
        << c.end.destinationIsOtherApplication;
  }
}

TEST(DragOut, OffersCopyOutsideAndMoveWithin) {
  EXPECT_EQ(DragOut::offered(false), DragOperation::copy);
  EXPECT_EQ(DragOut::offered(true), DragOperation::move);
}

}  // namespace
}  // namespace tavilune::kit
