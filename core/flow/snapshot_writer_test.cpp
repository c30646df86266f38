/*
 * Pins the snapshot text in two ways: against exact expected strings, and by giving it to
 * read_snapshot and comparing what comes back. The exact strings fix the key order, the lack of
 * spaces and which optional keys are left out. The round trips cover escaped texts and binary
 * contents. Where a case needs particular contents, it fills a FlowState by hand and moves it into
 * a const engine, so the writer sees just that state.
 */
#include "core/flow/snapshot_writer.h"

#include <gtest/gtest.h>

#include "core/flow/snapshot_reader.h"
#include "core/testing/snapshot_sample.h"

namespace tavilune::core {
namespace {

using testing::kSampleFlowJson;
using testing::sample_flow;
using testing::text_copy;

TEST(SnapshotWriterTest, EmptyFlowThatIsOnIsTheCompactMinimum) {
  FlowEngine flow;
  flow.set_enabled(true);
  EXPECT_EQ(
      export_snapshot_json(flow),
      R"({"version":1,"items":[],"consumed":[],"skipped":[],"cursor":0,"locked":false,"enabled":true})");
}

TEST(SnapshotWriterTest, EveryKeyInOrderWithOptionalOnesOnlyWhenSet) {
  EXPECT_EQ(export_snapshot_json(sample_flow()), kSampleFlowJson);
  // The bytes are viewed as characters in place, so one expected text serves both export
  // functions.
  const std::vector<std::uint8_t> bytes = export_snapshot_bytes(sample_flow());
  EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
            kSampleFlowJson);
}

TEST(SnapshotWriterTest, WritesTheSizeTheEngineHoldsAndEmptyRepresentationLists) {
  ClipboardEntry entry = ClipboardEntry::with_id("e", 7, {});
  // Set by hand after the entry is made, so finding 99 in the text shows that the stored size is
  // written, not one worked out afresh.
  entry.estimated_size = 99;
  FlowState state;
  state.list.sequence = FlowSequence({{entry, Place::Waiting}}, 0);
  state.list.join_lines = true;
  const FlowEngine flow(std::move(state));
  EXPECT_EQ(export_snapshot_json(flow),
            R"({"version":1,"items":[{"id":"e","created_at":7,"estimated_size":99,)"
            R"("representations":[]}],"consumed":[false],"skipped":[false],"cursor":0,)"
            R"("locked":false,"enabled":false,"join_lines":true})");
}

TEST(SnapshotWriterTest, EscapesTextsAndNeverWritesInvalidUtf8) {
  // Text and read_back differ only for ill-formed input, where the replacement characters are what
  // a reader gets.
  struct Case {
    std::string_view text;
    std::string_view written;  // between the quotation marks
    std::string_view read_back;
  };
  // The control bytes need an explicit length of 3, since a plain literal would end at its leading
  // NUL. E2 82 starts a valid three-byte character, so the pair becomes one replacement; ED may
  // not be followed by A0, so each of those three bytes gets its own.
  const Case cases[] = {
      {"a\"b\\c/", R"(a\"b\\c/)", "a\"b\\c/"},
      {"\b\t\n\f\r", R"(\b\t\n\f\r)", "\b\t\n\f\r"},
      {std::string_view("\x00\x01\x1f", 3), R"(\u0000\u0001\u001f)",
       std::string_view("\x00\x01\x1f", 3)},
      {"\x7f\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", "\x7f\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80",
       "\x7f\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
      // One U+FFFD for each maximal ill-formed subpart.
      {"a\xff", "a\xef\xbf\xbd", "a\xef\xbf\xbd"},
      {"a\xe2\x82z", "a\xef\xbf\xbdz", "a\xef\xbf\xbdz"},
      {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd",
       "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    FlowState state;
    // The same text goes in as id, app and page, so one case tries three fields.
    state.list.sequence = FlowSequence(
        {{text_copy(std::string(c.text), "t")
              .with_source(Source{std::string(c.text), "n", std::string(c.text)}),
          Place::Waiting}},
        0);
    const FlowEngine flow(std::move(state));
    const std::string json = export_snapshot_json(flow);
    // The key before and the quote and comma after pin both ends of the written id, so a stray
    // extra character fails too.
    EXPECT_NE(json.find("{\"id\":\"" + std::string(c.written) + "\","), std::string::npos) << json;

    const auto read = read_snapshot(json);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->items.at(0).id, c.read_back);
    EXPECT_EQ(read->items.at(0).source->app, c.read_back);
    EXPECT_EQ(read->items.at(0).source->page, c.read_back);
  }
}

TEST(SnapshotWriterTest, BytesOfEveryLengthAreBase64) {
  // Base64 packs three bytes into four characters, so lengths 0 to 4 meet every remainder and
  // padding; 5000 adds a long run.
  for (std::size_t n : {0u, 1u, 2u, 3u, 4u, 5000u}) {
    SCOPED_TRACE(n);
    std::vector<std::uint8_t> bytes(n);
    // 131 is odd, so the low byte passes through all 256 values before it repeats: 0, 131, 6, 137
    // and so on.
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 131);
    FlowState state;
    state.list.sequence = FlowSequence(
        {{ClipboardEntry::with_id("i", 1, {Representation::make("public.tiff", bytes)}),
          Place::Waiting}},
        0);
    const FlowEngine flow(std::move(state));
    const auto read = read_snapshot(export_snapshot_json(flow));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read->items.at(0).representations.at(0).bytes, bytes);
  }
}

}  // namespace
}  // namespace tavilune::core
