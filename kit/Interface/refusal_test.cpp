// The refusal catalogue: the wordings that depend on their payload, the
// journal words, the catalogue's order and the tier's rewording.
#include "kit/Interface/refusal.h"

#include <gtest/gtest.h>

#include <set>

namespace tavilune::kit {
namespace refusal_test {
namespace {

// The table pins the sentence each payload leads to. fileNoLongerThere takes the missing count
// first and the total second: with a total of 1 the singular sentence comes whatever the count, so
// (0, 1) and (1, 1) read alike, while with a total of 3 the count picks the verb, "1 of those
// files is" against "2 of those files are". For fileProtected only 1 is singular; 0 reads as
// plural, like 3.
TEST(Refusal, PayloadChoosesTheSentence) {
  struct Case {
    const char* name;
    Refusal refusal;
    std::string title;
    std::string message;
  };
  const Case cases[] = {
      {"one of one", Refusal::fileNoLongerThere(1, 1), "Not pasted",
       "That file is no longer where it was."},
      {"none of one", Refusal::fileNoLongerThere(0, 1), "Not pasted",
       "That file is no longer where it was."},
      {"one of three", Refusal::fileNoLongerThere(1, 3), "Not pasted",
       "1 of those files is no longer where it was."},
      {"two of three", Refusal::fileNoLongerThere(2, 3), "Not pasted",
       "2 of those files are no longer where they were."},
      {"one protected", Refusal::fileProtected(1), "Not pasted",
       "macOS protects this file. Copy it again and paste it first."},
      {"none protected", Refusal::fileProtected(0), "Not pasted",
       "macOS protects these files. Copy them again and paste them first."},
      {"three protected", Refusal::fileProtected(3), "Not pasted",
       "macOS protects these files. Copy them again and paste them first."},
      {"first and next", Refusal::fileMustBePastedFirst(true), "macOS protects this file",
       "Paste it before your next copy, or it cannot be pasted."},
      {"first, not next", Refusal::fileMustBePastedFirst(false), "macOS protects this file",
       "It cannot wait behind other copies. Turn Flow off to paste it."},
      {"fill runs", Refusal::notMovedWhileRunning(FlowRun::fill), "This copy was not moved",
       "Destination Mode is filling a form. Move it once the fill is over."},
      {"locked", Refusal::flowLocked, "The Flow is locked",
       "New copies are not kept. ⌘V still pastes."},
      {"no target", Refusal::noTarget, "Nothing was pasted",
       "Click where the copy should go, then paste again."},
      {"drop", Refusal::dropNotRead, "Nothing was added",
       "The last copy is still being read. Drop it again."},
  };
  for (const Case& c : cases) {
    // EXPECT failures do not stop the loop, so the trace names the row that a failure belongs to.
    SCOPED_TRACE(c.name);
    const NotifNotice notice = c.refusal.notice();
    EXPECT_EQ(notice.title, c.title);
    EXPECT_EQ(notice.message, c.message);
    // Holds for each row because none of them is a fileGone; such a row would need a test of its
    // own.
    EXPECT_EQ(notice.shorter, std::nullopt);
  }
}

TEST(Refusal, OnlyAGoneFileHasAShorterMessage) {
  const NotifNotice named = Refusal::fileGone("Report.pdf").notice();
  EXPECT_EQ(named.title, "The file is no longer there");
  EXPECT_EQ(named.message, "Report.pdf was moved or deleted. It stays in the Flow.");
  EXPECT_EQ(named.shorter, "It was moved or deleted. It stays in the Flow.");

  const NotifNotice unnamed = Refusal::fileGone("").notice();
  // The name goes in front of the sentence as it stands, so an empty one leaves the leading space.
  EXPECT_EQ(unnamed.message, " was moved or deleted. It stays in the Flow.");
  EXPECT_TRUE(unnamed.shorter.has_value());

  // Covers notice() only: noticeIn() may still add a shorter message, as the tier test below shows
  // for needsAccessibility.
  for (const Refusal& refusal : Refusal::all("a")) {
    if (std::holds_alternative<Refusal::FileGone>(refusal.value)) continue;
    EXPECT_EQ(refusal.notice().shorter, std::nullopt);
  }
}

TEST(Refusal, JournalWordsBelongToRefusedMovesOnly) {
  struct Case {
    Refusal refusal;
    std::optional<std::string_view> why;
    std::optional<std::string_view> run;
  };
  // A run is named only where a running mode blocked the move; the other refused moves give a
  // reason alone. The last two rows are not refused moves and must give neither word.
  const Case cases[] = {
      {Refusal::notMovedWhileRunning(FlowRun::pasteAllAs), "running", "pasteAllAs"},
      {Refusal::notMovedPasteOnItsWay, "pasteInFlight", std::nullopt},
      {Refusal::notMovedNoLongerWaits, "noLongerWaits", std::nullopt},
      {Refusal::alreadyNext, "alreadyNext", std::nullopt},
      {Refusal::notMoved, "refused", std::nullopt},
      {Refusal::flowFull, std::nullopt, std::nullopt},
      {Refusal::fileGone("x"), std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // The rows carry no name, so the message the refusal shows stands in as the label.
    SCOPED_TRACE(c.refusal.notice().message);
    EXPECT_EQ(c.refusal.why(), c.why);
    EXPECT_EQ(c.refusal.run(), c.run);
  }
}

TEST(Refusal, CatalogueHoldsEveryRefusalInItsOrder) {
  const std::vector<Refusal> all = Refusal::all("Notes.txt");
  // Must be an ASSERT: the fixed positions read below would run past the end of a shorter vector.
  ASSERT_EQ(all.size(), 37u);
  EXPECT_EQ(all.front(), Refusal(Refusal::flowFull));
  EXPECT_EQ(all[17], Refusal(Refusal::nothingCopied));
  // The argument of all() ends up as the file name of this entry, which follows nothingCopied
  // directly.
  EXPECT_EQ(all[18], Refusal::fileGone("Notes.txt"));
  EXPECT_EQ(all[21], Refusal::fileNoLongerThere(12, 12));
  EXPECT_EQ(all[26], Refusal(Refusal::fileKeptOffTheClipboard));
  EXPECT_EQ(all[29], Refusal::notMovedWhileRunning(FlowRun::pasteAll));
  EXPECT_EQ(all[32], Refusal::notMovedWhileRunning(FlowRun::fillForward));
  EXPECT_EQ(all.back(), Refusal(Refusal::notMoved));

  // Every case of the enumeration appears: no wording is left unseen.
  std::set<int> plains;
  // Keeps the payload-free refusals as numbers; the set drops repeats, so its size is the number
  // of different cases seen.
  for (const Refusal& refusal : all) {
    if (const auto* plain = std::get_if<Refusal::Plain>(&refusal.value)) plains.insert(*plain);
  }
  // Relies on notMoved being the last enumerator and on values that count up from 0, so that its
  // value plus one is the number of cases. A new case therefore belongs before it.
  EXPECT_EQ(plains.size(), size_t{Refusal::notMoved} + 1);
}

TEST(Refusal, TierRewordsOnlyItsFourRefusals) {
  const TierWords copyNext{.tier = Tier::copyNext};
  const NotifNotice changed = Refusal(Refusal::clipboardChanged).noticeIn(copyNext);
  EXPECT_EQ(changed.title, "Not on the clipboard");
  EXPECT_EQ(changed.message, "The clipboard changed meanwhile. Press Next again.");
  EXPECT_EQ(Refusal(Refusal::flowLocked).noticeIn(TierWords{.tier = Tier::nextPastes}).message,
            "New copies are not kept. Next still works.");
  // Here the tier supplies a shorter message, although plain notice() has none for this refusal.
  EXPECT_EQ(Refusal(Refusal::needsAccessibility).noticeIn(copyNext).shorter,
            "Tavilune is not allowed to send ⌘V.");

  // commandV is the baseline tier: its wording must equal notice() for the whole catalogue,
  // including the refusals that other tiers reword.
  const TierWords commandV{.tier = Tier::commandV};
  for (const Refusal& refusal : Refusal::all("f")) {
    EXPECT_EQ(refusal.noticeIn(commandV), refusal.notice());
    // Ties rewordedByTier() to the wording: a refusal that answers false has to read the same
    // under copyNext too.
    if (!refusal.rewordedByTier()) {
      EXPECT_EQ(refusal.noticeIn(copyNext), refusal.notice());
    }
  }
}

}  // namespace
}  // namespace refusal_test
}  // namespace tavilune::kit
