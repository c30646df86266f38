/*
 * Lays out the page for going on without ⌘V: a stage with the menu bar's end and the bar, then a
 * headline, a group of key rows, small print and two buttons. One permission, read once as
 * `mayPaste`, chooses the wording throughout and is handed to the bar's picture too, so text and
 * drawing tell the same story. The page keeps nothing and answers only by sending an intent.
 */
#include "paper/FirstLaunch/without_command_v_step.h"

#include "paper/Controls/form.h"
#include "paper/Controls/key_cap.h"
#include "paper/Controls/stage.h"
#include "paper/FirstLaunch/bar_pictures.h"
#include "paper/FirstLaunch/page_pieces.h"
#include "paper/FirstLaunch/step_text.h"
#include "paper/Theme/p_text.h"

namespace tavilune::paper {

namespace {
using ui::FontWeight;
namespace I = FirstLaunchIntents;
}  // namespace

ui::Node KeyRow(std::string key, std::string sentence) {
  ui::AccessibilityInfo combined;
  // Combine joins the key and its sentence into one spoken element, which suits a row that has
  // nothing to press.
  combined.element = ui::AccessibilityChildren::Combine;
  return ui::HStack({ui::view(HollowKey{std::move(key), 22, 34, 11.5, 0.02, false, false})
                         .frame(84, std::nullopt, ui::Alignment::leading()),
                     Spread(StepText(std::move(sentence), 13, FontWeight::Regular, 16, PaperTone::label()))},
                    0)
      .padding({0, 12, 0, 14})
      .frame(ui::node::FlexFrame{std::nullopt, std::nullopt, std::nullopt, 40, std::nullopt, std::nullopt,
                                 ui::Alignment::center()})
      .fixedSize(false, true)
      .accessibility(combined);
}

ui::Node WithoutCommandVStep::of(const FirstLaunchState& state, SendFirstLaunch send) {
  // Whether the application may paste for the person.
  const bool mayPaste = state.deviceControl == PermissionStatus::allowed;
  // Used for the middle row and the small print, so both name the same chord.
  const std::string next = state.next.display();
  const ui::Node stage =
      Stage(132, 8, ui::Alignment::topLeading(),
            ui::VStack({ui::view(MenuBarEndPicture{1, false}), ui::Spacer(0),
                        ui::view(LimitedNotifPicture{state.next, mayPaste}).padding({0, 0, 16, 0})},
                       0));
  // The lines start at 96, under the sentences: 12 points of row padding plus the 84-point key
  // column.
  const ui::Node group = PaperGroup(
      {KeyRow("⌘C", "Each copy is kept, in order."), RowLine(96),
       KeyRow(next, mayPaste ? "Next pastes the next one where the cursor is." : "Next puts the next one on the clipboard."),
       RowLine(96),
       KeyRow("⌘V", mayPaste ? "⌘V stays the Mac’s: it pastes what is on the clipboard."
                             : "The Mac pastes it. ⌘V does not move on by itself.")});
  // ContinueInLimitedMode carries no chord, so whoever receives it has to make the one named in
  // the small print the key for Next.
  const ui::Node buttons = ui::HStack({StepButton("Back", false, [send] { send(I::Back{}); }), ui::Spacer(0),
                                       StepButton("Continue", true, [send] { send(I::ContinueInLimitedMode{}); })});
  return ui::VStack(
      {stage.padding({0, 10, 0, 10}),
       StepBody({Headline("Tavilune without ⌘V"),
                 Lede(mayPaste ? "Tavilune may paste for you, but cannot see your ⌘V. One key pastes your copies, one "
                                 "at a time."
                               : "Nothing has to be allowed for this. You still copy in order; one key hands your "
                                 "copies over, one at a time."),
                 group.padding({14, 0, 0, 0}),
                 ui::view(Fine{"Continue sets " + next +
                               " as the key for Next; you can change it in Settings › Shortcuts. To allow ⌘V one day, "
                               "choose Check Permissions… in Tavilune’s More menu."})
                     .padding({12, 0, 0, 0}),
                 buttons.padding({18, 0, 0, 0})})},
      0);
}

}  // namespace tavilune::paper
