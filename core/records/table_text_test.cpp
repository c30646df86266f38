// Tests for which copies have a text to read as a table.
#include "core/records/table_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {"plain text", {rep("public.utf8-plain-text", "a\tb")}, false, "a\tb"},
      {"invalid bytes replaced", {rep("public.utf8-plain-text", "a\xFF")}, false, "a\uFFFD"},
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
    EXPECT_EQ(table_text(copy), c.text);
  }
}

}  // namespace
}  // namespace tavilune::core::records
