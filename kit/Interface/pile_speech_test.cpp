// The closed bar read aloud: one entry for the bar, and one for its answer
// button when it shows one.
#include "kit/Interface/pile_speech.h"

#include <gtest/gtest.h>

#include "kit/Interface/notif_state.h"
#include "kit/Interface/forward_say.h"
#include "kit/Interface/shape_words.h"
#include "kit/Interface/testing/sample_pile.h"

namespace tavilune::kit {
namespace pile_speech_test {
namespace {

// Checks the lists of entries a screen reader is given, for the closed bar and for the open pile,
// by comparing ids, roles, labels, values, frames and presses with expectations written out by
// hand. The open-pile tests run no real layout pass: slotOf makes a slot with a chosen role,
// openBar places it behind a fixed bar, and pileEntries drops the bar's own entries so that a test
// sees just what the slot says. Many expectations are whole entries, so a field left at its
// default is checked too. The tests share helpers and one card rectangle but no changing state, so
// their order does not matter.
TEST(PileSpeech, TheClosedBarIsOneButtonAndItsAnswerAnother) {
  const NotifContent off = NotifContent::of({NotifState::FlowOff{}});
  const NotifContent offer =
      NotifContent::of({NotifState::Offer{{NotifOffer::Cleared{5, 2}}, true}});
  // The cases below rely on this content having a button word. If it had none, "a button" would
  // fail for the wrong reason and the later at(1) would throw, so the test stops here.
  ASSERT_EQ(offer.button, "Bring Back");
  const ui::Size bar{320, 44};
  const ui::Rect answer{230, 8, 80, 28};
  // The frame starts at 0, 0 and takes the size handed in, so a closed bar is described in its own
  // coordinates. The fields not named here stand for no extra actions and an enabled entry.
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
  // An answer entry needs both a button in the content and a rectangle for it. The two middle rows
  // give one without the other and expect the bar alone.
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
    // Reading through at() makes an empty list throw instead of being read out of bounds. The
    // label is compared with the content's own spoken words, so both contents are covered by one
    // line.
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

using Role = PileSlot::Role;

// Keeps the order of the entries, so a single comparison of ids checks which entries there are,
// how many, and in what order they are read.
std::vector<std::string> idsOf(const std::vector<PileSpoken>& entries) {
  std::vector<std::string> ids;
  for (const auto& e : entries) ids.push_back(e.id);
  return ids;
}

// A bar with its parts where the open pile lays them out.
PileLayout openBar(std::vector<PileSlot> slots = {}) {
  PileLayout layout;
  // The x origin is the left edge of the middle part, so the flow part lies at negative x. The
  // three parts meet without gaps: -108 to 0, 0 to 324, and 324 to 432, which together make the
  // 540 of the frame. No answer button is placed here; a test that wants one sets capsule.button
  // itself.
  layout.capsule = {.frame = {-108, 0, 540, 44}, .notif = {0, 0, 324, 44}, .flow = {-108, 0, 108, 44},
                    .paste = {324, 0, 108, 44}, .zone = 108};
  layout.slots = std::move(slots);
  return layout;
}

// Every slot from slotOf gets this frame, so an entry that speaks for a whole card is expected to
// have it, while buttons inside a card have rectangles of their own. It ends at y -20, clear of
// the bar, which starts at 0.
const ui::Rect kCard{0, -60, 324, 40};

// The opacity defaults to 1, well past the half a slot needs to be read, so a test about wording
// need not mention it.
PileSlot slotOf(std::string id, Role role, double opacity = 1, std::vector<PileTarget> targets = {}) {
  return PileSlot{.id = std::move(id), .role = std::move(role), .frame = kCard, .opacity = opacity,
                  .targets = std::move(targets)};
}

// The entries of the pile alone, after the bar's.
std::vector<PileSpoken> pileEntries(const PileSlot& slot, const PileFace& face = {}) {
  // Flow-off content shows no answer button, so the bar gives exactly three entries: flow, notif
  // and pasteNext. The fixed count of three erased below depends on that; an offer with its button
  // laid out would give four and leave one behind in the result.
  auto all = PileSpeech::open(openBar({slot}), NotifContent::of({NotifState::FlowOff{}}), face);
  all.erase(all.begin(), all.begin() + 3);
  return all;
}

TEST(PileSpeech, TheOpenListBeginsWithTheBar) {
  const NotifContent off = NotifContent::of({NotifState::FlowOff{}});
  const NotifContent offer = NotifContent::of({NotifState::Offer{{NotifOffer::Cleared{5, 2}}, true}});
  // The one slot here shows that the pile's entries follow all of the bar's, whether or not an
  // answer button comes between.
  PileLayout withButton = openBar({slotOf("c2", {Role::Place{PileRow{testing::numberedCopy("Two", 2)}}})});
  withButton.capsule.button = ui::Rect{250, 8, 66, 28};
  // This end replaces the pasteNext entry with one whose id is startOver, in the same place in the
  // list.
  PileFace over;
  over.end = PileFace::End::startOver();
  PileFace stuck;
  // With false the button is still listed but not enabled, and its label comes from nextWord.
  // Turning the flow off in the same face also exercises the switch's other state.
  stuck.end = PileFace::End::pasteNext(false);
  stuck.nextWord = "Paste 3";
  stuck.flowOn = false;
  const struct {
    const char* name;
    NotifContent content;
    PileLayout layout;
    PileFace face;
    std::vector<std::string> ids;
  } cases[] = {
      {"no button", off, withButton, {}, {"flow", "notif", "pasteNext", "c2"}},
      {"a button not laid out", offer, openBar(), {}, {"flow", "notif", "pasteNext"}},
      {"a button", offer, withButton, over, {"flow", "notif", "answer", "startOver", "c2"}},
      {"no next", off, openBar(), stuck, {"flow", "notif", "pasteNext"}},
  };
  for (const auto& c : cases) {
    const auto entries = PileSpeech::open(c.layout, c.content, c.face);
    EXPECT_EQ(idsOf(entries), c.ids) << c.name;
    // The switch tells its state twice, in the toggle role and in the word On or Off, and both
    // must follow the face's flowOn.
    EXPECT_EQ(entries[0], (PileSpoken{.id = "flow", .role = PileSpoken::Role::toggle(c.face.flowOn), .label = "Flow",
                                      .value = c.face.flowOn ? "On" : "Off", .frame = {-108, 0, 108, 44},
                                      .press = PileHit{PileHit::Bare::flowSwitch}}))
        << c.name;
    // The id and press are the same as for the closed bar; the value changes from "Opens the pile"
    // to "Closes the pile", since the same press now does the opposite.
    EXPECT_EQ(entries[1], (PileSpoken{.id = "notif", .role = PileSpoken::Role::button(), .label = c.content.spoken(),
                                      .value = "Closes the pile", .frame = {0, 0, 324, 44},
                                      .press = PileHit{PileHit::Bare::notif}}))
        << c.name;
  }
  const auto over_ = PileSpeech::open(withButton, offer, over);
  EXPECT_EQ(over_[2], (PileSpoken{.id = "answer", .role = PileSpoken::Role::button(), .label = "Bring Back",
                                  .frame = {250, 8, 66, 28}, .press = PileHit{PileHit::Bare::notifButton}}));
  // Only the id and the label differ from the paste button: the press is still the pasteNext hit
  // and the frame is still the capsule's paste part.
  EXPECT_EQ(over_[3], (PileSpoken{.id = "startOver", .role = PileSpoken::Role::button(), .label = "Start Over",
                                  .frame = {324, 0, 108, 44}, .press = PileHit{PileHit::Bare::pasteNext}}));
  // A button that cannot be used keeps its press and its place in the list; isEnabled alone says
  // that it is off.
  EXPECT_EQ(PileSpeech::open(openBar(), off, stuck)[2],
            (PileSpoken{.id = "pasteNext", .role = PileSpoken::Role::button(), .label = "Paste 3",
                        .frame = {324, 0, 108, 44}, .press = PileHit{PileHit::Bare::pasteNext}, .isEnabled = false}));
}

TEST(PileSpeech, SlotsAreReadLastFirstAndOnlyWhenShownMoreThanHalf) {
  const auto place = [](int64_t n, double opacity) {
    return slotOf("c" + std::to_string(n), {Role::Place{PileRow{testing::numberedCopy("Copy", n)}}}, opacity);
  };
  // The limit is strict: 0.5 is left out and 0.51 is read. Of copies 2, 3, 4 and 5 that leaves 2
  // and 4, which come out reversed as c4, c2. The rim, covered and empty slots are at full
  // opacity, so it is their role, not the limit, that keeps them silent.
  const auto entries = PileSpeech::open(openBar({place(2, 1), place(3, 0.5), place(4, 0.51), place(5, 0),
                                                 slotOf("rim", {Role::Rim{}}), slotOf("x", {Role::Covered{}}),
                                                 slotOf("e", {Role::Empty{}})}),
                                        NotifContent::of({NotifState::FlowOff{}}), {});
  EXPECT_EQ(idsOf(entries), (std::vector<std::string>{"flow", "notif", "pasteNext", "c4", "c2"}));
}

TEST(PileSpeech, ACopyIsReadWithItsKindSourceAndActions) {
  PileItem plain = testing::numberedCopy("Meet at nine", 3);
  PileItem file = testing::numberedCopy("/tmp/report.pdf", 4, ItemKind::file);
  file.app = "Files";
  // Being splittable adds Split to the actions, and being a file adds Copy File Path and Reveal in
  // Finder, so this item offers the longest list in the table.
  file.canSplit = true;
  PileItem done = plain;
  done.isDone = true;
  PileFace finding;
  // A query, even with no count of finds set, is enough to cut a copy's actions down to Set as
  // Next.
  finding.query = "nine";
  PileFace dimmed;
  // Disabled actions are left out of the spoken list rather than read as dimmed, and the remaining
  // ones keep their order.
  dimmed.disabledActions = {CardAction::remove, CardAction::revealInFinder};
  PileFace findingDimmed = finding;
  // While finding, Set as Next is the one action left, so disabling it gives an empty list. The
  // copy itself stays enabled.
  findingDimmed.disabledActions = {CardAction::setAsNext};
  using Names = std::vector<std::string>;
  const struct {
    const char* name;
    PileItem item;
    PileFace face;
    std::string value;
    Names actions;
    bool enabled;
  } cases[] = {
      {"plain", plain, {}, "Text", {"Set as Next", "Remove"}, true},
      {"file", file, {}, "File, copied in Files",
       {"Set as Next", "Split", "Copy File Path", "Reveal in Finder", "Remove"}, true},
      {"dimmed actions dropped", file, dimmed, "File, copied in Files", {"Set as Next", "Split", "Copy File Path"}, true},
      {"finding", file, finding, "File, copied in Files", {"Set as Next"}, true},
      {"finding, set as next dimmed", file, findingDimmed, "File, copied in Files", {}, true},
      {"done", done, {}, "Text", {}, false},
  };
  for (const auto& c : cases) {
    // A copy must sound the same whether its card is resting in its place, opened, being split or
    // carried, so every case is run through all four roles.
    for (const Role& role : {Role{Role::Place{PileRow{c.item}}}, Role{Role::Opened{c.item}},
                             Role{Role::Splitting{c.item}}, Role{Role::Carried{PileRow{c.item}}}}) {
      const auto entries = pileEntries(slotOf("slot", role), c.face);
      ASSERT_EQ(entries.size(), 1u) << c.name;
      const PileSpoken& e = entries[0];
      // The slot is named "slot" but the entry takes the item's id, so an entry keeps its identity
      // when the copy moves to another slot or its card changes role.
      EXPECT_EQ(e.id, c.item.id) << c.name;
      EXPECT_EQ(e.role, PileSpoken::Role::button()) << c.name;
      EXPECT_EQ(e.label, std::to_string(c.item.number) + ". " + c.item.title) << c.name;
      EXPECT_EQ(e.value, c.value) << c.name;
      EXPECT_EQ(e.frame, kCard) << c.name;
      // This holds for the done copy too: its entry has no actions and is not enabled, yet still
      // carries its press.
      EXPECT_EQ(e.press, PileHit{PileHit::Place{c.item.id}}) << c.name;
      EXPECT_EQ(e.isEnabled, c.enabled) << c.name;
      Names names;
      for (const auto& a : e.actions) {
        names.push_back(a.name);
        // std::get throws when the hit is of another kind, so this line also proves that each
        // extra action carries an action hit, aimed at this very copy.
        EXPECT_EQ(std::get<PileHit::Action>(a.hit.value).id, c.item.id) << c.name;
      }
      EXPECT_EQ(names, c.actions) << c.name;
    }
  }
  // The last three names belong to actions that neither item above offers, so they are asked for
  // directly. Wrapping the expected words in std::string makes the comparison go by characters,
  // not by pointer.
  EXPECT_EQ(PileSpeech::actionName(CardAction::split), std::string("Split"));
  EXPECT_EQ(PileSpeech::actionName(CardAction::redoRecord), std::string("Redo This Record"));
  EXPECT_EQ(PileSpeech::actionName(CardAction::skipRecord), std::string("Skip This Record"));
  EXPECT_EQ(PileSpeech::actionName(CardAction::addItsLink), std::string("Add Its Link"));
}

TEST(PileSpeech, DecksPillsAndTheFindField) {
  PileDeck deck;
  deck.place = "Mail";
  // Copies 12 to 16 are five items, read as "5 from Mail, copies 12 to 16": the count is the
  // deck's size and the range its lowest and highest numbers.
  for (int64_t n = 12; n <= 16; ++n) deck.items.push_back(testing::numberedCopy("Deck", n));
  // A deck without items has no first or last copy to name; it must still give an entry, with
  // zeros for the count and both ends.
  const PileDeck empty{.items = {}, .place = "Notes"};
  const ui::Rect close{300, -52, 20, 20};
  PileFace finding;
  finding.query = "ada";
  finding.found = 2;
  const PileSpoken::Role button = PileSpoken::Role::button();
  // Both folded middles hold five copies, as the ends are inclusive: 0 to 4 and 3 to 7. A range
  // starting at 0 is read without its numbers. The find field's close button becomes an entry only
  // when the slot has a target for it, and the field has no value until there is a query.
  const struct {
    const char* name;
    PileSlot slot;
    PileFace face;
    std::vector<PileSpoken> entries;
  } cases[] = {
      {"a deck", slotOf("d", {Role::Place{PileRow{deck}}}), {},
       {{"d", button, "5 from Mail, copies 12 to 16", "Opens this deck", kCard, PileHit{PileHit::Deck{deck.id()}}}}},
      {"an empty deck", slotOf("d", {Role::Place{PileRow{empty}}}), {},
       {{"d", button, "0 from Notes, copies 0 to 0", "Opens this deck", kCard, PileHit{PileHit::Deck{empty.id()}}}}},
      {"an opened deck's name", slotOf("n", {Role::DeckName{deck}}), {},
       {{"n", button, "5 from Mail, copies 12 to 16, open", "Folds this deck", kCard,
         PileHit{PileHit::DeckName{deck.id()}}}}},
      {"the folded middle from the bar", slotOf("p", {Role::Between{0, 4}}), {},
       {{"p", button, "5 copies between", "Goes back to the next copy", kCard, PileHit{PileHit::Bare::pill}}}},
      {"the folded middle", slotOf("p", {Role::Between{3, 7}}), {},
       {{"p", button, "5 copies between, 3 to 7", "Goes back to the next copy", kCard, PileHit{PileHit::Bare::pill}}}},
      {"the find field", slotOf("f", {Role::Find{}}, 1, {{PileHit{PileHit::Bare::findClose}, close}}), finding,
       {{"f", PileSpoken::Role::field(), "Find a copy", "ada, 2 found", kCard, PileHit{PileHit::Bare::findField}},
        {"find-close", button, "Stop finding", std::nullopt, close, PileHit{PileHit::Bare::findClose}}}},
      {"the find field before a query", slotOf("f", {Role::Find{}}), {},
       {{"f", PileSpoken::Role::field(), "Find a copy", std::nullopt, kCard, PileHit{PileHit::Bare::findField}}}},
  };
  for (const auto& c : cases) EXPECT_EQ(pileEntries(c.slot, c.face), c.entries) << c.name;
}

TEST(PileSpeech, TheMoreCardAndTheLid) {
  const ui::Rect find{240, -56, 30, 30}, menu{280, -56, 30, 30};
  const ui::Rect paste{10, -56, 90, 30}, fill{110, -56, 100, 30};
  // The same target is put on the more card and on the lid, so the cases show that both give a
  // menu entry with one id.
  const PileTarget menuTarget{PileHit{PileHit::Bare::menu}, menu};
  // The target for the lid as a whole gets no entry of its own; the expected lists go straight
  // from the commands to the menu button.
  const std::vector<PileTarget> lid{{PileHit{PileHit::Command{LidCommand::pasteAll}}, paste},
                                    {PileHit{PileHit::Command{LidCommand::fillForward}}, fill},
                                    {PileHit{PileHit::Bare::lid}, kCard},
                                    menuTarget};
  PileFace unbuilt;
  // An unbuilt command is still read out, but as not enabled.
  unbuilt.unbuiltCommands = {LidCommand::fillForward};
  unbuilt.waiting = 4;
  PileFace explained = unbuilt;
  // Words supplied by the face take the place of the ones the layout would work out for the same
  // command.
  explained.explainedWords = PileScene::Explained{"Fill Forward", "types each copy into its own field."};
  // The count must equal the face's waiting, 4, because the spoken explanation is compared with
  // this one word for word.
  const PileScene::Explained laidOut = PileLayout::explanation(LidCommand::fillForward, 4);
  const PileSpoken::Role button = PileSpoken::Role::button();
  const PileSpoken more{"m", PileSpoken::Role::text(), "7 more: Mail, Notes", std::nullopt, kCard};
  const PileSpoken findButton{"search", button, "Find", std::nullopt, find, PileHit{PileHit::Bare::search}};
  const PileSpoken menuButton{PileSpeech::menuID, button, "More", std::nullopt, menu, PileHit{PileHit::Bare::menu}};
  const PileSpoken pasteAll{"lid-pasteAll", button, "Paste All", std::nullopt, paste, lid[0].hit};
  PileSpoken fillForward{"lid-fillForward", button, std::string(name(LidCommand::fillForward)), std::nullopt, fill,
                         lid[1].hit};
  // The spoken label comes from the command's plain name, which must not contain the ellipsis
  // character, as a screen reader could read it aloud.
  ASSERT_EQ(fillForward.label.find("…"), std::string::npos);
  PileSpoken fillForwardOff = fillForward;
  fillForwardOff.isEnabled = false;
  // The bold part and the rest are joined by one space into a single text entry with no press. It
  // covers the whole card and comes after the menu button, and only the lid card has it, not the
  // plain lid.
  const auto why = [](const PileScene::Explained& words) {
    return PileSpoken{"lid-why", PileSpoken::Role::text(), words.bold + " " + words.rest, std::nullopt, kCard};
  };
  const struct {
    const char* name;
    PileSlot slot;
    PileFace face;
    std::vector<PileSpoken> entries;
  } cases[] = {
      {"the more card", slotOf("m", {Role::More{7, "Mail, Notes"}}, 1, {{PileHit{PileHit::Bare::search}, find}, menuTarget}),
       {}, {more, findButton, menuButton}},
      {"the lid", slotOf("l", {Role::Lid{}}, 1, lid), {}, {pasteAll, fillForward, menuButton}},
      {"the lid with a command unbuilt", slotOf("l", {Role::Lid{}}, 1, lid), unbuilt,
       {pasteAll, fillForwardOff, menuButton}},
      {"the lid card", slotOf("l", {Role::LidCard{LidCommand::fillForward}}, 1, lid), unbuilt,
       {pasteAll, fillForwardOff, menuButton, why(laidOut)}},
      {"the lid card with its own words", slotOf("l", {Role::LidCard{LidCommand::fillForward}}, 1, lid), explained,
       {pasteAll, fillForwardOff, menuButton, why(*explained.explainedWords)}},
  };
  for (const auto& c : cases) EXPECT_EQ(pileEntries(c.slot, c.face), c.entries) << c.name;
}

TEST(PileSpeech, ThePasteAllAsChooserSaysItsTitleAndWords) {
  ShapeChoice choice;
  choice.shape = PasteShape::oneRow;
  choice.items = 5;
  choice.shown = {"Ada", "Grace", "Edsger", "Barbara", "Donald"};
  std::vector<PileTarget> targets;
  double x = 0;
  // Targets are laid 70 apart in the order of allCases, and the lid's own target goes in last, so
  // that the shapes hold indexes 0 to 3.
  for (const PasteShape::Value s : PasteShape::allCases) {
    targets.push_back({PileHit{PileHit::Shape{s}}, {x, -50, 70, 28}});
    x += 70;
  }
  targets.push_back({PileHit{PileHit::Bare::lid}, kCard});
  const auto lid = pileEntries(slotOf("shapes-lid", {Role::LidShapes{choice}}, 1, targets));
  // The title comes first, then one entry per shape, so entry i belongs to target i - 1. The
  // target for the lid itself has no entry, and "Chosen" marks just the shape set in the choice.
  const struct {
    std::string id, label;
    std::optional<std::string> value;
  } expected[] = {{"shapes", "Paste All As", std::nullopt},
                  {"shape-lines", "Lines", std::nullopt},
                  {"shape-oneRow", "One Row", "Chosen"},
                  {"shape-withCommas", "With Commas", std::nullopt},
                  {"shape-nameValue", "Name=Value", std::nullopt}};
  ASSERT_EQ(lid.size(), std::size(expected));
  for (size_t i = 0; i < lid.size(); ++i) {
    EXPECT_EQ(lid[i].id, expected[i].id) << i;
    EXPECT_EQ(lid[i].label, expected[i].label) << i;
    EXPECT_EQ(lid[i].value, expected[i].value) << i;
    // Index 0 is the title: plain text, without a press and framed by the card. The later entries
    // are buttons with the hit and rectangle of their own target.
    EXPECT_EQ(lid[i].role, i ? PileSpoken::Role::button() : PileSpoken::Role::text()) << i;
    EXPECT_EQ(lid[i].press, i ? std::optional<PileHit>(targets[i - 1].hit) : std::nullopt) << i;
    EXPECT_EQ(lid[i].frame, i ? targets[i - 1].rect : kCard) << i;
  }
  const auto land = pileEntries(slotOf("land", {Role::Landing{choice}}));
  ASSERT_EQ(land.size(), 1u);
  EXPECT_EQ(land[0].role, PileSpoken::Role::text());
  EXPECT_FALSE(land[0].press.has_value());
  const std::string title = ShapeWords::title(PasteShape::oneRow, 5);
  // The 2 stands for the full stop and space after the title. What follows must be the first of
  // the words for this choice, and the last check keeps line breaks out of the label.
  EXPECT_EQ(land[0].label.substr(0, title.size() + 2), title + ". ");
  EXPECT_EQ(land[0].label.substr(title.size() + 2), ShapeWords::words(choice).front());
  EXPECT_EQ(land[0].label.find('\n'), std::string::npos);
}

TEST(PileSpeech, TheFillForwardChooserSaysItsCellsAndSegments) {
  const auto direction = [](FillDirection d) { return PileHit{PileHit::Forward{ForwardHit{ForwardHit::Direction{d}}}}; };
  const PileHit fewer{PileHit::Forward{ForwardHit{ForwardHit::Fewer{}}}};
  const PileHit more{PileHit::Forward{ForwardHit{ForwardHit::More{}}}};
  const std::vector<PileTarget> targets{{direction(FillDirection::across), {0, -50, 60, 28}},
                                        {direction(FillDirection::down), {60, -50, 60, 28}},
                                        {direction(FillDirection::grid), {120, -50, 60, 28}},
                                        {fewer, {180, -50, 28, 28}},
                                        {more, {208, -50, 28, 28}}};
  std::vector<ForwardChooser::Cell> cells;
  // Fourteen cells are two more than the twelve that are read aloud, so the landing checks below
  // can see the list being cut.
  for (int64_t n = 1; n <= 14; ++n) cells.push_back({n, "cell " + std::to_string(n)});
  const struct {
    const char* name;
    FillDirection direction;
    int64_t perRow;
    // Fewer and more work only in the grid, so across and down have both off even at 4 per row. In
    // the grid, 2 is the least, with fewer off, and 6 the most, with more off.
    std::vector<bool> enabled;  // fewer, more
    std::string chosen;
  } cases[] = {
      {"across", FillDirection::across, 4, {false, false}, PileSpeech::acrossID},
      {"down", FillDirection::down, 4, {false, false}, PileSpeech::downID},
      {"grid of two", FillDirection::grid, 2, {false, true}, PileSpeech::gridID},
      {"grid of four", FillDirection::grid, 4, {true, true}, PileSpeech::gridID},
      {"grid of six", FillDirection::grid, 6, {true, false}, PileSpeech::gridID},
  };
  for (const auto& c : cases) {
    ForwardChooser chooser;
    chooser.direction = c.direction;
    chooser.perRow = c.perRow;
    chooser.cells = cells;
    const auto head = pileEntries(slotOf("fh", {Role::Forward{chooser, ForwardPart::head}}, 1, targets));
    EXPECT_EQ(idsOf(head), (std::vector<std::string>{PileSpeech::acrossID, PileSpeech::downID, PileSpeech::gridID,
                                                     "forward-fewer", "forward-more"}))
        << c.name;
    for (size_t i = 0; i < 3; ++i) {
      // One direction carries "Chosen" and the other two have no value. All three stay enabled,
      // the chosen one included.
      EXPECT_EQ(head[i].value, head[i].id == c.chosen ? std::optional<std::string>("Chosen") : std::nullopt) << c.name;
      EXPECT_TRUE(head[i].isEnabled) << c.name;
    }
    EXPECT_EQ(head[0].label, "Across");
    EXPECT_EQ(head[3].label, "Fewer per row");
    EXPECT_EQ(head[4].label, "More per row");
    EXPECT_EQ(head[3].value, std::to_string(c.perRow) + " per row") << c.name;
    EXPECT_EQ((std::vector<bool>{head[3].isEnabled, head[4].isEnabled}), c.enabled) << c.name;
    EXPECT_EQ(head[4].press, more);
    EXPECT_EQ(head[4].frame, targets[4].rect);
  }
  ForwardChooser chooser;
  chooser.cells = cells;
  const auto land = pileEntries(slotOf("fl", {Role::Forward{chooser, ForwardPart::land}}, 1, targets));
  // One text entry for where the copies land, and one for each of the five targets.
  ASSERT_EQ(land.size(), 6u);
  EXPECT_EQ(land[0].id, "forward-land");
  std::string named = ForwardSay::title(chooser) + ". cell 1";
  // Names cells 1 to 12 after the title, separated by commas; cells 13 and 14 are left out without
  // a word about them.
  for (int n = 2; n <= 12; ++n) named += ", cell " + std::to_string(n);
  EXPECT_EQ(land[0].label, named);
  // Below the limit every cell is named. The slot has no targets this time, and the landing text
  // does not depend on them.
  chooser.cells.resize(2);
  EXPECT_EQ(pileEntries(slotOf("fl", {Role::Forward{chooser, ForwardPart::land}}))[0].label,
            ForwardSay::title(chooser) + ". cell 1, cell 2");
}

TEST(PileSpoken, TogglesAreEqualOnlyInTheSameState) {
  EXPECT_EQ(PileSpoken::Role::toggle(true), PileSpoken::Role::toggle(true));
  EXPECT_NE(PileSpoken::Role::toggle(true), PileSpoken::Role::toggle(false));
  // Button and Text have no fields to compare, so they differ only by which alternative the
  // variant holds.
  EXPECT_NE(PileSpoken::Role::button(), PileSpoken::Role::text());
}

}  // namespace
}  // namespace pile_speech_test
}  // namespace tavilune::kit
