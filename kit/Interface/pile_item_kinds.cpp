/*
 * Looks up the kind and title by kind string and preview, detecting them on a miss, while the id,
 * number, application and site are filled in afresh.
 */
#include "kit/Interface/pile_item_kinds.h"

namespace tavilune::kit {

PileItem PileItemKinds::waitingCopy(std::string id, int64_t number, std::string_view coreKind,
                                    std::string_view preview, std::optional<std::string> app,
                                    const std::optional<std::string>& page) {
  // A kind string never holds a NUL, so the key is unambiguous.
  key_.assign(coreKind);
  key_ += '\0';
  key_ += preview;
  auto found = decided_.find(key_);
  if (found == decided_.end()) {
    // Clears before inserting, so `found` stays valid for the return below.
    if (decided_.size() >= most_) decided_.clear();
    const ItemKind kind = KindDetector::kind(coreKind, preview, detector_);
    // The map copies `key_`, whose buffer serves the next call.
    found = decided_.emplace(key_, Decided{kind, KindDetector::title(preview, kind)}).first;
  }
  return PileItem::waitingCopy(std::move(id), number, coreKind, found->second.kind,
                               found->second.title, std::move(app), page);
}

}  // namespace tavilune::kit
