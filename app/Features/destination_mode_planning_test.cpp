// Planning the picked fields with no matcher and with a matcher's pairings
// (label, split, join, kept copies), as the rows a fill runs and the marks.
#include <gtest/gtest.h>

#include "app/Features/testing/destination_mode_world.h"
#include "kit/Destination/form_words.h"

namespace tavilune::app {
namespace {

using kit::FormPairing;
using Row = DestinationModeCoordinator::Row;

// Gives back a prepared answer whatever it is asked, and counts the asking. An unset answer means
// the matcher has none, an empty list that it pairs nothing; the plan falls back to order for
// both.
class SetMatcher final : public kit::FormMatching {
 public:
  std::optional<std::vector<FormPairing>> answer;
  int asked = 0;
  std::optional<std::vector<FormPairing>> pairings(const std::vector<kit::FormCopy>&,
                                                   const std::vector<kit::FormField>&,
                                                   const kit::FormWindow&) override {
    ++asked;
    return answer;
  }
};

// A pairing of field `field` (from 1) with copy `copy` (from 1).
struct Pair {
  int field;
  int copy;
  FormPairing::How how = FormPairing::Order{};
  std::optional<std::string> written{};
  std::vector<int> also{};
  // A copy is used up by the first pairing that takes it unless this is set, so a split over two
  // fields needs it on the first of them.
  bool keeps = false;
};

// What a row comes to: its copy's number (0 for the person's), what it writes.
struct Planned {
  int copy;
  // Must be set when copy is 0, since the check dereferences it.
  std::optional<core::FillForYou> forYou{};
  bool writes = false;
  std::optional<std::string> was{};
  // Unset means the row writes its copy as it is, and the check compares with the copied text.
  std::optional<std::string> text{};
};

struct PlanningWorld : testing::DestinationModeWorld {
  SetMatcher matcher;
  std::vector<std::string> copyIDs;
  // The copies are drained and the matcher is in place before the command. copyIDs is taken from
  // the session's order, so copy number n in a case is copyIDs[n - 1].
  PlanningWorld(int fields, const std::vector<std::string>& texts) {
    formInFront(fields);
    for (const std::string& text : texts) copy(*app, text);
    desktop.runUntilIdle();
    model->setMatcher(&matcher);
    model->handleShortcut();
    desktop.runUntilIdle();
    copyIDs = model->look().order;
  }
  // The model belongs to the base class and outlives the matcher member, so its pointer is taken
  // away here before the matcher is destroyed.
  ~PlanningWorld() { model->setMatcher(nullptr); }
  std::string fieldID(int n) const { return "f" + std::to_string(n); }
  // Turns the numbers of a case into ids, so copyIDs must be filled first; a copy number beyond
  // the copies throws from at().
  void answer(const std::vector<Pair>& pairs) {
    std::vector<FormPairing> pairings;
    for (const Pair& p : pairs) {
      FormPairing pairing{.fieldID = fieldID(p.field),
                          .copyID = copyIDs.at(static_cast<std::size_t>(p.copy - 1)),
                          .how = p.how,
                          .written = p.written,
                          .keepsItsCopy = p.keeps};
      for (const int also : p.also) pairing.also.push_back(copyIDs.at(static_cast<std::size_t>(also - 1)));
      pairings.push_back(std::move(pairing));
    }
    matcher.answer = std::move(pairings);
  }
  void pickAll() { overlay->onRelease(kit::RectangleDrag::Rectangle{{0, 0, 2000, 2000}}); }
};

TEST(DestinationPlanning, PairingsDecideEachRowAndTheCountsOfThePlan) {
  struct Case {
    std::string name;
    std::vector<std::string> copies;
    std::optional<std::vector<Pair>> pairs;  // none: no answer from the matcher
    std::vector<Planned> rows;
    std::string plan;  // "dest.plan" as journalled
    kit::FormField::Nature third = kit::FormField::Nature::Text;
  };
  using core::FillForYou;
  // Pairings are taken in order, and one that needs a copy already used is refused. Once the
  // matcher has paired something, a field it left out gets NoCopy even with a copy to spare: in
  // the split case field 3 stays empty while copiesLeft is 1. The refused join fails as a whole,
  // as field 1 has taken copy 2, so copy 1 is left over.
  const std::vector<Case> cases = {
      {"by order", {"one", "two"}, std::nullopt,
       {{1}, {2}, {0, FillForYou::NoCopy}},
       "dest.plan copiesLeft=0 dropped=0 forYou=1 toFill=2"},
      {"an empty answer plans by order", {"one", "two"}, std::vector<Pair>{},
       {{1}, {2}, {0, FillForYou::NoCopy}},
       "dest.plan copiesLeft=0 dropped=0 forYou=1 toFill=2"},
      {"a split keeping its copy serves two fields",
       {"Ada Lovelace", "two"},
       std::vector<Pair>{{1, 1, FormPairing::Split{true}, "Ada", {}, true}, {2, 1, FormPairing::Split{false}, "Lovelace"}},
       {{1, std::nullopt, true, std::nullopt, "Ada"}, {1, std::nullopt, true, std::nullopt, "Lovelace"},
        {0, FillForYou::NoCopy}},
       "dest.plan copiesLeft=1 dropped=0 forYou=1 toFill=2"},
      {"a copy not kept serves one field", {"one", "two"},
       std::vector<Pair>{{1, 1}, {2, 1}, {3, 2}},
       {{1}, {0, FillForYou::NoCopy}, {2}},
       "dest.plan copiesLeft=0 dropped=0 forYou=1 toFill=2"},
      {"a join whose second copy is used already", {"one", "two", "three"},
       std::vector<Pair>{{1, 2}, {2, 1, FormPairing::Joined{}, "one two", {2}}, {3, 3}},
       {{2}, {0, FillForYou::NoCopy}, {3}},
       "dest.plan copiesLeft=1 dropped=0 forYou=1 toFill=2"},
      {"a join takes both copies", {"one", "two", "three"},
       std::vector<Pair>{{1, 1, FormPairing::Joined{}, "one two", {2}}, {2, 3}},
       {{1, std::nullopt, true, std::nullopt, "one two"}, {3}, {0, FillForYou::NoCopy}},
       "dest.plan copiesLeft=0 dropped=0 forYou=1 toFill=2"},
      {"a written text equal to the copy writes nothing of its own", {"one", "two"},
       std::vector<Pair>{{1, 1, FormPairing::Label{"Name"}, "one"}, {2, 2}},
       {{1}, {2}, {0, FillForYou::NoCopy}},
       "dest.plan copiesLeft=0 dropped=0 forYou=1 toFill=2"},
      {"a reshaped copy keeps what it was", {"5551234", "two"},
       std::vector<Pair>{{1, 1, FormPairing::Label{"Phone"}, "555-1234"}},
       {{1, std::nullopt, true, "5551234", "555-1234"}, {0, FillForYou::NoCopy}, {0, FillForYou::NoCopy}},
       "dest.plan copiesLeft=1 dropped=0 forYou=2 toFill=1"},
      {"a password field is the person's whatever is proposed", {"one", "two", "three"},
       std::vector<Pair>{{1, 1}, {2, 2}, {3, 3}},
       {{1}, {2}, {0, FillForYou::Secure}},
       "dest.plan copiesLeft=1 dropped=0 forYou=1 toFill=2", kit::FormField::Nature::Secure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanningWorld w(3, c.copies);
    w.reader->fields_[2].nature = c.third;
    // The world has already read the form before the third field's nature was set. One command
    // leaves that pick and the next reads again, so the session sees the new nature.
    w.model->handleShortcut();
    w.model->handleShortcut();
    w.desktop.runUntilIdle();
    if (c.pairs) w.answer(*c.pairs);
    // Drops the events of starting the sessions, so the plan lines gathered below come from this
    // pick alone.
    w.journal.clear();
    w.pickAll();
    EXPECT_EQ(w.matcher.asked, 1);
    const std::vector<std::string> plans = [&] {
      std::vector<std::string> out;
      for (const std::string& line : w.destJournal()) {
        if (line.starts_with("dest.plan")) out.push_back(line);
      }
      return out;
    }();
    EXPECT_EQ(plans, std::vector<std::string>{c.plan});
    const DestinationModeModel::Look look = w.model->look();
    const std::vector<Row>& rows = look.rows;
    ASSERT_EQ(rows.size(), c.rows.size());
    for (std::size_t n = 0; n < rows.size(); ++n) {
      SCOPED_TRACE(n);
      const Planned& want = c.rows[n];
      // Row n of the look and row n of the plan describe the same field, so one index serves both.
      const core::FillMark& mark = look.plan->rows[n].mark;
      if (want.copy == 0) {
        EXPECT_FALSE(rows[n].copy);
        EXPECT_EQ(mark, core::FillMark(core::fill_mark::ForYou{.why = *want.forYou}));
        continue;
      }
      ASSERT_TRUE(rows[n].copy);
      const std::string& id = w.copyIDs[static_cast<std::size_t>(want.copy - 1)];
      EXPECT_EQ(rows[n].copy->id, id);
      ASSERT_TRUE(std::holds_alternative<core::fill_mark::Fill>(mark));
      EXPECT_EQ(std::get<core::fill_mark::Fill>(mark).copy_id, id);
      // The mark's number is the copy's place in the waiting order, not the row's.
      EXPECT_EQ(std::get<core::fill_mark::Fill>(mark).number, static_cast<uint32_t>(want.copy));
      EXPECT_EQ(rows[n].writesItsOwnText, want.writes);
      EXPECT_EQ(rows[n].was, want.was);
      EXPECT_EQ(rows[n].copy->whole(), want.text.value_or(c.copies[static_cast<std::size_t>(want.copy - 1)]));
    }
  }
}

TEST(DestinationPlanning, TheMarksShowHowEachCopyWasPaired) {
  PlanningWorld w(4, {"one", "two", "three", "Ada Lovelace"});
  // Copies 1 and 2 join in field 3 and copy 3 goes to field 4, so the numbers on the marks are
  // those of the copies, not of the fields.
  w.answer({{1, 4, FormPairing::Label{"Name"}},
            {2, 4, FormPairing::Split{true}, "Ada", {}, true},
            {3, 1, FormPairing::Joined{}, "one two", {2}},
            {4, 3}});
  w.pickAll();
  const std::vector<kit::FormMark> marks = w.model->marks();
  ASSERT_EQ(marks.size(), 4u);
  // The first field took copy 4 by label and did not keep it: the split is refused.
  EXPECT_TRUE(std::holds_alternative<kit::FormMark::Kind>(marks[0].legend));
  EXPECT_EQ(marks[0].pairing, kit::FormMark::Pairing::label("Name"));
  EXPECT_EQ(marks[0].writing, "Ada Lovelace");
  EXPECT_EQ(marks[1].state, kit::FormMark::State(kit::FormMark::ForYou{.why = std::string(kit::FormWords::noCopy)}));
  EXPECT_EQ(marks[2].legend, kit::FormMark::Legend(kit::FormMark::Number{.value = 1}));
  EXPECT_EQ(marks[2].pairing, kit::FormMark::Pairing::joined(1, 2));
  EXPECT_EQ(marks[2].writing, "one two");
  // The arguments are the copy's number and then the field's: copy 3 in field 4.
  EXPECT_EQ(marks[3].pairing, kit::FormMark::Pairing::order(3, 4));
  EXPECT_EQ(marks[3].state, kit::FormMark::State(kit::FormMark::Planned{}));
}

}  // namespace
}  // namespace tavilune::app
