// A mark's tag and spoken sentence by state, pointed or not, and the words
// of each way of pairing.
#include "kit/Destination/form_mark.h"

#include <gtest/gtest.h>

namespace tavilune::kit {
namespace {

// Builds a mark in which only state, pointing and pairing vary. Id, frame and legend are fixed, so
// they cannot be the cause of a difference between two marks.
FormMark mark(FormMark::State state, bool pointed, std::optional<FormMark::Pairing> pairing = std::nullopt) {
  return FormMark{.id = "f1",
                  .frame = {10, 10, 200, 24},
                  .legend = FormMark::Number{1},
                  .state = std::move(state),
                  .isPointed = pointed,
                  .pairing = std::move(pairing)};
}

TEST(FormMark, TheTagAndTheSpokenSentenceFollowTheState) {
  using Tag = FormMark::Tag;
  // Shared by the planned rows: "1st item, 2nd field" must appear as the tag's reason and at the
  // end of the sentence.
  const auto paired = FormMark::Pairing::order(1, 2);
  const struct Row {
    const char* name;
    FormMark mark;
    // Empty when the field shows no tag at all, which differs from a tag without a reason.
    std::optional<Tag> tag;
    // Carries the reason whether or not the field is pointed at, unlike the tag.
    std::string spoken;
  } rows[] = {
      {"sent", mark(FormMark::Sent{"It reads 12."}, false), Tag{"Sent", true, std::nullopt}, "Sent, It reads 12."},
      {"sent pointed", mark(FormMark::Sent{"It reads 12."}, true), Tag{"Sent", true, "It reads 12."},
       "Sent, It reads 12."},
      {"not reached keeps its reason in the field", mark(FormMark::NotReached{"The fill stopped."}, true),
       Tag{"Not reached", true, std::nullopt}, "Not reached, The fill stopped."},
      {"for you without a reason", mark(FormMark::ForYou{}, true), Tag{"for you", false, std::nullopt}, "For you"},
      {"for you with a reason", mark(FormMark::ForYou{"A password field."}, false),
       Tag{"for you", false, std::nullopt}, "For you, A password field."},
      {"for you with a reason pointed", mark(FormMark::ForYou{"A password field."}, true),
       Tag{"for you", false, "A password field."}, "For you, A password field."},
      {"not put back", mark(FormMark::NotPutBack{"It changed."}, true), Tag{"Not put back", true, std::nullopt},
       "Not put back, It changed."},
      {"still to copy", mark(FormMark::StillToCopy{"Copy it next."}, true), Tag{"still to copy", false, std::nullopt},
       "Still to copy, Copy it next."},
      {"picked", mark(FormMark::Picked{}, true), std::nullopt, "Picked"},
      {"planned pointed and paired", mark(FormMark::Planned{}, true, paired),
       Tag{"by order", false, "1st item, 2nd field"}, "Will be filled, by order, 1st item, 2nd field"},
      {"planned paired not pointed", mark(FormMark::Planned{}, false, paired), std::nullopt,
       "Will be filled, by order, 1st item, 2nd field"},
      {"planned pointed without a pairing", mark(FormMark::Planned{}, true), std::nullopt, "Will be filled"},
      {"filling", mark(FormMark::Filling{}, true), std::nullopt, "Being filled"},
      {"checked", mark(FormMark::Checked{}, true), std::nullopt, "Checked"},
  };
  // Rows that differ only in pointing, such as the two for `Sent`, expect different tags and the
  // same sentence. The rows for not reached, not put back and still to copy are pointed at on
  // purpose: even then their tag has no reason.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.mark.tag(), row.tag);
    EXPECT_EQ(row.mark.spoken(), row.spoken);
  }
}

TEST(FormMark, EachWayOfPairingHasItsWords) {
  // The numbers test the ordinal endings: 21 takes "st" and 3 takes "rd", but 11 and 112 take "th"
  // although they end in 1 and 2. Items joined into one field keep plain numbers.
  const struct {
    FormMark::Pairing pairing;
    std::string how, detail;
  } rows[] = {
      {FormMark::Pairing::order(11, 2), "by order", "11th item, 2nd field"},
      {FormMark::Pairing::order(21, 3), "by order", "21st item, 3rd field"},
      {FormMark::Pairing::order(112, 1), "by order", "112th item, 1st field"},
      {FormMark::Pairing::label("Email"), "by label", "\u201C" "Email" "\u201D"},
      {FormMark::Pairing::label(""), "by label", "\u201C\u201D"},
      {FormMark::Pairing::split(), "split", "at the space"},
      {FormMark::Pairing::joined(2, 3), "joined", "items 2 and 3"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(row.pairing.how, row.how);
    EXPECT_EQ(row.pairing.detail, row.detail);
  }
}

TEST(FormMark, BeingPointedAloneMakesADifferentMark) {
  // Equality must take pointing into account, or a comparison of marks would miss the change that
  // brings a reason into the tag.
  EXPECT_NE(mark(FormMark::Planned{}, true), mark(FormMark::Planned{}, false));
  // The counterpart: two marks built alike are equal, so the inequality above comes from pointing
  // alone.
  EXPECT_EQ(mark(FormMark::Planned{}, true), mark(FormMark::Planned{}, true));
}

}  // namespace
}  // namespace tavilune::kit
