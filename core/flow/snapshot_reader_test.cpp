#include "core/flow/snapshot_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "core/testing/snapshot_sample.h"

namespace tavilune::core {
namespace {

using testing::kSampleFlowJson;

// "@" in kTop marks where a case puts its text; kItem holds every object of the format.
std::string with(std::string_view form, std::string_view piece) {
  std::string text(form);
  const auto at = text.find('@');
  return at == std::string::npos ? text : text.replace(at, 1, piece);
}

constexpr std::string_view kTop =
    R"({"version":1,"items":[],"consumed":[],"skipped":[],"cursor":0,"locked":false,"enabled":true@})";
constexpr std::string_view kItem =
    R"({"version":1,"items":[{"id":"a","created_at":1,"estimated_size":0,"representations":[)"
    R"({"type_identifier":"t","bytes":"YWJj"}],"source":{"app":"p","name":"n"},)"
    R"("record":{"table":"t","row":1,"of":1,"fields":["f"]}}],)"
    R"("consumed":[false],"skipped":[false],"cursor":0,"locked":false,"enabled":true})";

TEST(SnapshotReaderTest, ReadsEveryFieldTheWriterWrites) {
  const auto read = read_snapshot(kSampleFlowJson);
  ASSERT_TRUE(read.has_value());
  const FlowEngine flow = testing::sample_flow();
  const FlowList& expected = flow.state().list;
  EXPECT_EQ(read->version, 1u);
  ASSERT_EQ(read->items.size(), expected.sequence.size());
  for (std::size_t i = 0; i < read->items.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read->items[i], expected.sequence[i].copy);
    EXPECT_EQ(read->consumed[i], expected.sequence[i].behind());
    EXPECT_EQ(read->skipped[i], expected.sequence[i].skipped());
  }
  EXPECT_EQ(read->cursor, 2u);
  EXPECT_EQ(read->pasted_gone, 5u);
  EXPECT_TRUE(read->plain_text);
  EXPECT_FALSE(read->join_lines);
  EXPECT_TRUE(read->locked);
  EXPECT_TRUE(read->enabled);
}

TEST(SnapshotReaderTest, MissingOptionalKeysAndNullObjectsTakeTheirDefaults) {
  const auto read = read_snapshot(
      R"({"version":1,"items":[{"id":"a","created_at":1,"estimated_size":0,"representations":[],)"
      R"("source":{"app":"p","name":"n","page":null},"record":{"table":"t","row":1,"of":2,"fields":["f"]}},)"
      R"({"id":"b","created_at":1,"estimated_size":0,"representations":[],"source":null,"record":null}],)"
      R"("consumed":[false,false],"skipped":[false,false],"cursor":0,"locked":false,"enabled":false})");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->pasted_gone, 0u);
  EXPECT_FALSE(read->plain_text);
  EXPECT_FALSE(read->join_lines);
  const ClipboardEntry& first = read->items.at(0);
  EXPECT_EQ(first.source, (Source{"p", "n", std::nullopt}));
  EXPECT_EQ(first.record, (RecordData{"t", 1, 2, {}, {"f"}, 0, false}));
  EXPECT_FALSE(read->items.at(1).source.has_value());
  EXPECT_FALSE(read->items.at(1).record.has_value());
}

TEST(SnapshotReaderTest, BytesReadTheSameInEitherForm) {
  struct Case {
    std::string_view bytes;
    std::vector<std::uint8_t> expected;
  };
  const Case cases[] = {
      {R"("YWJj")", {97, 98, 99}},
      {"[97,98,99]", {97, 98, 99}},
      {R"("\u0059WJj")", {97, 98, 99}},  // escaped characters still decode
      {R"("")", {}},
      {"[]", {}},
      {"[0,255]", {0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const std::string json =
        std::string(kItem).replace(std::string(kItem).find("\"YWJj\""), 6, c.bytes);
    const auto read = read_snapshot(json);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read->items.at(0).representations.at(0).bytes, c.expected);
  }
}

struct Case {
  std::string_view name;
  std::string json;
  bool reads;
};

void expect_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.json.substr(0, 200));
    EXPECT_EQ(read_snapshot(c.json).has_value(), c.reads);
  }
}

TEST(SnapshotReaderTest, TheTextMustBeExactlyOneSnapshotObject) {
  expect_cases({
      {"empty", "", false},
      {"whitespace only", " \n", false},
      {"whitespace around", " \t\r\n" + with(kTop, "") + " \t\r\n", true},
      {"text after", with(kTop, "") + "x", false},
      {"second value", with(kTop, "") + "{}", false},
      {"form feed is not whitespace", with(kTop, "") + "\f", false},
      {"array in place of the object", R"([1,[],[],[],0,false,true])", false},
      {"not JSON", "version=1", false},
      {"cut short", with(kTop, "").substr(0, 40), false},
  });
}

TEST(SnapshotReaderTest, KeysAreRequiredOnceWithTheirTypes) {
  const std::string item(kItem);
  auto without = [&](std::string_view text) {
    std::string json = item;
    return json.erase(json.find(text), text.size());
  };
  auto replaced = [&](std::string_view from, std::string_view to) {
    std::string json = item;
    return json.replace(json.find(from), from.size(), to);
  };
  expect_cases({
      {"version 1.0", replaced(R"("version":1)", R"("version":1.0)"), false},
      {"version as text", replaced(R"("version":1)", R"("version":"1")"), false},
      {"version 1e0", replaced(R"("version":1)", R"("version":1e0)"), false},
      {"version missing", without(R"("version":1,)"), false},
      {"version above 32 bits", replaced(R"("version":1)", R"("version":4294967297)"), false},
      {"key case differs", replaced(R"("version":1)", R"("Version":1)"), false},
      {"estimated_size missing", without(R"("estimated_size":0,)"), false},
      {"items null", replaced(R"("items":[)", R"("items":null,"x":[)"), false},
      {"cursor negative", replaced(R"("cursor":0)", R"("cursor":-1)"), false},
      {"cursor minus zero", replaced(R"("cursor":0)", R"("cursor":-0)"), false},
      {"cursor leading zero", replaced(R"("cursor":0)", R"("cursor":00)"), false},
      {"created_at at 64 bits",
       replaced(R"("created_at":1)", R"("created_at":18446744073709551615)"), true},
      {"created_at above 64 bits",
       replaced(R"("created_at":1)", R"("created_at":18446744073709551616)"), false},
      {"row above 32 bits", replaced(R"("row":1)", R"("row":4294967296)"), false},
      {"flag as number", replaced(R"("consumed":[false])", R"("consumed":[0])"), false},
      {"switch as number", replaced(R"("locked":false)", R"("locked":0)"), false},
      {"id as number", replaced(R"("id":"a")", R"("id":1)"), false},
      {"source as array", replaced(R"({"app":"p","name":"n"})", R"(["p","n"])"), false},
      {"source without name", replaced(R"("name":"n")", R"("x":"n")"), false},
      {"record without fields", replaced(R"("fields":["f"])", R"("names":["f"])"), false},
      {"page as number", replaced(R"("name":"n")", R"("name":"n","page":3)"), false},
      {"top key twice", replaced(R"("cursor":0)", R"("cursor":0,"cursor":0)"), false},
      {"item key twice", replaced(R"("id":"a")", R"("id":"a","id":"b")"), false},
      {"optional key twice",
       replaced(R"("cursor":0)", R"("cursor":0,"plain_text":true,"plain_text":true)"), false},
      {"null source twice",
       replaced(R"("source":{"app":"p","name":"n"})", R"("source":null,"source":null)"), false},
      {"bytes 256", std::string(kItem).replace(item.find("\"YWJj\""), 6, "[256]"), false},
      {"bytes -1", std::string(kItem).replace(item.find("\"YWJj\""), 6, "[-1]"), false},
      {"bytes 1.5", std::string(kItem).replace(item.find("\"YWJj\""), 6, "[1.5]"), false},
      {"bytes number", std::string(kItem).replace(item.find("\"YWJj\""), 6, "97"), false},
      {"bytes true", std::string(kItem).replace(item.find("\"YWJj\""), 6, "true"), false},
      {"bytes null", std::string(kItem).replace(item.find("\"YWJj\""), 6, "null"), false},
      {"bytes object", std::string(kItem).replace(item.find("\"YWJj\""), 6, "{}"), false},
      {"base64 unpadded", replaced("\"YWJj\"", "\"YWI\""), false},
      {"base64 line break", replaced("\"YWJj\"", R"("YW\nJj")"), false},
      {"base64 url-safe", replaced("\"YWJj\"", "\"YW-_\""), false},
      {"base64 with quote escaped", replaced("\"YWJj\"", R"("YW\"j")"), false},
  });
}

TEST(SnapshotReaderTest, UndefinedKeysAreSkippedAtEveryLevelButMustBeJson) {
  const std::string item(kItem);
  auto extra = [&](std::string_view after, std::string_view value) {
    std::string json = item;
    return json.insert(json.find(after) + after.size(), ",\"extra\":" + std::string(value));
  };
  std::vector<Case> cases;
  const std::string_view places[] = {R"("cursor":0)", R"("id":"a")", R"("type_identifier":"t")",
                                     R"("name":"n")", R"("row":1)"};
  for (std::string_view place : places) {
    cases.push_back(
        {"nested value", extra(place, R"({"y":[1,-2.5e+3,{"z":null}],"":"\u00e9"})"), true});
    cases.push_back({"broken value", extra(place, "tru"), false});
  }
  const std::pair<std::string_view, bool> values[] = {
      {"0", true},
      {"-0.5E-7", true},
      {"1e10", true},
      {R"("\/\b\f\n\r\t")", true},
      {"[[],{}]", true},
      {"\"\\ud83d\\ude00\"", true},
      {"01", false},
      {"1.", false},
      {".5", false},
      {"+1", false},
      {"-", false},
      {"1e", false},
      {"nul", false},
      {"True", false},
      {R"("\x")", false},
      {R"("\u12")", false},
      {R"("\ud800")", false},
      {R"("\udc00x")", false},
      {"[1,]", false},
      {R"({"a":1,})", false},
      {R"({"a"})", false},
      {"[1 2]", false},
      {"{1:2}", false},
      {"]", false},
      {"[}", false},
      {"\"a\tb\"", false},
      {"\"\xff\"", false},
      {"\"\xc0\xaf\"", false},
      {"\"\xed\xa0\x80\"", false},
      {"'a'", false},
  };
  for (const auto& [value, reads] : values)
    cases.push_back({value, extra(R"("cursor":0)", value), reads});
  expect_cases(cases);
}

TEST(SnapshotReaderTest, NestingStopsAtSixtyFourLevelsWithoutRecursion) {
  auto nested = [](std::size_t arrays) {
    return with(kTop, ",\"deep\":" + std::string(arrays, '[') + std::string(arrays, ']'));
  };
  auto nested_objects = [](std::size_t objects) {
    std::string value;
    for (std::size_t i = 0; i < objects; ++i) value += R"({"k":)";
    value += "0" + std::string(objects, '}');
    return with(kTop, ",\"deep\":" + value);
  };
  expect_cases({
      {"64 levels with the snapshot object", nested(63), true},
      {"65 levels", nested(64), false},
      {"64 object levels", nested_objects(63), true},
      {"65 object levels", nested_objects(64), false},
      {"200000 levels", nested(200000), false},
      {"200000 levels left open", with(kTop, ",\"deep\":" + std::string(200000, '[')), false},
  });
}

TEST(SnapshotReaderTest, StringsAreStrictUtf8WithTheirEscapes) {
  struct StringCase {
    std::string_view written;
    std::optional<std::string_view> id;
  };
  const StringCase cases[] = {
      {R"(\u00e9\u20ac\ud83d\ude00)", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
      {"\xc3\xa9", "\xc3\xa9"},
      {R"(\u0000)", std::string_view("\0", 1)},
      {R"(\"\\\/)", "\"\\/"},
      {"\x01", std::nullopt},
      {"\xc3", std::nullopt},
      {"\xf4\x90\x80\x80", std::nullopt},  // beyond U+10FFFF
      {"\xe0\x80\xaf", std::nullopt},      // overlong
      {R"(\ud83d)", std::nullopt},
      {R"(\ude00)", std::nullopt},
      {R"(\ud83d\u0041)", std::nullopt},
  };
  for (const StringCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.written));
    std::string json(kItem);
    json.replace(json.find(R"("id":"a")"), 8, "\"id\":\"" + std::string(c.written) + "\"");
    const auto read = read_snapshot(json);
    ASSERT_EQ(read.has_value(), c.id.has_value());
    if (read) {
      EXPECT_EQ(read->items.at(0).id, *c.id);
    }
  }
}

}  // namespace
}  // namespace tavilune::core
