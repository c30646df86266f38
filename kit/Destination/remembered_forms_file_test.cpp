/*
 * Holds the remembered-forms file to exact bytes and checks which altered files still read.
 * Helpers build a sample record with a fixed time, and the tests pass records through of() and
 * encoded(), then compare the bytes, the parsed JSON or what decode() gives back. The acceptance
 * test works the other way: it parses a good file, changes a part of it and hands the result to
 * decode(). filled() is covered as well, both on a built record and on one read from an altered
 * file.
 */
#include "kit/Destination/remembered_forms_file.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tavilune::kit {
namespace remembered_forms_file_test {
namespace {

using namespace std::chrono_literals;
using Field = RememberedFormRecord::Field;
using Json = nlohmann::json;

// 2025-03-14T09:26:53Z, in whole seconds because a second is the finest term added. The expected
// texts below spell out the same moment, so both must change together.
const auto kPi = std::chrono::sys_days{std::chrono::year{2025} / 3 / 14} + 9h + 26min + 53s;

// Sets only role, label and path; whatever else a fingerprint can hold stays unset and so has no
// key in the expected JSON.
DestinationFieldFingerprint labelled(std::string label, std::vector<int> path = {0, 2, 1, 4}) {
  return DestinationFieldFingerprint({.role = "AXTextField", .label = std::move(label), .path = std::move(path)});
}

// Field 0 has no shape and field 1 has one, so both sides of that optional are written. The slash
// in "dd/mm" and the ß reach the writer's escaping. The edits further down address these parts by
// index, so their order matters.
RememberedFormRecord mailForm() {
  return RememberedFormRecord("6F9619FF-8B86-4011-B42D-00C04FC964FF", "Form in Mail", "Mail", "com.example.mail", kPi,
                              {Field(labelled("Email"), FormField::Nature::Text, FitKind::Email),
                               Field(labelled("Due (dd/mm)", {0, 3}), FormField::Nature::Text, FitKind::Date,
                                     FitShape::digitsOnly)},
                              {labelled("Straße", {1})});
}

// The slash comes out as \/ while ß stays raw UTF-8, and the first field, having no shape, gets no
// "shape" key. The raw string ends after a line break, so the file must close with one line feed.
TEST(RememberedFormsFileTest, WritesSortedKeysEscapedSolidusAndWholeSecondsExactly) {
  const std::string expected = R"json({
  "forms": [
    {
      "appName": "Mail",
      "bundleID": "com.example.mail",
      "fields": [
        {
          "fingerprint": {
            "label": "Email",
            "path": [
              0,
              2,
              1,
              4
            ],
            "role": "AXTextField"
          },
          "kind": "email",
          "nature": "text"
        },
        {
          "fingerprint": {
            "label": "Due (dd\/mm)",
            "path": [
              0,
              3
            ],
            "role": "AXTextField"
          },
          "kind": "date",
          "nature": "text",
          "shape": "digitsOnly"
        }
      ],
      "id": "6F9619FF-8B86-4011-B42D-00C04FC964FF",
      "name": "Form in Mail",
      "others": [
        {
          "label": "Straße",
          "path": [
            1
          ],
          "role": "AXTextField"
        }
      ],
      "remembered": "2025-03-14T09:26:53Z"
    }
  ],
  "version": 1
}
)json";
  const auto bytes = RememberedFormsFile::of({mailForm()}).encoded();
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, expected);
  // Both sides are compared as optionals, so a decode that gives none fails here instead of being
  // dereferenced.
  EXPECT_EQ(RememberedFormsFile::decode(*bytes), RememberedFormsFile::of({mailForm()}));
}

// 900 ms tells cutting from rounding: rounding would give second 54. The fraction is already gone
// in the record itself, before encoding, which is why a record equals its copy read from a text
// without fractions.
TEST(RememberedFormsFileTest, RecordKeepsOnlyTheWholeSecondAndRoundTrips) {
  const RememberedFormRecord record("A", "N", "App", "b", kPi + 900ms, {}, {});
  EXPECT_EQ(record.remembered, kPi);
  const auto bytes = RememberedFormsFile::of({record}).encoded();
  ASSERT_TRUE(bytes);
  EXPECT_NE(bytes->find("\"2025-03-14T09:26:53Z\""), std::string::npos);
  EXPECT_EQ(RememberedFormsFile::decode(*bytes)->forms.front(), record);
}

// An absent value has no key at all, but an empty list is still written as []. The reader needs
// that: a file without "others" is refused below.
TEST(RememberedFormsFileTest, LeavesOutWhatIsAbsent) {
  const RememberedFormRecord record("A", "N", "App", "b", kPi,
                                    {Field(DestinationFieldFingerprint({.path = {}}), FormField::Nature::Secure)}, {});
  const Json written = Json::parse(*RememberedFormsFile::of({record}).encoded());
  const Json& field = written["forms"][0]["fields"][0];
  // Comparing the whole object also catches surplus keys, such as a "kind" written as null.
  EXPECT_EQ(field, (Json{{"fingerprint", {{"path", Json::array()}}}, {"nature", "secure"}}));
  EXPECT_EQ(written["forms"][0]["others"], Json::array());
}

// One valid file, edited by each case.
Json validFile() { return Json::parse(*RememberedFormsFile::of({mailForm()}).encoded()); }

TEST(RememberedFormsFileTest, ReadsOnlyWholeFilesOfThisForm) {
  struct Case {
    const char* name;
    std::function<void(Json&)> edit;
    bool reads;
    // Does nothing by default, so a case supplies a check only when it has something to say about
    // the file read.
    std::function<void(const RememberedFormsFile&)> check = [](const RememberedFormsFile&) {};
  };
  // Optional parts may be null or missing, yet a value that is present must be a known one: a null
  // kind reads, "colour" does not. Nature is looser, as an unknown text is kept as it stands.
  // "Text" differs from the written "text", so that field takes no text and filled() drops from
  // two fields to one.
  const Case cases[] = {
      {"as written", [](Json&) {}, true},
      {"null kind is no kind", [](Json& j) { j["forms"][0]["fields"][0]["kind"] = nullptr; }, true,
       [](const RememberedFormsFile& f) { EXPECT_FALSE(f.forms[0].fields[0].kind); }},
      {"missing shape is no shape", [](Json& j) { j["forms"][0]["fields"][1].erase("shape"); }, true,
       [](const RememberedFormsFile& f) { EXPECT_FALSE(f.forms[0].fields[1].shape); }},
      {"nature Text reads and takes no text", [](Json& j) { j["forms"][0]["fields"][0]["nature"] = "Text"; }, true,
       [](const RememberedFormsFile& f) {
         EXPECT_EQ(f.forms[0].fields[0].nature, "Text");
         EXPECT_FALSE(f.forms[0].fields[0].takesText());
         EXPECT_EQ(f.forms[0].filled().size(), 1u);
       }},
      {"extra members ignored", [](Json& j) { j["forms"][0]["note"] = "x"; j["more"] = 1; }, true,
       [](const RememberedFormsFile& f) { EXPECT_EQ(f.forms[0], mailForm()); }},
      {"null fingerprint texts are absent", [](Json& j) { j["forms"][0]["others"][0]["identifier"] = nullptr; },
       true},
      {"unknown kind", [](Json& j) { j["forms"][0]["fields"][0]["kind"] = "colour"; }, false},
      {"unknown shape", [](Json& j) { j["forms"][0]["fields"][1]["shape"] = "digits"; }, false},
      {"kind not a string", [](Json& j) { j["forms"][0]["fields"][0]["kind"] = 3; }, false},
      {"version 2", [](Json& j) { j["version"] = 2; }, false},
      {"version as text", [](Json& j) { j["version"] = "1"; }, false},
      {"no version", [](Json& j) { j.erase("version"); }, false},
      {"forms not an array", [](Json& j) { j["forms"] = Json::object(); }, false},
      {"no others", [](Json& j) { j["forms"][0].erase("others"); }, false},
      {"no id", [](Json& j) { j["forms"][0].erase("id"); }, false},
      {"name not a string", [](Json& j) { j["forms"][0]["name"] = 1; }, false},
      {"no nature", [](Json& j) { j["forms"][0]["fields"][0].erase("nature"); }, false},
      {"no fingerprint", [](Json& j) { j["forms"][0]["fields"][0].erase("fingerprint"); }, false},
      {"path of texts", [](Json& j) { j["forms"][0]["others"][0]["path"] = {"a"}; }, false},
      {"fraction of a second", [](Json& j) { j["forms"][0]["remembered"] = "2025-03-14T09:26:53.5Z"; }, false},
      {"offset", [](Json& j) { j["forms"][0]["remembered"] = "2025-03-14T09:26:53+01:00"; }, false},
      {"no such day", [](Json& j) { j["forms"][0]["remembered"] = "2025-02-30T09:26:53Z"; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json file = validFile();
    c.edit(file);
    // dump() writes compact JSON with plain slashes, so these cases also show that reading does
    // not depend on the pretty-printed layout.
    const auto read = RememberedFormsFile::decode(file.dump());
    ASSERT_EQ(read.has_value(), c.reads);
    if (read) c.check(*read);
  }
  // Broken JSON, and sound JSON whose top level is not an object, both give none.
  EXPECT_FALSE(RememberedFormsFile::decode("{\"forms\": ["));
  EXPECT_FALSE(RememberedFormsFile::decode("[]"));
}

// Each field left out fails just one condition: "Note" is text without a kind, "Password" has a
// kind but is secure.
TEST(RememberedFormsFileTest, FilledIsTheTextFieldsWithAKind) {
  const RememberedFormRecord record(
      "A", "N", "App", "b", kPi,
      {Field(labelled("Email"), FormField::Nature::Text, FitKind::Email), Field(labelled("Note"), FormField::Nature::Text),
       Field(labelled("Password"), FormField::Nature::Secure, FitKind::Phone)},
      {});
  EXPECT_EQ(record.filled(), std::vector<Field>{record.fields[0]});
}

// The byte 0xFF never occurs in UTF-8. One such text, here the form's name, leaves the whole file
// unencoded.
TEST(RememberedFormsFileTest, TextThatIsNotUtf8DoesNotEncode) {
  const RememberedFormRecord record("A", "\xff", "App", "b", kPi, {}, {});
  EXPECT_FALSE(RememberedFormsFile::of({record}).encoded());
}

}  // namespace
}  // namespace remembered_forms_file_test
}  // namespace tavilune::kit
