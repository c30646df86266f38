// Tests of the ordered copies of a Flow: each edit puts the copies where it
// says, keeps the cursor behind the copy it stood behind and the kept counts
// and positions of ids in step.
#include "core/flow/flow_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace tavilune::core {
namespace {

// These tests edit a FlowSequence and compare it with an expectation built independently of its
// own bookkeeping. The first runs each edit on a fresh five-copy sequence and checks order, places
// and cursor together. The kept-counts test instead runs one sequence through a chain of edits and
// recounts everything after each, so there a row starts from what the rows above it left. The last
// two cover a byte sum beyond 64 bits and the calls that must stop the process.
ClipboardEntry copy(std::string id) {
  return ClipboardEntry::with_id(std::move(id), 1, {Representation::plain_text("t")});
}

// Copies a to e, c and e behind, d skipped, with the cursor at `cursor`.
FlowSequence five(std::uint64_t cursor) {
  // Positions 0 and 1 wait and 2 to 4 are behind, so shown() gives "abCD!E" before an edit. Five
  // copies allow cursors 0 to 5; the death test relies on 6 being one too many.
  return FlowSequence({{copy("a"), Place::Waiting},
                       {copy("b"), Place::Waiting},
                       {copy("c"), Place::Behind},
                       {copy("d"), Place::Skipped},
                       {copy("e"), Place::Behind}},
                      cursor);
}

// One letter per copy: lower case waiting, upper case behind, '!' after a skipped one.
std::string shown(const FlowSequence& sequence) {
  // Order and places end up in one string, so a single comparison covers both. Ids must start with
  // a lower-case letter for the shift to upper case to work: a skipped "d" becomes "D!".
  std::string out;
  for (const PlacedCopy& placed : sequence) {
    const char letter = placed.copy.id[0];
    out += placed.behind() ? static_cast<char>(letter - 'a' + 'A') : letter;
    if (placed.skipped()) out += '!';
  }
  return out;
}

TEST(FlowSequenceTest, EachEditKeepsTheCursorBehindTheCopyItStoodBehind) {
  using Edit = std::function<void(FlowSequence&)>;
  // Each row is checked with three starting cursors, because an edit at position 2 may treat a
  // cursor before, at and after it differently.
  struct Case {
    const char* name;
    Edit edit;
    std::string after;
    // The cursor afterwards when it stood before, at and after position 2.
    std::uint64_t from_1, from_2, from_3;
  };
  // With an insert at 2, cursors 1 and 2 stay and 3 becomes 4: a cursor equal to the position
  // keeps the new copy after it. Replacing position 1 by three copies adds two, so 2 becomes 4 and
  // 3 becomes 5. A move carries the place along ("a" is still waiting at 3), while a reversal
  // leaves places where they were, so "e" turns waiting at 0 and "a" behind at 4. The appended
  // sequence brings its own cursor of 2, which must not replace this one's.
  const Case cases[] = {
      {"insert at 2", [](FlowSequence& s) { s.insert(2, copy("x"), Place::Waiting); },
       "abxCD!E", 1, 2, 4},
      {"insert behind at 2", [](FlowSequence& s) { s.insert(2, copy("x"), Place::Behind); },
       "abXCD!E", 1, 2, 4},
      {"erase 2", [](FlowSequence& s) { EXPECT_EQ(s.erase(2).id, "c"); }, "abD!E", 1, 2, 2},
      {"replace 1 by three",
       [](FlowSequence& s) { s.replace(1, {copy("x"), copy("y"), copy("z")}); },
       "axyzCD!E", 1, 4, 5},
      {"replace 2 by one", [](FlowSequence& s) { s.replace(2, {copy("x")}); }, "abxD!E", 1, 2, 3},
      {"move 0 to 3", [](FlowSequence& s) { s.move(0, 3); }, "bCD!aE", 1, 2, 3},
      {"move 4 to 1", [](FlowSequence& s) { s.move(4, 1); }, "aEbCD!", 1, 2, 3},
      {"swap the copies at 0 and 1", [](FlowSequence& s) { s.swap_copies(0, 1); }, "baCD!E", 1,
       2, 3},
      {"reverse the copies at 0, 2 and 4", [](FlowSequence& s) { s.reverse_copies({0, 2, 4}); },
       "ebCD!A", 1, 2, 3},
      {"all waiting", [](FlowSequence& s) { s.set_all_waiting(); }, "abcde", 1, 2, 3},
      {"append two", [](FlowSequence& s) { s.append(FlowSequence({{copy("x"), Place::Behind},
                                                                  {copy("y"), Place::Waiting}},
                                                                 2)); },
       "abCD!EXy", 1, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint64_t expected[] = {c.from_1, c.from_2, c.from_3};
    for (std::uint64_t cursor = 1; cursor <= 3; ++cursor) {
      SCOPED_TRACE(cursor);
      // A new sequence for every cursor keeps one edit's result from becoming the next one's
      // start.
      FlowSequence sequence = five(cursor);
      c.edit(sequence);
      EXPECT_EQ(shown(sequence), c.after);
      // The cursors run from 1 while the array counts from 0, hence the minus one.
      EXPECT_EQ(sequence.cursor(), expected[cursor - 1]);
    }
  }
}

// The cursor starts at 5, the largest value five copies allow. Once the last copy is erased only
// four remain, so it has to drop to 4 or it would stand beyond the copies. The insert at 4 is then
// an insert exactly at the cursor, which leaves it alone.
TEST(FlowSequenceTest, ACursorAtTheEndFollowsTheLastCopyOut) {
  FlowSequence sequence = five(5);
  sequence.erase(4);
  EXPECT_EQ(sequence.cursor(), 4u);
  sequence.insert(4, copy("x"), Place::Waiting);
  EXPECT_EQ(sequence.cursor(), 4u) << "a copy added at the cursor stands after it";
}

// The counts a paste and a copy read are kept in step, never counted again:
// after every edit they agree with counting the copies afresh, also when the
// first waiting copy was asked for just before the edit.
TEST(FlowSequenceTest, TheKeptCountsAgreeWithCountingAfterEveryEdit) {
  // The byte count differs from copy to copy, so the sum shows when the wrong one was taken out.
  const auto sized = [](std::string id, std::size_t bytes) {
    return ClipboardEntry::with_id(std::move(id), 1, {Representation::plain_text(std::string(bytes, 't'))});
  };
  using Edit = std::function<void(FlowSequence&)>;
  // The order of the rows matters. After the first row only "d" waits, at 3; the next puts "x" at
  // 0, so the first waiting copy jumps back to 0, and erasing it must find "d" at 3 again. Once
  // every copy is behind there is no first waiting copy at all, until the append brings "v" in at
  // 8.
  const std::pair<const char*, Edit> edits[] = {
      {"the first two behind", [](FlowSequence& s) { s.set_place(0, Place::Behind); s.set_place(1, Place::Skipped); }},
      {"a waiting copy at the front", [&](FlowSequence& s) { s.insert(0, sized("x", 7), Place::Waiting); }},
      {"the front copy erased", [](FlowSequence& s) { s.erase(0); }},
      {"a behind copy at the front", [&](FlowSequence& s) { s.insert(0, sized("y", 3), Place::Behind); }},
      {"the last copy to the front", [](FlowSequence& s) { s.move(s.size() - 1, 0); }},
      {"a copy behind made waiting", [](FlowSequence& s) { s.set_place(2, Place::Waiting); }},
      {"the front copy split in three",
       [&](FlowSequence& s) { s.replace(0, {sized("p", 1), sized("q", 20), sized("r", 300)}); }},
      {"every copy behind", [](FlowSequence& s) { for (std::size_t i = 0; i < s.size(); ++i) s.set_place(i, Place::Behind); }},
      {"two appended", [&](FlowSequence& s) { s.append(FlowSequence({{sized("u", 5), Place::Behind}, {sized("v", 9), Place::Waiting}}, 0)); }},
      {"a copy out before the waiting one", [](FlowSequence& s) { s.erase(1); }},
      {"all waiting", [](FlowSequence& s) { s.set_all_waiting(); }},
      {"the first erased", [](FlowSequence& s) { s.erase(0); }},
      {"the first and the last exchanged", [](FlowSequence& s) { s.swap_copies(0, s.size() - 1); }},
      {"every other copy reversed",
       [](FlowSequence& s) { std::vector<std::size_t> at; for (std::size_t i = 0; i < s.size(); i += 2) at.push_back(i); s.reverse_copies(at); }},
      {"a second q before the first", [&](FlowSequence& s) { s.insert(1, sized("q", 2), Place::Waiting); }},
      {"the earlier q erased", [](FlowSequence& s) { s.erase(1); }},
      {"a third copy moved to the end", [](FlowSequence& s) { s.move(2, s.size() - 1); }},
  };
  FlowSequence sequence({{sized("a", 1), Place::Waiting},
                         {sized("b", 2), Place::Waiting},
                         {sized("c", 4), Place::Behind},
                         {sized("d", 8), Place::Waiting}},
                        0);
  for (const auto& [name, edit] : edits) {
    SCOPED_TRACE(name);
    (void)sequence.first_waiting();
    // The lookup just above may move the remembered start of the search forward, since that field
    // is mutable. An edit that makes an earlier copy wait must then pull it back, or the next
    // lookup would miss that copy.
    edit(sequence);
    std::uint64_t waiting = 0;
    std::uint64_t bytes = 0;
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < sequence.size(); ++i) {
      const PlacedCopy& placed = sequence[i];
      // A plain sum is enough here: the sizes are far too small to reach the point where bytes()
      // saturates.
      bytes += placed.copy.estimated_size;
      if (!placed.waiting()) continue;
      ++waiting;
      if (!first) first = i;
    }
    EXPECT_EQ(sequence.waiting_count(), waiting);
    EXPECT_EQ(sequence.bytes(), bytes);
    EXPECT_EQ(sequence.first_waiting(), first);
    // Some of these ids are absent at any given step, so a lookup that wrongly still finds an
    // erased id fails too.
    for (const char* id : {"a", "b", "x", "y", "p", "u"}) {
      const bool held = std::any_of(sequence.begin(), sequence.end(),
                                    [id](const PlacedCopy& placed) { return placed.copy.id == id; });
      EXPECT_EQ(sequence.holds_id(id), held) << id;
    }
    // The first copy of an id, as a search from the front finds it.
    for (const char* id : {"a", "b", "c", "d", "x", "y", "p", "q", "r", "u", "v"}) {
      const auto found = std::find_if(sequence.begin(), sequence.end(),
                                      [id](const PlacedCopy& placed) { return placed.copy.id == id; });
      // The iterator is turned into a position, and a failed search into nullopt, the form
      // position_of() answers in.
      const std::optional<std::size_t> searched =
          found == sequence.end() ? std::nullopt
                                  : std::optional<std::size_t>(static_cast<std::size_t>(found - sequence.begin()));
      EXPECT_EQ(sequence.position_of(id), searched) << id;
    }
  }
}

// The sizes 1, UINT64_MAX - 1 and 1 add up to one more than 64 bits can hold, so bytes() reports
// UINT64_MAX. Taking the huge size off that capped figure would leave 1; the expected 2 needs the
// exact sum to have been kept.
TEST(FlowSequenceTest, HeldBytesSaturateAndComeBackWhenTheHugeCopyGoes) {
  ClipboardEntry huge = copy("h");
  // Only the recorded size is raised; the copy's text is still one byte.
  huge.estimated_size = UINT64_MAX - 1;
  FlowSequence sequence({{copy("a"), Place::Waiting}, {huge, Place::Behind}, {copy("b"), Place::Waiting}}, 0);
  EXPECT_EQ(sequence.bytes(), UINT64_MAX);
  sequence.erase(1);
  EXPECT_EQ(sequence.bytes(), 2u);
}

TEST(FlowSequenceDeathTest, ACursorBeyondTheCopiesStopsTheProcess) {
  // One copy allows the cursors 0 and 1, so 2 is the smallest that must be refused.
  EXPECT_DEATH(FlowSequence({{copy("a"), Place::Waiting}}, 2), "");
  FlowSequence sequence = five(0);
  // EXPECT_DEATH runs its statement in a child process, so `sequence` is still intact here for the
  // checks that follow. The position 5 given to erase() is likewise one past the last copy.
  EXPECT_DEATH(sequence.set_cursor(6), "");
  EXPECT_DEATH(sequence.erase(5), "");
  EXPECT_DEATH(sequence.record_at(0), "") << "the copy carries no record";
}

}  // namespace
}  // namespace tavilune::core
