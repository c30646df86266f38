/*
 * Checks how a field's fingerprint is built, stored, read back and compared. Most tests walk a
 * table of named rows, with SCOPED_TRACE putting the row's name into a failure. Two ways of making
 * a fingerprint run through them: the public constructor tidies label and placeholder, while
 * decoded() takes the stored texts as they are. Encoding, decoding and equality are therefore
 * tested against each other, since a tidied fingerprint must survive the round trip and an
 * untidied one must stay different.
 */
#include "kit/Destination/destination_field_fingerprint.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <unordered_set>

namespace tavilune::kit {
namespace destination_field_fingerprint_test {
namespace {

using Fingerprint = DestinationFieldFingerprint;
using Text = std::optional<std::string>;
using What = Fingerprint::CodingError::What;

// Role and path are fixed here, so two fingerprints made this way can differ in label and
// placeholder alone.
Fingerprint made(Text label, Text placeholder = std::nullopt) {
  return Fingerprint({.role = "AXTextField", .label = label, .placeholder = placeholder, .path = {0, 2}});
}

// Tidying cuts white space, colons and asterisks from the end and white space from the start, and
// a text with nothing left becomes absent. "  Name :* " thus gives "Name", while ":a*b: c" keeps
// its leading colon and its inner marks.
TEST(DestinationFieldFingerprintTest, TidiesLabelAndPlaceholderIntoItsName) {
  struct Case {
    const char* name;
    Text label;
    Text placeholder;
    Text tidiedLabel;
    Text tidiedPlaceholder;
    Text fieldName;
  };
  const Case cases[] = {
      {"colon, space and asterisk after the word", "  Name :* ", "   ", "Name", std::nullopt, "Name"},
      {"only an asterisk gives way to the placeholder", "*", "Search", std::nullopt, "Search",
       "Search"},
      {"only colons", ":::", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"colon and asterisk inside and at the start stay", ":a*b: c", std::nullopt, ":a*b: c",
       std::nullopt, ":a*b: c"},
      {"line breaks and Unicode spaces at the ends", "\n\u2003E-mail\u00A0:\r\n", std::nullopt,
       "E-mail", std::nullopt, "E-mail"},
      {"empty label", "", "Your city *", std::nullopt, "Your city", "Your city"},
      {"both absent", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"a full-width colon is no colon", "Name\uFF1A", std::nullopt, "Name\uFF1A", std::nullopt,
       "Name\uFF1A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Fingerprint fingerprint = made(c.label, c.placeholder);
    EXPECT_EQ(fingerprint.label(), c.tidiedLabel);
    EXPECT_EQ(fingerprint.placeholder(), c.tidiedPlaceholder);
    // The name falls back to the placeholder because a label tidied to nothing is absent, not
    // empty: label "*" with placeholder "Search" gives "Search".
    EXPECT_EQ(fingerprint.name(), c.fieldName);
  }
}

// The identifier "name:*" ends in marks that tidying would cut from a label, and the empty subrole
// must stay present rather than turn absent.
TEST(DestinationFieldFingerprintTest, KeepsRoleSubroleAndIdentifierAsGiven) {
  const Fingerprint fingerprint({.role = " AXTextField ", .subrole = "", .identifier = "name:*"});
  EXPECT_EQ(fingerprint.role(), " AXTextField ");
  EXPECT_EQ(fingerprint.subrole(), "");
  EXPECT_EQ(fingerprint.identifier(), "name:*");
}

TEST(DestinationFieldFingerprintTest, EncodesPresentTextsAndAlwaysThePath) {
  struct Case {
    const char* name;
    Fingerprint fingerprint;
    const char* json;
  };
  // The label "Find:" is expected as "Find" in the JSON, because the constructor tidied it before
  // anything was encoded.
  const Case cases[] = {
      {"nothing but the path", Fingerprint{}, R"({"path":[]})"},
      {"every key",
       Fingerprint({.role = "AXTextField",
                    .subrole = "AXSearchField",
                    .identifier = "q",
                    .label = "Find:",
                    .placeholder = "Search",
                    .path = {3, 0, 12}}),
       R"({"identifier":"q","label":"Find","path":[3,0,12],"placeholder":"Search","role":"AXTextField","subrole":"AXSearchField"})"},
      {"an empty subrole is present", Fingerprint({.subrole = "", .path = {1}}),
       R"({"path":[1],"subrole":""})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing the dumped text works because nlohmann::json keeps object keys sorted by default,
    // so the expected strings list their keys alphabetically. It also shows that absent texts
    // leave no key behind, not even a null.
    EXPECT_EQ(c.fingerprint.encoded().dump(), c.json);
    const auto back = Fingerprint::decoded(c.fingerprint.encoded());
    ASSERT_TRUE(std::holds_alternative<Fingerprint>(back));
    EXPECT_EQ(std::get<Fingerprint>(back), c.fingerprint);
  }
}

TEST(DestinationFieldFingerprintTest, DecodesWhatTheFileHoldsOrSaysWhatIsWrong) {
  struct Case {
    const char* name;
    const char* json;
    // Set when decoding must fail with this error; the fields after it then go unchecked. Left
    // empty, it means the object must decode to those fields.
    std::optional<Fingerprint::CodingError> error;
    Text role{};
    Text label{};
    std::vector<int> path{};
  };
  // A null counts as absent for a text but as a wrong type for the path, which is required. Path
  // numbers must be whole and fit an int: 2.0 reads as 2, 1.5 is refused, and so is 4294967296,
  // which is 2 to the 32nd and would become 0 if cut to 32 bits.
  const Case cases[] = {
      {"only an empty path", R"({"path":[]})", std::nullopt},
      {"a null role is absent", R"({"role":null,"path":[4,1]})", std::nullopt, std::nullopt,
       std::nullopt, {4, 1}},
      {"an untidy label is kept", R"({"label":" Name: ","path":[0]})", std::nullopt, std::nullopt,
       " Name: ", {0}},
      {"other keys are ignored", R"({"role":"AXTextArea","rows":3,"path":[2]})", std::nullopt,
       "AXTextArea", std::nullopt, {2}},
      {"a whole number written with a point", R"({"path":[2.0]})", std::nullopt, std::nullopt,
       std::nullopt, {2}},
      {"a role but no path", R"({"role":"AXTextField"})", Fingerprint::CodingError{What::missing, "path"}},
      {"a null path", R"({"path":null})", Fingerprint::CodingError{What::wrongType, "path"}},
      {"a path of text", R"({"path":["1"]})", Fingerprint::CodingError{What::wrongType, "path"}},
      {"a path index with a fraction", R"({"path":[1.5]})",
       Fingerprint::CodingError{What::wrongType, "path"}},
      {"a path index beyond an int", R"({"path":[4294967296]})",
       Fingerprint::CodingError{What::wrongType, "path"}},
      {"a numeric label", R"({"label":7,"path":[]})", Fingerprint::CodingError{What::wrongType, "label"}},
      {"not an object", R"([1,2])", Fingerprint::CodingError{What::notAnObject, ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = Fingerprint::decoded(nlohmann::json::parse(c.json));
    if (c.error) {
      // The assertion has to come before std::get, which throws when the variant holds the other
      // alternative.
      ASSERT_TRUE(std::holds_alternative<Fingerprint::CodingError>(result));
      EXPECT_EQ(std::get<Fingerprint::CodingError>(result), *c.error);
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<Fingerprint>(result));
    const Fingerprint& fingerprint = std::get<Fingerprint>(result);
    EXPECT_EQ(fingerprint.role(), c.role);
    EXPECT_EQ(fingerprint.label(), c.label);
    EXPECT_EQ(fingerprint.path(), c.path);
  }
}

TEST(DestinationFieldFingerprintTest, DecodedColonIsNotTheTidiedOne) {
  const auto decoded = Fingerprint::decoded(nlohmann::json::parse(R"({"label":"Name:","path":[0,2]})"));
  ASSERT_TRUE(std::holds_alternative<Fingerprint>(decoded));
  const Fingerprint& stored = std::get<Fingerprint>(decoded);
  EXPECT_EQ(stored.label(), "Name:");
  // Neither side has a role and the paths match, so the label alone separates them: "Name:" as
  // decoded against "Name" as tidied by the constructor.
  EXPECT_NE(stored, Fingerprint({.label = "Name:", .path = {0, 2}}));
}

TEST(DestinationFieldFingerprintTest, CanonicallyEquivalentTextsAreEqualAndHashAlike) {
  struct Case {
    const char* name;
    Fingerprint a;
    Fingerprint b;
    bool equal;
  };
  // NFC joins "e" and U+0301 into U+00E9 and puts combining marks into one order, but leaves the
  // ligature U+FB01 alone, since that is only compatibility equivalent to "fi". The bytes FF and
  // FE both become U+FFFD on construction and so compare equal.
  const Case cases[] = {
      {"composed and decomposed accent", made("Caf\u00E9"), made("Cafe\u0301"), true},
      {"decomposed in the identifier", Fingerprint({.identifier = "\u00C5"}),
       Fingerprint({.identifier = "A\u030A"}), true},
      {"reordered combining marks", made("a\u0323\u0307"), made("a\u0307\u0323"), true},
      {"case differs", made("Name"), made("name"), false},
      {"compatibility forms stay apart", made("\uFB01le"), made("file"), false},
      {"absent and empty subrole", Fingerprint({.subrole = std::nullopt}),
       Fingerprint({.subrole = ""}), false},
      {"paths differ", Fingerprint({.path = {1, 2}}), Fingerprint({.path = {1}}), false},
      {"ill-formed bytes are read as U+FFFD", Fingerprint({.role = "\xFF"}), Fingerprint({.role = "\xFE"}),
       true},
      {"ill-formed bytes apart from the rest", made("A\xFF"), made("B\xFF"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.a == c.b, c.equal);
    // Hashes are compared for equal rows only, as unequal fingerprints may collide without
    // breaking the hash's contract.
    if (c.equal) {
      EXPECT_EQ(c.a.hash(), c.b.hash());
    }
  }
  EXPECT_NE(Fingerprint({.subrole = std::nullopt}).hash(), Fingerprint({.subrole = ""}).hash());
  const std::unordered_set<Fingerprint> remembered = {made("Caf\u00E9")};
  // The lookup succeeds only if std::hash and equality both treat the two spellings as one.
  EXPECT_TRUE(remembered.contains(made("Cafe\u0301")));
}

}  // namespace
}  // namespace destination_field_fingerprint_test
}  // namespace tavilune::kit
