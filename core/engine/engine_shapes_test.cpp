// Tests for the engine's several-item and shape methods.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/testing/engines.h"

namespace tavilune::core {
namespace {

using namespace testing;

TEST(EngineShapes, AWaitingCopyReadsAsItemsRecordsOrOneAndAPastedCopyAsOne) {
  auto engine = enabled_engine();
  observe_text(*engine, "list", "Milk\nEggs\nBread");
  observe_text(*engine, "row", "Ann\t\tParis");
  observe_text(*engine, "table", "a,b\nc,d");
  observe_text(*engine, "one", "Milk");
  EXPECT_EQ(engine->copy_reading("list"),
            CopyReadingKind(copy_reading::Items{SeveralKind::Lines, 3, 0}));
  EXPECT_EQ(engine->copy_reading("row"),
            CopyReadingKind(copy_reading::Items{SeveralKind::Cells, 3, 1}));
  EXPECT_EQ(engine->copy_reading("table"),
            CopyReadingKind(copy_reading::Records{TableProposal{2, 2, {}, false, 2, 0}}));
  EXPECT_EQ(engine->copy_reading("one"), CopyReadingKind(copy_reading::One{}));
  EXPECT_EQ(engine->copy_reading("unknown"), CopyReadingKind(copy_reading::One{}));
  paste_one(*engine);
  EXPECT_EQ(engine->copy_reading("list"), CopyReadingKind(copy_reading::One{}));
}

TEST(EngineShapes, KeepsItemsAsOneUndoStep) {
  auto engine = enabled_engine();
  observe_text(*engine, "first", "x");
  observe_text(*engine, "list", "Milk\nEggs\nBread");
  paste_one(*engine);
  ASSERT_TRUE(engine->arm_repeat());
  EXPECT_EQ(engine->items_keep("unknown"), ItemsKeepKind(items_keep::NotSeveral{}));
  EXPECT_EQ(engine->arming(), ArmingKind(arming::Next{}));

  const auto before = engine->all_entries();
  EXPECT_EQ(engine->items_keep("list"), ItemsKeepKind(items_keep::Kept{SeveralKind::Lines, 3, 0}));
  const auto kept = engine->all_entries();
  ASSERT_EQ(kept.size(), 4u);
  EXPECT_EQ(kept[1].preview, "Milk");
  EXPECT_EQ(kept[3].preview, "Bread");
  EXPECT_TRUE(engine->undo());
  EXPECT_EQ(engine->all_entries(), before);
}

TEST(EngineShapes, PastesEveryWaitingCopyInAShape) {
  auto engine = enabled_engine();
  EXPECT_EQ(engine->paste_all_as(PasteShapeKind::Lines), ShapedKind(shaped_kind::NothingWaits{}));
  EXPECT_EQ(engine->shape_preview(PasteShapeKind::Lines), std::nullopt);
  observe_text(*engine, "a", "Ann");
  observe_text(*engine, "b", "Paris\tFrance");
  const ShapedKind row = engine->copy_all_as_one_row();
  EXPECT_EQ(row, ShapedKind(shaped_kind::Ready{"Ann\t\"Paris\tFrance\"", {"a", "b"}, 2}));
  EXPECT_EQ(engine->paste_all_as(PasteShapeKind::OneRow), row);
  EXPECT_EQ(engine->status().pending, 2u);

  engine->observe_copy("pic", 100, {rep_data("public.png", "png"), rep_data(kPlainText, "text")}, false, {});
  EXPECT_EQ(engine->paste_all_as(PasteShapeKind::Lines), ShapedKind(shaped_kind::NotText{}));
  EXPECT_EQ(engine->shape_preview(PasteShapeKind::Lines), std::nullopt);
}

TEST(EngineShapes, PreviewShowsTwelveValuesOnOneLineEach) {
  auto engine = enabled_engine();
  observe_text(*engine, "long", std::string(100, 'x'));
  observe_text(*engine, "lines", "one\ntwo");
  for (int i = 0; i < 18; ++i) observe_text(*engine, "c" + std::to_string(i), "v");
  const auto preview = engine->shape_preview(PasteShapeKind::NameValue);
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->items, 20u);
  EXPECT_FALSE(preview->unpaired);
  ASSERT_EQ(preview->shown.size(), 12u);
  EXPECT_EQ(preview->shown[0], std::string(80, 'x') + "\u2026");
  EXPECT_EQ(preview->shown[1], "one two");
}

}  // namespace
}  // namespace tavilune::core
