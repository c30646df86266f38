/*
 * Checks PileFace as a plain value: what a default face holds, which edits make two faces unequal,
 * and that a publisher set to notify on change passes on only faces that differ. The last rests on
 * the equality, since a change the comparison missed would not be published.
 */
#include "kit/Interface/pile_face.h"

#include <gtest/gtest.h>

#include "platform/published.h"

namespace tavilune::kit {
namespace pile_face_test {
namespace {

// Code that sets only some fields of a face relies on these defaults for the rest.
TEST(PileFace, RestingFace) {
  const PileFace face;
  EXPECT_TRUE(face.flowOn);
  EXPECT_EQ(face.end, PileFace::End::pasteNext(true));
  EXPECT_EQ(face.nextWord, "Paste Next");
  EXPECT_FALSE(face.hover);
  EXPECT_FALSE(face.query);
  EXPECT_EQ(face.found, 0);
  EXPECT_EQ(face.waiting, 0);
  EXPECT_FALSE(face.split);
  EXPECT_TRUE(face.unbuiltCommands.empty());
  EXPECT_FALSE(face.explainedWords);
  EXPECT_TRUE(face.disabledActions.empty());
  EXPECT_TRUE(face.drawsQuery);
}

TEST(PileFace, EqualOnlyWhenEveryFieldIs) {
  // Makes one edit to a resting face, so two faces differ only in what the case names.
  const auto with = [](auto edit) {
    PileFace f;
    edit(f);
    return f;
  };
  const PileHit menu{PileHit::Bare::menu};
  // An empty pair of braces is a resting face. The query case matters because an empty query means
  // finding has begun, while no query means it has not.
  const struct {
    const char* name;
    PileFace a, b;
    bool equal;
  } cases[] = {
      {"resting faces", {}, {}, true},
      {"hover differs", with([&](PileFace& f) { f.hover = menu; }), with([](PileFace& f) { f.hover = PileHit{PileHit::Bare::search}; }), false},
      {"hover against none", with([&](PileFace& f) { f.hover = menu; }), {}, false},
      {"enabled differs", with([](PileFace& f) { f.end = PileFace::End::pasteNext(false); }), {}, false},
      {"start over equals start over", with([](PileFace& f) { f.end = PileFace::End::startOver(); }),
       with([](PileFace& f) { f.end = PileFace::End::startOver(); }), true},
      {"start over against paste next", with([](PileFace& f) { f.end = PileFace::End::startOver(); }), {}, false},
      {"empty query is not no query", with([](PileFace& f) { f.query = ""; }), {}, false},
      {"sets compare as sets",
       with([](PileFace& f) { f.unbuiltCommands = {LidCommand::pasteAll, LidCommand::fillForward}; }),
       with([](PileFace& f) { f.unbuiltCommands = {LidCommand::fillForward, LidCommand::pasteAll}; }), true},
      {"split pieces in order", with([](PileFace& f) { f.split = PileScene::Split{SplitAt::tab, {"a", "b"}}; }),
       with([](PileFace& f) { f.split = PileScene::Split{SplitAt::tab, {"b", "a"}}; }), false},
      {"explained words", with([](PileFace& f) { f.explainedWords = PileScene::Explained{"A", "b"}; }), {}, false},
      {"disabled actions", with([](PileFace& f) { f.disabledActions = {CardAction::addItsLink}; }), {}, false},
      {"draws query", with([](PileFace& f) { f.drawsQuery = false; }), {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing against the flag lets one line check both the equal and the unequal cases.
    EXPECT_EQ(c.a == c.b, c.equal);
  }
}

TEST(PileFace, IsPublishedOnlyWhenItChanges) {
  platform::Published<PileFace, platform::Notify::OnChange> published{PileFace{}};
  int seen = 0;
  const auto subscription = published.stream().connect([&seen](const PileFace&) { ++seen; });
  ASSERT_EQ(seen, 1);  // the current face at once
  // A newly made face equal to the current one tells nobody.
  published.set(PileFace{});
  EXPECT_EQ(seen, 1);
  PileFace hovering;
  hovering.hover = PileHit{PileHit::Bare::search};
  published.set(hovering);
  // The second set repeats the first, so the two together add one to the count: 1 + 1 = 2.
  published.set(hovering);
  EXPECT_EQ(seen, 2);
  // The pointer moving from one hit to another is a change too, though a hover was present before
  // and after.
  hovering.hover = PileHit{PileHit::Bare::menu};
  published.set(hovering);
  EXPECT_EQ(seen, 3);
}

}  // namespace
}  // namespace pile_face_test
}  // namespace tavilune::kit
