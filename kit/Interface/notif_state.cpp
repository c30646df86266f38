// The bar's priority: notices, copies pasted ahead and questions first, then
// the Flow being off, copies not kept, what keeps ⌘V, and the Flow itself.
#include "kit/Interface/notif_state.h"

#include <algorithm>

namespace tavilune::kit {

NotifState NotifState::reduce(const NotifFacts& f) {
  if (f.notice) return {Notice{*f.notice}};
  if (f.pastedAhead) return {Ahead{f.pastedAhead->item, f.pastedAhead->textWaiting}};
  if (f.offer) return {Offer{*f.offer, f.flowOn}};
  if (!f.flowOn) {
    if (f.endedItself && f.total >= 1 && f.waiting == 0) return {AllPasted{f.total}};
    return {FlowOff{}};
  }
  if (f.notKept) return {NotKeptNow{f.notKept, f.passesOnce}};
  if (f.passesOnce) return {NotKeptNow{std::nullopt, true}};
  if (f.blocker) return {Keyboard{*f.blocker, f.waiting}};
  if ((f.waiting < 1 && !f.repeats) || !f.next) {
    if (f.total >= 1) return {AllPasted{f.total}};
    return {FlowOn{}};
  }
  // The total shown never falls below the copies that wait.
  int64_t total = std::max(f.total, f.waiting);
  if (f.justCopied && f.justCopied->id != f.next->id) return {JustCopied{*f.justCopied, f.waiting, total}};
  // Repeating with nothing waiting, the repeated copy is the last one.
  const int64_t position = f.repeats ? std::max<int64_t>(1, total - f.waiting) : total - f.waiting + 1;
  // Nor below the position: a repeated copy of an empty total is "1 of 1".
  total = std::max(total, position);
  return {Next{*f.next, position, total}};
}

}  // namespace tavilune::kit
