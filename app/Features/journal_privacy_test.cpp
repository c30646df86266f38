// Nothing a person copies reaches the journal: a concealed copy and a plain
// one go through the Flow and every path that journals, and so do a list
// offered as items and a table kept as records and pasted field by field;
// so does a form filled from the Flow and undone; none of their texts
// shows up in the journal's export. A new path that
// journals belongs in these tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Features/environment_model.h"
#include "app/Features/testing/destination_fill_world.h"
#include "app/Features/testing/flow_controller_world.h"
#include "app/Services/keys_after.h"
#include "core/engine/tavilune_engine.h"
#include "kit/Paste/pasteboard_access.h"
#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;

// Each text holds a number and words that no event would contain by chance, so the tests can
// search the journal for fragments as well as for the whole text.
constexpr std::string_view kPlainText = "plain copy 8613 of the shopping list";
constexpr std::string_view kConcealedText = "concealed copy 5521 hunter2";

core::RepresentationData representation(std::string_view type, std::string_view bytes) {
  return {.type_identifier = std::string(type), .data = {bytes.begin(), bytes.end()}, .appended = {}};
}

// Builds an enabled engine that has been shown both texts, the second one marked as concealed. The
// caller begins a paste on it, so it must offer at least one copy.
std::shared_ptr<core::TaviluneEngine> engineWithBothCopies() {
  auto engine = core::TaviluneEngine::create(
      core::SettingsData{.max_items = 100,
                         .max_memory_bytes = 1 << 20,
                         .full_behavior = core::FullBehaviorKind::Refuse,
                         .remove_after_paste = false,
                         .separator = core::SeparatorKind::Newline,
                         .custom_separator = "",
                         .clear_on_quit = false,
                         .sequential_separator_on = false,
                         .sequential_separator_kind = core::SeparatorKind::Comma,
                         .sequential_custom_separator = ""});
  engine->set_enabled(true);
  engine->observe_copy("plain", 1, {representation("public.utf8-plain-text", kPlainText)}, false,
                       std::nullopt);
  // The second representation is the type by which applications mark a copy as concealed. It
  // travels beside the text, so the secret itself still passes through the engine.
  engine->observe_copy("concealed", 2,
                       {representation("public.utf8-plain-text", kConcealedText),
                        representation("org.nspasteboard.ConcealedType", "")},
                       false, std::nullopt);
  return engine;
}

// Drives the permission, tier, blocker, keyboard and paste paths one after another and exports the
// journal once at the end. The export must contain each event kind and none of the texts; without
// the first check, a path that stopped journalling would let the second pass for nothing.
TEST(JournalPrivacy, NoCopiedTextReachesTheJournal) {
  platform::sim::Desktop desktop;
  platform::sim::System& system = desktop.system();
  platform::sim::Workspace& workspace = desktop.workspace();
  workspace.launch({200, "com.example.bank", "Bank"});
  workspace.activate(200);
  kit::KeyBudget keyBudget{desktop.clock(), [] { return true; }};
  FocusedElement focused{desktop.accessibility(), desktop.clock(), workspace, keyBudget};
  PermissionManager permissions{workspace};
  // Events are stamped from the desktop's clock, the same one that `advance` moves below.
  kit::Journal journal{4000, [&] { return desktop.clock().uptimeNanoseconds(); }};
  auto engine = engineWithBothCopies();

  // The coordinator below captures this by reference, so flipping it is how the test takes the key
  // tap down and brings it back.
  bool tapEnabled = true;
  // The model is given references and callbacks into the locals above, so the engine, journal and
  // permissions are declared before it and outlive it.
  EnvironmentModel model(EnvironmentModel::Needs{
      .store = {.isEnabled = [&] { return engine->is_enabled(); },
                .pending =
                    [&] {
                      return static_cast<int64_t>(engine->total_count() - engine->consumed_count());
                    }},
      .keyboardNotice = [](std::optional<EnvironmentModel::Blocker>) {},
      .probe = SystemProbe::live(system, workspace, focused, nullptr),
      .executor = desktop.executor(),
      .workspace = workspace,
      .system = system,
      .permissions = permissions,
      .journal = journal});
  model.connect({.onPermissionsLost = [] {},
                 .onTierChange = [](kit::Tier, kit::Tier) {},
                 .keysAnnounceCopies = [](bool) {}});
  model.attachCoordinator(EnvironmentModel::Coordinator{
      .start = [] {},
      .stop = [] {},
      .tapIsOn = [&] { return tapEnabled; },
      .settleMilliseconds = [] { return 200; }});

  // Permissions and the tier, both ways.
  system.setAccessibility(true);
  system.setInputMonitoring(true);
  model.refreshPermissions();
  model.startWatchingPermissions();
  // The blocker: the key tap going down, then secure input held by another application.
  model.refreshCapabilities();
  // Advancing the clock gives the model's timed checks a chance to see the tap down. The tap is
  // back on before secure input is held, so the second blocker is not hidden behind the first.
  tapEnabled = false;
  desktop.advance(500ms);
  tapEnabled = true;
  system.holdSecureInput(200);
  desktop.advance(500ms);
  // A paste in between, its payload on the clipboard while our window takes
  // the keyboard and gives it back, and the keys looked at after its keystroke.
  const std::optional<core::PasteTicket> ticket = engine->begin_paste();
  // Without a ticket there would be no paste in progress during the clipboard steps, and
  // `ticket->tx` could not be used further down.
  ASSERT_TRUE(ticket);
  kit::PasteboardAccess access{{.clock = desktop.clock(),
                                .workspace = workspace,
                                .journal = journal,
                                .budget = keyBudget,
                                .unseenWindows = false}};
  access.followTheKeyboard();
  {
    // `held` lives only in this block, so it is gone before the window takes the keyboard.
    auto held = access.hold();
    ASSERT_TRUE(held);
    // Both texts are written in turn, each after a clear, so the concealed one is what lies on the
    // clipboard while the keyboard moves.
    for (const std::string_view copied : {kPlainText, kConcealedText}) {
      platform::PasteboardItem item;
      item.set("public.utf8-plain-text", platform::pasteboardBytes(copied));
      desktop.pasteboards().general().clearContents();
      desktop.pasteboards().general().writeObjects({item});
    }
  }
  workspace.setOwnWindowKey(true);
  workspace.setOwnWindowKey(false);
  KeysAfter::report({journal, desktop.executor().main(), desktop.keyEvents()}, "paste", "v");
  // Closes the paste begun above, so the keyboard changes and the key report fall between its
  // start and its end.
  engine->finish_paste(ticket->tx, true);
  // Then a permission lost.
  system.setInputMonitoring(false);
  // The export is taken after these two seconds, so the lost permission and any work still due by
  // then are in it.
  desktop.advance(2s);

  const std::string exported = journal.exportJSONLines();
  for (const std::string_view kind :
       {"env.permissions", "env.tier", "env.blocker", "pb.keyboard", "key.after"}) {
    EXPECT_NE(exported.find(kind), std::string::npos) << kind << " never journalled";
  }
  // The whole texts, and words of them no event has reason to hold.
  for (const std::string_view copied :
       {kPlainText, kConcealedText, std::string_view("8613"), std::string_view("shopping"),
        std::string_view("5521"), std::string_view("hunter2")}) {
    EXPECT_EQ(exported.find(copied), std::string::npos) << copied << " in " << exported;
  }
}

// Follows a list and a table from the copy to the last pasted field. Copying, offering, keeping,
// skipping, redoing and pasting each have their own event kinds, and the export is searched only
// when the run is over.
TEST(JournalPrivacy, NoOfferedListOrRecordsRunReachesTheJournal) {
  // The list has three items with a blank line among them; the table has a header and two rows
  // split by tabs. Each item and cell has its own number or word to search for.
  constexpr std::string_view kList = "oat milk 4417\nrye bread 7730\n\nplum jam 2208";
  constexpr std::string_view kTable = "Name\tCity\nQuinta Brell 3391\tVerano 6604\nOlek Strand 1187\tMarrow 5520";
  testing::FlowControllerWorld w;
  w.flow->setFlowMode(true);
  w.desktop.runUntilIdle();

  // Each copy is offered as what it reads as; the table is kept as records.
  w.copy(std::string(kList));
  w.copy(std::string(kTable));
  // The table was copied last, so it is the last view. Its id is needed to keep that copy, and not
  // the list, as records.
  const std::string table = w.store->views().back().id;
  w.flow->copyAllAsOneRow();
  ASSERT_TRUE(w.flow->keepAsRecords(table, true));
  // A record skipped and brought back, then the run pasted to its end.
  const std::string first = w.flow->recordsBoard().records.at(0).id;
  w.flow->skipRecord(first);
  w.flow->redoRecord(first);
  // All the work is in the condition: each call pastes one more piece, and the loop ends at the
  // first call that reports nothing pasted.
  while (w.pasteNext()) {
  }
  w.desktop.runUntilIdle();

  const std::string exported = w.journal.exportJSONLines();
  for (const std::string_view kind :
       {"items.offer", "records.offer", "row.copied", "records.kept", "records.skip", "records.redo",
        "records.field", "records.row", "records.over"}) {
    EXPECT_NE(exported.find(kind), std::string::npos) << kind << " never journalled";
  }
  // An event that leaked a single item or cell would not contain the whole list or table, so the
  // fragments are searched for too.
  for (const std::string_view copied :
       {kList, kTable, std::string_view("4417"), std::string_view("7730"), std::string_view("2208"),
        std::string_view("Quinta"), std::string_view("3391"), std::string_view("Verano"), std::string_view("6604"),
        std::string_view("Olek"), std::string_view("1187"), std::string_view("Marrow"), std::string_view("5520")}) {
    EXPECT_EQ(exported.find(copied), std::string::npos) << copied << " in " << exported;
  }
}

// Fills a form from three copies, undoes the fill and then searches the journal. The texts at risk
// are the copies and also what the field held before, since the undo has to remember that to put
// it back.
TEST(JournalPrivacy, NoFilledFormOrItsUndoReachesTheJournal) {
  constexpr std::string_view kFormer = "Mirela 6618";
  const std::vector<std::string> copies = {"Ilsa Varn 7342", "ilsa7342@example.com", "Dorvik 9051"};
  std::vector<platform::sim::FormElement> fields = testing::DestinationFillWorld::threeFields();
  // Gives the first field a text of its own, so the undo has something to restore and the journal
  // something it must not show.
  fields[0].text = std::string(kFormer);
  testing::DestinationFillWorld w(testing::DestinationFillWorld::form(fields));
  for (const std::string& text : copies) w.copy(text);
  w.pickAll();
  w.fillToTheEnd();
  // Proves that the copy reached the form. Had nothing been filled, its absence from the journal
  // would mean little.
  ASSERT_EQ(w.text("Name"), copies[0]);
  w.model->undoFill("undo");
  // The undo does not finish within the call, so the test runs the world on until the model shows
  // a result, and a little longer, before it reads the field and exports.
  w.runUntil([&] { return w.model->phase.value() == DestinationModel::Phase::result; });
  w.wait(5);
  // The former text is back in the field, so it did pass through the undo whose events are checked
  // below.
  ASSERT_EQ(w.text("Name"), kFormer);

  const std::string exported = w.journal.exportJSONLines();
  for (const std::string_view kind : {"dest.plan", "dest.fill", "dest.field", "dest.end", "dest.result.press",
                                      "dest.restore", "dest.undo", "dest.undo.clipboard", "dest.leave"}) {
    EXPECT_NE(exported.find(kind), std::string::npos) << kind << " never journalled";
  }
  // Fragments stand beside the whole texts; "7342" occurs in both the name and the mail address,
  // so one search covers a partial leak of either.
  for (const std::string_view copied : {std::string_view(copies[0]), std::string_view(copies[1]),
                                        std::string_view(copies[2]), kFormer, std::string_view("7342"),
                                        std::string_view("Dorvik"), std::string_view("9051"),
                                        std::string_view("Mirela"), std::string_view("6618")}) {
    EXPECT_EQ(exported.find(copied), std::string::npos) << copied << " in " << exported;
  }
}

}  // namespace
}  // namespace tavilune::app
