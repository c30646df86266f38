/*
 * Checks both ways a dialog is answered: at once from the planned queue when modal, and through
 * answerSheet when it hangs on a visible window. Callbacks append to vectors, so the comparisons
 * catch a missing or repeated call as well as a wrong value.
 */
#include "platform/sim/dialogs.h"

#include <gtest/gtest.h>

#include "platform/sim/window.h"

namespace tavilune::platform::sim {
namespace dialogs_test {
namespace {

using Answer = Dialogs::Answer;

TEST(SimDialogs, AModalAlertTakesThePlannedAnswerAndEscapeFindsCancelOrStops) {
  const Alert twoButtons{.message = "Sure?", .buttons = {{"Reset", true}, {"Cancel", false}}};
  const Alert oneButton{.message = "Note", .buttons = {{"OK", false}}};
  struct Case {
    const Alert* alert;
    std::optional<Answer> planned;
    int64_t response;
  };
  // Cancel is the second of two buttons, hence firstButton + 1. "No such" matches no title, is
  // refused and retried as Escape, which lands on Cancel too. The alert with only OK has no
  // Cancel, so Escape gives stopped.
  const Case cases[] = {
      {&twoButtons, Answer::button("Reset"), Alert::firstButton},
      {&twoButtons, Answer::button("Cancel"), Alert::firstButton + 1},
      {&twoButtons, Answer::escape(), Alert::firstButton + 1},
      {&twoButtons, std::nullopt, Alert::firstButton + 1},
      {&twoButtons, Answer::button("No such"), Alert::firstButton + 1},
      {&oneButton, Answer::escape(), Alert::stopped},
  };
  // A new Dialogs for each case keeps planned answers and shown dialogs from carrying over.
  for (const auto& c : cases) {
    Dialogs dialogs;
    if (c.planned) dialogs.willAnswer(*c.planned);
    std::vector<int64_t> answers;
    dialogs.runAlert(*c.alert, nullptr, [&](int64_t r) { answers.push_back(r); });
    EXPECT_EQ(answers, std::vector<int64_t>{c.response}) << c.alert->message;
    EXPECT_FALSE(dialogs.sheetIsOpen());
    EXPECT_EQ(dialogs.shown().back().sheetOn, std::nullopt);
  }
}

TEST(SimDialogs, ASheetWaitsForItsAnswerAndRefusesOneThatDoesNotFit) {
  Dialogs dialogs;
  std::vector<std::optional<std::string>> picked;
  // No window given: the panel is modal and, with nothing planned, cancelled.
  dialogs.runOpenPanel({.prompt = "Exclude"}, nullptr, [&](std::optional<std::string> p) { picked.push_back(p); });
  EXPECT_EQ(picked, (std::vector<std::optional<std::string>>{std::nullopt}));
  EXPECT_FALSE(dialogs.answerSheet(Answer::cancel())) << "no sheet is open";

  Window window;
  window.setTitle("Settings");
  // The window must be visible, or the alert would run as modal and take the planned answer at
  // once.
  window.orderFront();
  std::vector<int64_t> answers;
  dialogs.willAnswer(Answer::button("Reset"));  // planned answers are for modal ones only
  dialogs.runAlert({.message = "Sure?", .buttons = {{"Reset", true}, {"Cancel", false}}}, &window,
                   [&](int64_t r) { answers.push_back(r); });
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(dialogs.shown().back().sheetOn, "Settings");
  // An alert cannot take a pick, so the sheet stays open and its callback is not called.
  EXPECT_FALSE(dialogs.answerSheet(Answer::pick("/Applications/Notes.app")));
  EXPECT_TRUE(dialogs.sheetIsOpen());
  EXPECT_TRUE(dialogs.answerSheet(Answer::escape()));
  // Escape found Cancel at index 1. The planned Reset would have given firstButton, so this also
  // shows that the sheet left it alone.
  EXPECT_EQ(answers, std::vector<int64_t>{Alert::firstButton + 1});
  EXPECT_FALSE(dialogs.sheetIsOpen());
}

}  // namespace
}  // namespace dialogs_test
}  // namespace tavilune::platform::sim
