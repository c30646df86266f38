// How the bar names a copy: its kind and title, found once as it joins.
#include "app/Interface/pile_presenter_model.h"

#include "kit/Interface/item_kind.h"

namespace tavilune::app {

kit::NotifItem PilePresenterModel::item(const core::EntryView& entry) {
  if (const auto found = named_.find(entry.id); found != named_.end()) return found->second;
  const kit::ItemKind kind = kit::KindDetector::kind(entry.kind, entry.preview, needs_.detector);
  kit::NotifItem made{.id = entry.id, .kind = kind, .title = kit::KindDetector::title(entry.preview, kind)};
  named_.emplace(entry.id, made);
  return made;
}

}  // namespace tavilune::app
