// The stand-ins that fill the places of models not built yet: they record what they
// are asked and answer what is set, through their interfaces.
#include <gtest/gtest.h>

#include "app/Features/testing/destination_model_standin.h"
#include "app/Features/testing/flow_model_standin.h"
#include "app/Features/testing/next_command_standin.h"
#include "app/Interface/testing/pile_presenter_standin.h"
#include "app/Paper/testing/first_launch_door_standin.h"
#include "app/testing/test_application.h"
#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace {

TEST(StandIns, FlowModelRecordsThroughItsInterface) {
  FlowModelStandIn standIn;
  FlowModel& flow = standIn;
  flow.setFlowMode(true);
  flow.handleCopy(
      {{"public.utf8-plain-text", {'a'}}}, false,
      core::SourceData{.app = "com.example.notes", .name = "Notes", .page = std::nullopt}, 4);
  flow.pasteAll(kit::PasteShape::oneRow);
  standIn.wearsThenTabAnswer = true;
  EXPECT_TRUE(flow.wearsThenTab());
  // Until an answer is set, the next paste is Nothing.
  EXPECT_TRUE(std::holds_alternative<PasteFlowStore::Nothing>(flow.nextPaste()));
  standIn.nextPasteAnswer = PasteFlowStore::WouldMakeAFile{};
  EXPECT_TRUE(std::holds_alternative<PasteFlowStore::WouldMakeAFile>(flow.nextPaste()));
  EXPECT_TRUE(standIn.flowOn);
  // Lines come in call order. Both `nextPaste` questions are recorded, but `wearsThenTab` leaves
  // no line. The copy is written with its source's bundle ID, not its display name.
  EXPECT_EQ(standIn.calls.lines(),
            (std::vector<std::string>{"setFlowMode true", "handleCopy 1 false com.example.notes 4",
                                      "pasteAll oneRow", "nextPaste", "nextPaste"}));
}

TEST(StandIns, BarKeepsWhatItWasToldToSay) {
  PilePresenterStandIn presenter;
  FloatingBar& bar = presenter;
  bar.say(kit::NotifNotice{.title = "Nothing was pasted", .message = "No copy waits."}, 0, 500);
  bar.said("Tab was pressed for you.");
  bar.copyNotKept(kit::NotKept::concealed);
  bar.offer(kit::ItemsOffer{.keep = {.id = "A1", .items = 3}});
  ASSERT_EQ(presenter.notices.size(), 1u);
  EXPECT_EQ(presenter.notices[0].title, "Nothing was pasted");
  EXPECT_EQ(presenter.remarks, std::vector<std::string>{"Tab was pressed for you."});
  // Index 2 is the third call, so `say` and `said` have left one line each before it.
  EXPECT_EQ(presenter.calls.lines()[2], "copyNotKept concealed");
  // The offer's line gives its kind and id; the count of 3 items is not in it.
  EXPECT_EQ(presenter.calls.last(), "offer items A1");

  PilePresenter& pile = presenter;
  pile.openPile("menuBar", false);
  EXPECT_EQ(pile.pileState, PilePresenter::PileState::open);
  pile.closePile("moved", true);
  EXPECT_EQ(pile.pileState, PilePresenter::PileState::closed);
}

// Forgetting empties the handed id. Asking for the id is not recorded, so the lines hold just the
// two commands.
TEST(StandIns, NextCommandForgetsItsHandOver) {
  NextCommandStandIn next;
  next.handed = "B2";
  NextCommand& command = next;
  EXPECT_EQ(command.handedID(), "B2");
  command.forget();
  EXPECT_EQ(command.handedID(), std::nullopt);
  command.run("hotkey");
  EXPECT_EQ(next.calls.lines(), (std::vector<std::string>{"forget", "run hotkey"}));
}

TEST(StandIns, FeatureModelsRecordTheirCommands) {
  FlowModelStandIn flow;
  PilePresenterStandIn pile;
  testing::TestApplication world;
  const auto launched = world.launch();
  DestinationModelStandIn destinations(launched->fills());
  static_cast<DestinationModel&>(destinations).attach(flow, pile);
  EXPECT_EQ(destinations.attachedFlow, &flow);
  destinations.leave("quit");
  destinations.canUndo = true;
  EXPECT_TRUE(static_cast<const DestinationModel&>(destinations).canUndoFill());

  FirstLaunchDoorStandIn door;
  static_cast<FirstLaunchDoor&>(door).open("reopened", "permissions");

  EXPECT_EQ(destinations.calls.last(), "leave quit");
  EXPECT_EQ(door.calls.last(), "open reopened permissions");
}

}  // namespace
}  // namespace tavilune::app
