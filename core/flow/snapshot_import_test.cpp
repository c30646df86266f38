#include "core/flow/snapshot_import.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "core/flow/snapshot_reader.h"
#include "core/flow/snapshot_writer.h"
#include "core/testing/flows.h"
#include "core/testing/snapshot_sample.h"

namespace tavilune::core {
namespace {

using testing::kSampleFlowJson;
using testing::sample_flow;
using testing::text_copy;

// The engine's road: the text is read first, then checked and installed.
std::optional<SnapshotErrorKind> import_json(FlowEngine& flow, std::string_view json) {
  auto snapshot = read_snapshot(json);
  if (!snapshot) return SnapshotErrorKind::Malformed;
  return import_snapshot(flow, std::move(*snapshot));
}

FlowSnapshot sample_snapshot() {
  return *read_snapshot(kSampleFlowJson);
}

// A Flow with something to lose: copies, a previous Flow, an undo state and settings.
class SnapshotImportTest : public ::testing::Test {
 protected:
  SnapshotImportTest() {
    flow_ = sample_flow();
    flow_.set_locked(false);
    flow_.set_aside(1000, false);
    flow_.update_settings(testing::roomy_settings());
    testing::add_all(flow_, {text_copy("z", "old")});
    flow_.take_undo_snapshot();
    Settings settings;
    settings.max_items = 1;
    settings.max_memory_bytes = 1;
    settings.remove_after_paste = true;
    flow_.update_settings(settings);
  }

  void expect_untouched(const FlowState& before) const {
    const FlowState& now = flow_.state();
    EXPECT_EQ(now.list, before.list);
    EXPECT_EQ(now.enabled, before.enabled);
    EXPECT_EQ(now.locked, before.locked);
    EXPECT_EQ(now.settings, before.settings);
    EXPECT_EQ(now.undo, before.undo);
    EXPECT_EQ(now.previous, before.previous);
  }

  FlowEngine flow_;
};

TEST_F(SnapshotImportTest, RefusalsLeaveTheWholeFlowAsItWas) {
  using Change = std::function<void(FlowSnapshot&)>;
  const Change sensitive = [](FlowSnapshot& s) {
    s.items[0].representations.push_back(Representation::plain_text(""));
    s.items[0].representations.back().type_identifier = "org.nspasteboard.ConcealedType";
  };
  struct Case {
    std::string_view name;
    Change change;
    SnapshotErrorKind refusal;
  };
  const Case cases[] = {
      {"version 2", [](FlowSnapshot& s) { s.version = 2; }, SnapshotErrorKind::UnsupportedVersion},
      {"version 0", [](FlowSnapshot& s) { s.version = 0; }, SnapshotErrorKind::UnsupportedVersion},
      {"version 2 with a sensitive copy",
       [&](FlowSnapshot& s) {
         s.version = 2;
         sensitive(s);
       },
       SnapshotErrorKind::UnsupportedVersion},
      {"consumed one short", [](FlowSnapshot& s) { s.consumed.pop_back(); },
       SnapshotErrorKind::Malformed},
      {"skipped one long", [](FlowSnapshot& s) { s.skipped.push_back(false); },
       SnapshotErrorKind::Malformed},
      {"cursor past the copies", [](FlowSnapshot& s) { s.cursor = 4; },
       SnapshotErrorKind::Malformed},
      {"skipped but waiting", [](FlowSnapshot& s) { s.skipped[2] = true; },
       SnapshotErrorKind::Malformed},
      {"empty id", [](FlowSnapshot& s) { s.items[1].id.clear(); }, SnapshotErrorKind::Malformed},
      {"same id twice", [](FlowSnapshot& s) { s.items[2].id = "a1"; },
       SnapshotErrorKind::Malformed},
      {"same id twice and a sensitive copy",
       [&](FlowSnapshot& s) {
         s.items[2].id = "a1";
         sensitive(s);
       },
       SnapshotErrorKind::Malformed},
      {"record without fields", [](FlowSnapshot& s) { s.items[2].record->fields.clear(); },
       SnapshotErrorKind::Malformed},
      {"record next beyond its fields", [](FlowSnapshot& s) { s.items[2].record->next = 3; },
       SnapshotErrorKind::Malformed},
      {"record row 0", [](FlowSnapshot& s) { s.items[2].record->row = 0; },
       SnapshotErrorKind::Malformed},
      {"record of 0", [](FlowSnapshot& s) { s.items[2].record->of = 0; },
       SnapshotErrorKind::Malformed},
      {"record row beyond of", [](FlowSnapshot& s) { s.items[2].record->row = 4; },
       SnapshotErrorKind::Malformed},
      {"sensitive copy", sensitive, SnapshotErrorKind::SensitiveEntry},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FlowState before = flow_.state();
    FlowSnapshot snapshot = sample_snapshot();
    c.change(snapshot);
    EXPECT_EQ(snapshot.validate(), c.refusal);
    EXPECT_EQ(import_snapshot(flow_, std::move(snapshot)), c.refusal);
    expect_untouched(before);
  }
  const FlowState before = flow_.state();
  EXPECT_EQ(import_json(flow_, "{"), SnapshotErrorKind::Malformed);
  expect_untouched(before);
}

TEST_F(SnapshotImportTest, EdgesOfTheRulesAreAccepted) {
  using Change = std::function<void(FlowSnapshot&)>;
  const std::pair<std::string_view, Change> cases[] = {
      {"cursor at the end", [](FlowSnapshot& s) { s.cursor = 3; }},
      {"consumed but not skipped", [](FlowSnapshot& s) { s.skipped[1] = false; }},
      {"id that is no UUID", [](FlowSnapshot& s) { s.items[0].id = "not a uuid"; }},
      {"record with every field pasted", [](FlowSnapshot& s) { s.items[2].record->next = 2; }},
      {"record that is the last row", [](FlowSnapshot& s) { s.items[2].record->row = 3; }},
      {"copy with no representations", [](FlowSnapshot& s) { s.items[1].representations.clear(); }},
  };
  for (const auto& [name, change] : cases) {
    SCOPED_TRACE(name);
    FlowSnapshot snapshot = sample_snapshot();
    change(snapshot);
    EXPECT_EQ(import_snapshot(flow_, std::move(snapshot)), std::nullopt);
  }
}

TEST_F(SnapshotImportTest, InstallsTheSnapshotWholeAndResetsUndoRecordsAndPreviousFlow) {
  flow_.consume_next();  // leaves a paste record
  ASSERT_FALSE(flow_.state().list.paste_records.empty());
  const Settings settings = flow_.settings();

  std::string json(kSampleFlowJson);
  json.replace(json.find(R"("estimated_size":4)"), 18, R"("estimated_size":999)");
  ASSERT_EQ(import_json(flow_, json), std::nullopt);

  const FlowState& now = flow_.state();
  EXPECT_EQ(now.list, sample_flow().state().list);  // sizes from the bytes; no paste records
  EXPECT_EQ(now.list.sequence[1].copy.estimated_size, 4u);
  EXPECT_TRUE(now.enabled);
  EXPECT_TRUE(now.locked);
  EXPECT_FALSE(flow_.can_undo());
  EXPECT_FALSE(now.previous.has_value());
  EXPECT_EQ(now.settings, settings);  // three copies, although the limits allow one
}

TEST_F(SnapshotImportTest, AnExportedFlowComesBackAsItWas) {
  const FlowEngine original = sample_flow();
  const std::string json = export_snapshot_json(original);
  ASSERT_EQ(import_json(flow_, json), std::nullopt);
  EXPECT_EQ(flow_.state().list, original.state().list);
  EXPECT_EQ(flow_.enabled(), original.enabled());
  EXPECT_EQ(flow_.locked(), original.locked());
  EXPECT_EQ(export_snapshot_json(flow_), json);

  FlowEngine empty;
  FlowEngine restored;
  restored.set_enabled(true);
  ASSERT_EQ(import_json(restored, export_snapshot_json(empty)), std::nullopt);
  EXPECT_EQ(restored.state().list, FlowList{});
  EXPECT_FALSE(restored.enabled());
}

TEST_F(SnapshotImportTest, CountersNearTheirWidthDoNotWrapLater) {
  FlowSnapshot snapshot = sample_snapshot();
  snapshot.pasted_gone = std::numeric_limits<std::uint64_t>::max();
  ASSERT_EQ(import_snapshot(flow_, std::move(snapshot)), std::nullopt);
  constexpr auto kMax = std::numeric_limits<std::uint64_t>::max();
  EXPECT_EQ(flow_.flow_total(), kMax);
  EXPECT_EQ(flow_.flow_done(), kMax);
  flow_.consume_next();  // removed after its paste: one more gone
  EXPECT_EQ(flow_.state().list.pasted_gone, kMax);
  EXPECT_EQ(flow_.flow_total(), kMax);
}

}  // namespace
}  // namespace tavilune::core
