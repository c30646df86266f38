// The pile presenter stand-in's bar calls, written down in order.
#include "app/Interface/testing/pile_presenter_standin.h"

#include <algorithm>

#include "base/overloaded.h"
#include "app/Features/flow_model.h"
#include "kit/Interface/pile_metrics.h"

namespace tavilune::app {

// Only ever lengthens the stay: if shownUntil is already later than now plus the revealed time, it
// is kept. Without a clock now() is 0.
void PilePresenterStandIn::reveal() {
  shownUntil = std::max(shownUntil, now() + kit::PileMetrics::standard().timing.revealed);
  refresh(true);
}

// The picture is logged as present or not, so expected calls need no image.
void PilePresenterStandIn::show(int64_t pending, int64_t total, const std::string& nextPreview,
                                const std::optional<std::string>& itemKind,
                                std::optional<int64_t> sizeBytes,
                                std::shared_ptr<const platform::Image> thumbnail,
                                std::optional<int64_t> maxItems) {
  calls.add("show", pending, total, nextPreview, itemKind, sizeBytes, thumbnail != nullptr,
            maxItems);
}

// The bar says that everything was pasted for its time, then the Flow ends
// unless the person keeps it on; the Flow model declines when it is no
// longer over.
void PilePresenterStandIn::allPasted() {
  // Logged before the conditions are checked, so the call is on record even when no ending
  // follows.
  calls.add("allPasted");
  if (!afterSeconds || attachedFlow == nullptr || !endsFlows) return;
  // The delayed step captures the Flow model's pointer, not this object, so the model must still
  // be alive when the time is up.
  afterSeconds(kit::PileMetrics{}.timing.allPasted, [flow = attachedFlow] { flow->endFlowAfterLastPaste(); });
}

// The whole notice is kept in notices; the log carries its title alone.
void PilePresenterStandIn::say(const kit::NotifNotice& notice, int64_t pending, int64_t maxItems) {
  notices.push_back(notice);
  calls.add("say", notice.title, pending, maxItems);
}

void PilePresenterStandIn::said(const std::string& remark) {
  remarks.push_back(remark);
  calls.add("said", remark);
}

void PilePresenterStandIn::copyNotKept(const kit::NotKept& why) {
  // Turns the reason into one word for the log. A mark is split further: concealed keeps its name,
  // any other mark is written "temporary".
  const std::string reason = std::visit(
      base::overloaded{
          [](const kit::NotKept::Excluded&) { return std::string("excluded"); },
          [](const kit::NotKept::OneRow&) { return std::string("oneRow"); },
          [](kit::NotKept::Marked marked) {
            return std::string(marked == kit::NotKept::concealed ? "concealed" : "temporary");
          },
      },
      why.value);
  calls.add("copyNotKept", reason);
}

// Goes straight to open, as closePile goes straight to closed: the pulling and closing states are
// not passed through here.
void PilePresenterStandIn::openPile(const std::string& by, bool finding) {
  pileState = PileState::open;
  calls.add("openPile", by, finding);
}

void PilePresenterStandIn::closePile(const std::string& reason, bool animated) {
  pileState = PileState::closed;
  calls.add("closePile", reason, animated);
}

}  // namespace tavilune::app
