// Tests for which copies have a text to read as a table, and how much of it
// the readers are given.
#include "core/records/table_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/records/delimited.h"

namespace tavilune::core::records {
namespace {

Representation rep(std::string type, std::string_view bytes) {
  return Representation::make(std::move(type),
                              {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

TEST(TableText, OnlyTheUtf8TextOfCopiesThatAreNoFileRecordOrSecret) {
  struct Case {
    const char* name;
    std::vector<Representation> representations;
    bool record;
    std::optional<std::string_view> bytes;
  };
  const Case cases[] = {
      {"plain text", {rep("public.utf8-plain-text", "a\tb")}, false, "a\tb"},
      {"invalid bytes as they are", {rep("public.utf8-plain-text", "a\xFF")}, false, "a\xFF"},
      {"an image with text",
       {rep("public.png", "x"), rep("public.utf8-plain-text", "t")},
       false,
       "t"},
      {"only another text type", {rep("public.utf16-plain-text", "a\0b\0")}, false, std::nullopt},
      {"a file",
       {rep("public.file-url", "file:///a"), rep("public.utf8-plain-text", "a")},
       false,
       std::nullopt},
      {"a secret",
       {rep("org.nspasteboard.ConcealedType", ""), rep("public.utf8-plain-text", "a")},
       false,
       std::nullopt},
      {"a record", {rep("public.utf8-plain-text", "a\tb")}, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClipboardEntry copy = ClipboardEntry::with_id("id", 1, c.representations);
    if (c.record)
      copy.record = RecordData{.table = "t", .row = 1, .of = 1, .names = {}, .fields = {"a", "b"}};
    EXPECT_EQ(table_bytes(copy), c.bytes);
  }
}

TEST(TableText, ValidBytesAreReadInPlaceOthersDecodedAndNoneOverTheLimit) {
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<std::string> text;
    bool in_place;
  };
  const std::string at_limit(kMaxTableBytes, 'a');
  const Case cases[] = {
      {"valid text", "a\tb", "a\tb", true},
      {"invalid bytes replaced", "a\xFF", "a\uFFFD", false},
      {"valid text at the limit", at_limit, at_limit, true},
      {"valid text over the limit", at_limit + "a", std::nullopt, false},
      {"invalid bytes over the limit", std::string(kMaxTableBytes + 1, '\xFF'), std::nullopt,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string storage;
    const std::optional<std::string_view> text = table_text(c.bytes, storage);
    EXPECT_EQ(text, c.text);
    if (text) {
      EXPECT_EQ(text->data() == c.bytes.data(), c.in_place);
    } else {
      EXPECT_TRUE(storage.empty());  // never decoded
    }
  }
}

}  // namespace
}  // namespace tavilune::core::records
