// The closed bar read aloud: one entry for the bar, and one for its answer
// button when it shows one.
#include "kit/Interface/pile_speech.h"

#include <gtest/gtest.h>

#include "kit/Interface/notif_state.h"

namespace tavilune::kit {
namespace pile_speech_test {
namespace {

TEST(PileSpeech, TheClosedBarIsOneButtonAndItsAnswerAnother) {
  const NotifContent off = NotifContent::of({NotifState::FlowOff{}});
  const NotifContent offer =
      NotifContent::of({NotifState::Offer{{NotifOffer::Cleared{5, 2}}, true}});
  ASSERT_EQ(offer.button, "Bring Back");
  const ui::Size bar{320, 44};
  const ui::Rect answer{230, 8, 80, 28};
  const PileSpoken whole{.id = "notif",
                         .role = PileSpoken::Role::button(),
                         .label = "Flow is off. ⌘V is the Mac's.",
                         .value = "Opens the pile",
                         .frame = {0, 0, 320, 44},
                         .press = PileHit{PileHit::Bare::notif}};
  struct Case {
    const char* name;
    NotifContent content;
    std::optional<ui::Rect> button;
    std::vector<std::string> ids;
  };
  const Case cases[] = {
      {"no button", off, std::nullopt, {"notif"}},
      {"a rectangle but no button shown", off, answer, {"notif"}},
      {"a button not laid out", offer, std::nullopt, {"notif"}},
      {"a button", offer, answer, {"notif", "answer"}},
  };
  for (const Case& c : cases) {
    const auto entries = PileSpeech::closed(c.content, bar, c.button);
    std::vector<std::string> ids;
    for (const auto& e : entries) ids.push_back(e.id);
    EXPECT_EQ(ids, c.ids) << c.name;
    EXPECT_EQ(entries.at(0).label, c.content.spoken()) << c.name;
    EXPECT_EQ(entries.at(0).frame, whole.frame) << c.name;
  }
  EXPECT_EQ(PileSpeech::closed(off, bar, std::nullopt), std::vector<PileSpoken>{whole});
  EXPECT_EQ(PileSpeech::closed(offer, bar, answer).at(1),
            (PileSpoken{.id = "answer",
                        .role = PileSpoken::Role::button(),
                        .label = "Bring Back",
                        .frame = answer,
                        .press = PileHit{PileHit::Bare::notifButton}}));
}

TEST(PileSpoken, TogglesAreEqualOnlyInTheSameState) {
  EXPECT_EQ(PileSpoken::Role::toggle(true), PileSpoken::Role::toggle(true));
  EXPECT_NE(PileSpoken::Role::toggle(true), PileSpoken::Role::toggle(false));
  EXPECT_NE(PileSpoken::Role::button(), PileSpoken::Role::text());
}

}  // namespace
}  // namespace pile_speech_test
}  // namespace tavilune::kit
