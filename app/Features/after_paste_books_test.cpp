// The books alone, after the handout, over the application's Flow store and
// Tab after paste: a ⌘V's paste owes a Tab in Mail, none while a batch runs
// (read from the published state) or with the switch off.
#include "app/Features/after_paste_books.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/Features/paste_handout.h"
#include "app/Services/then_tab_model.h"
#include "app/testing/flow_world.h"

namespace tavilune::app {
namespace after_paste_books_test {
namespace {

using testing::FlowWorld;

struct BooksWorld : FlowWorld {
  explicit BooksWorld(bool tab) {
    grant();
    desktop.defaults().setBool(AppState::tabAfterPasteKey, tab);
    paste.bringToFront("com.example.mail", "Mail");
    flowOn();
    books = std::make_unique<AfterPasteBooks>(
        services, flow,
        AfterPasteBooks::Hooks{.thenTab = [this]() -> ThenTabModel& { return app->thenTab(); },
                               .changed = [this] { ++changes; }});
    handout = std::make_unique<PasteHandout>(
        services, flow, *books,
        PasteHandout::Hooks{.announcedPasted = [](const std::string&) {}, .changed = [] {}});
  }
  // A ⌘V as the paste coordinator makes it, without the pasteboard: handed
  // out, committed, and told to the books.
  void pasteNext() {
    const PasteFlowStore::NextPaste next = handout->nextPaste();
    const auto* prepared = std::get_if<PasteFlowStore::PreparedPaste>(&next);
    ASSERT_TRUE(prepared);
    const auto outcome = store.commitPaste(prepared->tx);
    ASSERT_TRUE(outcome);
    handout->handlePasteOutcome(*outcome);
    books->pasteLeft(*prepared, outcome, true);
  }

  int changes = 0;
  std::unique_ptr<AfterPasteBooks> books;
  std::unique_ptr<PasteHandout> handout;
};

TEST(AfterPasteBooks, APasteOwesATabUnlessABatchRunsOrTheSwitchIsOff) {
  struct Case {
    std::string name;
    bool tab;
    std::optional<kit::FlowRun> batch;
    size_t owed;
    std::vector<kit::Journal::Fields> skipped;
  };
  const Case cases[] = {
      {"a paste", true, std::nullopt, 1, {}},
      {"in a batch", true, kit::FlowRun::pasteAll, 0, {{{"reason", "inARun"}}}},
      {"switch off", false, std::nullopt, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BooksWorld w(c.tab);
    w.copy("one");
    w.copy("two");
    w.flow.setBatch(c.batch);
    EXPECT_EQ(w.books->wearsThenTab(), c.tab);
    w.pasteNext();
    EXPECT_EQ(w.events("tab.owed").size(), c.owed);
    std::vector<kit::Journal::Fields> skipped;
    for (const auto& e : w.events("tab.skip")) skipped.push_back(e.fields);
    EXPECT_EQ(skipped, c.skipped);
    EXPECT_FALSE(w.books->tabRowInProgress());
  }
}

}  // namespace
}  // namespace after_paste_books_test
}  // namespace tavilune::app
