// The engine's several-item and shape methods: what a copy reads as, keeping
// it as items, and every waiting copy in one shape or its preview.
#include <utility>

#include "core/engine/low32.h"

#include "core/engine/incoming_conversions.h"
#include "base/overloaded.h"
#include "core/engine/tavilune_engine.h"
#include "core/several/keep_as_items.h"

namespace tavilune::core {
namespace {

// The values the chooser shows of a shape.
constexpr std::size_t kShownValues = 12;

ItemsKeepKind to_items_keep(const several::KeepItemsAnswer& answer) {
  using namespace several::keep_items;
  return std::visit(
      base::overloaded{
          [](const Kept& kept) -> ItemsKeepKind {
            return items_keep::Kept{kept.kind, low32(kept.items), low32(kept.blank)};
          },
          [](const NoRoom& no_room) -> ItemsKeepKind {
            return items_keep::NoRoom{low32(no_room.items), low32(no_room.room)};
          },
          [](const Locked&) -> ItemsKeepKind { return items_keep::Locked{}; },
          [](const TooLarge&) -> ItemsKeepKind { return items_keep::TooLarge{}; },
          [](const NotSeveral&) -> ItemsKeepKind { return items_keep::NotSeveral{}; }},
      answer);
}

ShapedKind shaped_for(const FlowEngine& flow, PasteShapeKind shape) {
  if (flow.pending_count() == 0) return shaped_kind::NothingWaits{};
  std::optional<several::Shaped> shaped = several::shaped(flow, shape);
  if (!shaped) return shaped_kind::NotText{};
  return shaped_kind::Ready{std::move(shaped->text), std::move(shaped->ids),
                            low32(shaped->values.size())};
}

}  // namespace

CopyReadingKind TaviluneEngine::copy_reading(std::string id) {
  id = valid_text(std::move(id));
  return locked([&](Core& core) -> CopyReadingKind {
    const auto read = several::read_at(core.flow, id);
    if (!read) return copy_reading::One{};
    return std::visit(
        base::overloaded{
            [](const several::Items& items) -> CopyReadingKind {
              return copy_reading::Items{items.kind, low32(items.items.size()),
                                         low32(items.blank())};
            },
            [](const several::Records& table) -> CopyReadingKind {
              return copy_reading::Records{table_proposal(table.table)};
            },
            [](const several::One&) -> CopyReadingKind { return copy_reading::One{}; },
        },
        read->second);
  });
}

ItemsKeepKind TaviluneEngine::items_keep(std::string id) {
  id = valid_text(std::move(id));
  return locked([&](Core& core) {
    core.session.disarm();
    return to_items_keep(several::keep_as_items(core.flow, id));
  });
}

ShapedKind TaviluneEngine::paste_all_as(PasteShapeKind shape) {
  return locked([&](Core& core) { return shaped_for(core.flow, shape); });
}

ShapedKind TaviluneEngine::copy_all_as_one_row() {
  return locked([](Core& core) { return shaped_for(core.flow, PasteShapeKind::OneRow); });
}

std::optional<ShapePreview> TaviluneEngine::shape_preview(PasteShapeKind shape) {
  std::optional<several::ShapeSummary> summary =
      locked([&](Core& core) { return several::shape_summary(core.flow, shape, kShownValues); });
  // The texts are cleaned and cut once the lock is released.
  if (!summary) return std::nullopt;
  ShapePreview preview{.items = low32(summary->count), .shown = {}, .unpaired = summary->unpaired};
  for (const std::string& text : summary->shown) preview.shown.push_back(one_line_preview(text));
  return preview;
}

}  // namespace tavilune::core
