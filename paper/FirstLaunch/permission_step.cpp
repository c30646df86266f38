/*
 * Turns one FirstLaunchState into the permission page. PermissionStep::of stacks a picture of
 * where to act over the headline, lede, permission rows, privacy line and foot, and the helpers
 * derive their wording and choices from that same state. Nothing is stored between calls, so a
 * status change shows only when the page is built again from a new state. Buttons and links change
 * nothing themselves: each hands an intent to the send function it captured. Picture, headline,
 * lede and foot test the same statuses separately, so a new status or permission has to be
 * considered in each of them.
 */
#include "paper/FirstLaunch/permission_step.h"

#include "paper/Controls/buttons.h"
#include "paper/Controls/form.h"
#include "paper/Controls/stage.h"
#include "paper/FirstLaunch/page_pieces.h"
#include "paper/FirstLaunch/pasteboard_question_picture.h"
#include "paper/FirstLaunch/step_text.h"
#include "paper/FirstLaunch/system_settings_picture.h"
#include "paper/Theme/glyph.h"
#include "paper/Theme/p_text.h"

namespace tavilune::paper {

namespace {

using ui::FontWeight;
using K = PermissionKind;
using S = PermissionStatus;
namespace I = FirstLaunchIntents;

constexpr const char* kPrivacyLine =
    "Nothing you type is kept, and Tavilune sends none of what you copy anywhere. The details are in "
    "Settings › Privacy.";
// Small print for the foot when reading other apps' copies is refused. It stands where withoutLine
// would, because that line promises copying in order.
constexpr const char* kDropLine = "You can still drop things on the bar.";

// An absent status compares unequal to S::allowed, so it counts as not allowed here. Callers that
// must tell "absent" from "refused" test the optional itself, as permissionPicture does.
bool allowed(std::optional<S> status) { return status == S::allowed; }

// The reference points into `names`, so it is good only as long as that object lives. The
// pasteboard case leaves the switch for the final return, which gives every path a result without
// a default label; a compiler that checks enum switches can then point out a kind added later.
const std::string& nameOf(const SystemNames& names, K kind) {
  switch (kind) {
    case K::deviceControl:
      return names.deviceControl;
    case K::inputMonitoring:
      return names.inputMonitoring;
    case K::pasteFromOtherApps:
      break;
  }
  return names.pasteFromOtherApps;
}

std::string summaryOf(K kind) {
  switch (kind) {
    case K::deviceControl:
      return "Lets Tavilune send ⌘V to the app you are in.";
    case K::inputMonitoring:
      return "Lets Tavilune notice when you press ⌘V.";
    case K::pasteFromOtherApps:
      break;
  }
  return "Lets Tavilune keep what you copy in other apps.";
}

// A live row of Accessibility or Input Monitoring that came back still off.
bool stillOff(const FirstLaunchState& state, K kind) {
  // Being live is part of the test: a refused permission that is not the current one still reads
  // "Next". The pasteboard is left out because statusWord and how have their own wording for its
  // refusal.
  return kind != K::pasteFromOtherApps && state.live() == kind && state.status(kind) == S::stillNotAllowed;
}

// The status word in the soft ink, never wrapped or shrunk.
struct StatusWord {
  std::string string;
  ui::Node body(const ui::Environment& env) const {
    return PlainText(string, 11, FontWeight::Regular, paperOf(env).softInk());
  }
  friend bool operator==(const StatusWord&, const StatusWord&) = default;
};

// Joins the advice for a managed Mac to the line about working without ⌘V. That line follows a
// colon here, so its first letter is lowered: "You still copy in order." becomes "you still copy
// in order."
std::string dimmedLine(const FirstLaunchState& state) {
  std::string without = PermissionStep::withoutLine(state);
  // The empty check guards index 0, and the cast to unsigned char is needed because std::tolower
  // is undefined for negative char values.
  if (!without.empty()) without[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(without[0])));
  return "If it is dimmed, or asks for an administrator, your organization manages this Mac. Continue "
         "without ⌘V: " +
         without;
}

// Only the live row gets the larger summary and the directions; the others keep a single small
// summary line. `number` is the figure given to the row's mark, counted from 1 by
// PermissionStep::of.
ui::Node permissionRow(const FirstLaunchState& state, int number, K kind) {
  const bool isLive = state.live() == kind;
  const bool off = stillOff(state, kind);
  // Allowed is tested before live, so a permission that is already on shows as done even if it is
  // also the live one.
  const StepMark::Mode mode = allowed(state.status(kind)) ? StepMark::Mode::done
                              : isLive                    ? StepMark::Mode::live
                                                          : StepMark::Mode::toCome;
  std::vector<ui::Node> cluster;
  if (off) cluster.push_back(ui::view(WarnSign{12}));
  cluster.push_back(ui::view(StatusWord{PermissionStep::statusWord(state, kind)}));
  std::vector<ui::Node> column{ui::HStack(
      {Spread(StepText(nameOf(state.names, kind), 13, isLive ? FontWeight::Semibold : FontWeight::Medium, 20,
                       PaperTone::label())),
       ui::HStack(std::move(cluster), 4)},
      10, ui::VAlign::Top)};
  if (isLive) {
    column.push_back(StepText(summaryOf(kind), 13, FontWeight::Regular, 18, PaperTone::label()).padding({1, 0, 0, 0}));
    // A switch found still off replaces the usual directions with the plain fact and the way out
    // for a managed Mac. Otherwise how() supplies the directions.
    if (off) {
      column.push_back(StepText("The switch for Tavilune is still off.", 13, FontWeight::Semibold, 18,
                                PaperTone::label())
                           .padding({5, 0, 1, 0}));
      column.push_back(StepText(dimmedLine(state), 11, FontWeight::Regular, 15, PaperTone::secondary()));
    } else {
      column.push_back(StepText(PermissionStep::how(state, kind), 11, FontWeight::Regular, 15, PaperTone::secondary())
                           .padding({5, 0, 0, 0}));
    }
  } else {
    column.push_back(StepText(summaryOf(kind), 11, FontWeight::Regular, 14, PaperTone::secondary()).padding({-1, 0, 0, 0}));
  }
  // Combining the children makes a screen reader meet the mark, name, status and text as one
  // element instead of several loose pieces.
  ui::AccessibilityInfo combined;
  combined.element = ui::AccessibilityChildren::Combine;
  return ui::HStack({ui::view(StepMark{number, mode}), Spread(ui::VStack(std::move(column), 0, ui::HAlign::Leading))},
                    10, ui::VAlign::Top)
      .padding({10, 12, 10, 14})
      .accessibility(combined);
}

// Screen Recording has no number or step mark and is never live, so it does not use permissionRow.
// Every status other than allowed reads "Not allowed" and adds the directions and the link. The
// row is not combined into one element as the permission rows are, since it can hold a link.
ui::Node screenRecordingRow(const FirstLaunchState& state, const SendFirstLaunch& send) {
  const bool on = state.screenRecording == S::allowed;
  std::vector<ui::Node> column{
      ui::HStack({Spread(StepText(state.names.screenRecording, 13, FontWeight::Medium, 20, PaperTone::label())),
                  ui::view(StatusWord{on ? "Allowed" : "Not allowed"})},
                 10, ui::VAlign::Top),
      StepText("Lets Capture read a picture: one picture of the rectangle you drew, read on this Mac and not kept.",
               11, FontWeight::Regular, 15, PaperTone::secondary())
          .padding({1, 0, 0, 0})};
  if (!on) {
    column.push_back(StepText("In System Settings › Privacy & Security › **" + state.names.screenRecording +
                                  "**, turn on Tavilune. If macOS asks to quit and reopen Tavilune, say yes. "
                                  "Without it, Capture still reads text in apps and on web pages.",
                              11, FontWeight::Regular, 15, PaperTone::secondary())
                         .padding({5, 0, 0, 0}));
    // The handler runs after this function has returned, so it captures `send` by copy; a captured
    // reference could dangle.
    column.push_back(
        PaperLink("Open System Settings", [send] { send(I::OpenScreenRecordingSettings{}); }).padding({6, 0, 0, 0}));
  }
  return Spread(ui::VStack(std::move(column), 0, ui::HAlign::Leading)).padding({10, 12, 10, 14});
}

// Two buttons over a line of small print that the plain button speaks as its hint.
ui::Node twoButtonFoot(std::string plain, std::string spoken, FirstLaunchIntent plainIntent, K open,
                       std::string fine, const SendFirstLaunch& send) {
  // `fine` serves twice: in spoken form as the plain button's hint, and as the visible line, which
  // is hidden from accessibility so that it is not read a second time. It is therefore copied
  // here, while `plain` and `spoken` can be moved.
  return ui::VStack(
      {ui::HStack({StepButton(std::move(plain), false, [send, plainIntent] { send(plainIntent); }, std::move(spoken),
                              Chord::spokenSentence(fine)),
                   ui::Spacer(0),
                   StepButton("Open System Settings", true, [send, open] { send(I::OpenSystemSettings{open}); })},
                  12),
       ui::view(Fine{fine}).padding({0, 14, 0, 0}).accessibilityHidden()},
      5, ui::HAlign::Leading);
}

// The tests run in order of need: first what blocks ⌘V, then a refused pasteboard, then one macOS
// has yet to ask about. Each branch gives exactly one primary button, the one that answers Return.
ui::Node firstRunFoot(const FirstLaunchState& state, const SendFirstLaunch& send) {
  if (!state.canAnswerCommandV()) {
    // When no permission is live, the settings button falls back to device control, so it always
    // has a pane to open.
    return twoButtonFoot("Continue Without ⌘V", "Continue Without Command-V", I::ContinueWithoutCommandV{},
                         state.live().value_or(K::deviceControl), PermissionStep::withoutLine(state), send);
  }
  if (state.pasteFromOtherApps == S::stillNotAllowed) {
    // Going on without ⌘C sends LetMacOSAsk, the same intent as the button in the next branch, not
    // ContinueAfterPermissions.
    return twoButtonFoot("Continue Without ⌘C", "Continue Without Command-C", I::LetMacOSAsk{}, K::pasteFromOtherApps,
                         kDropLine, send);
  }
  if (state.pasteFromOtherApps == S::notAllowed) {
    return TrailingButton(StepButton("Let macOS Ask", true, [send] { send(I::LetMacOSAsk{}); }));
  }
  // Reached when the pasteboard status is allowed, and also when the state has no such permission
  // at all.
  return TrailingButton(StepButton("Continue", true, [send] { send(I::ContinueAfterPermissions{}); }));
}

// A reopened guide offers Done when ⌘V works and copying is not refused. A pasteboard status of
// notAllowed does not stand in the way, because there is nothing to switch on until macOS has
// asked.
ui::Node reopenedFoot(const FirstLaunchState& state, const SendFirstLaunch& send) {
  ui::Node primary = ui::Empty();
  if (state.canAnswerCommandV() && state.pasteFromOtherApps != S::stillNotAllowed) {
    primary = StepButton("Done", true, [send] { send(I::CloseReopened{}); });
  } else {
    // Takes the first permission that is off, with device control before input monitoring. With
    // device control allowed and input monitoring stillNotAllowed it opens input monitoring; the
    // pasteboard is left only when both others are allowed.
    const K open = !allowed(state.deviceControl)     ? K::deviceControl
                   : !allowed(state.inputMonitoring) ? K::inputMonitoring
                                                     : K::pasteFromOtherApps;
    primary = StepButton("Open System Settings", true, [send, open] { send(I::OpenSystemSettings{open}); });
  }
  return ui::HStack({StepButton("Health Check…", false, [send] { send(I::OpenHealthCheck{}); }), ui::Spacer(0),
                     std::move(primary)},
                    12);
}

}  // namespace

PermissionPicture permissionPicture(const FirstLaunchState& state) {
  if (!allowed(state.deviceControl)) {
    // The third field, `aimed`, holds only for notAllowed. At stillNotAllowed the same pane is
    // drawn with the switch off and no aim.
    return PanePicture{state.names.deviceControl, state.names.deviceControlSummary,
                       state.deviceControl == S::notAllowed, false};
  }
  // Input Monitoring is pictured while it is off, and again as the resting picture when nothing is
  // left to ask. With both switches allowed, a pasteboard status of notAllowed moves on to the
  // question, while an allowed or absent one keeps this pane with its switch drawn on and not
  // aimed.
  if (!allowed(state.inputMonitoring) || !state.pasteFromOtherApps || allowed(state.pasteFromOtherApps)) {
    return PanePicture{state.names.inputMonitoring, state.names.inputMonitoringSummary,
                       state.inputMonitoring == S::notAllowed, allowed(state.inputMonitoring)};
  }
  return QuestionPicture{};
}

ui::Node PermissionStage(const FirstLaunchState& state) {
  const PermissionPicture picture = permissionPicture(state);
  // get_if gives null when the variant holds a QuestionPicture, which leads to the taller stage
  // below.
  if (const auto* pane = std::get_if<PanePicture>(&picture)) {
    return Stage(192, 8, ui::Alignment::center(),
                 ui::view(SystemSettingsPicture{pane->pane, pane->summary, pane->aimed, pane->taviluneIsOn}));
  }
  return Stage(214, 8, ui::Alignment::topLeading(), ui::view(PasteboardQuestionPicture{}));
}

// Pasting is promised only with device control, the permission used to send ⌘V. Without it the
// line stops at copying. dimmedLine lowers the first letter of the result, so any new wording must
// begin with a word that can stand in lower case.
std::string PermissionStep::withoutLine(const FirstLaunchState& state) {
  if (allowed(state.deviceControl)) return "You still copy in order, and " + state.next.display() + " pastes.";
  return "You still copy in order.";
}

std::string PermissionStep::headline(const FirstLaunchState& state) {
  // A refused pasteboard takes the headline only once ⌘V works; until then the missing ⌘V is the
  // page's subject.
  if (state.canAnswerCommandV() && state.pasteFromOtherApps == S::stillNotAllowed) {
    return "Tavilune cannot keep your copies";
  }
  return state.canAnswerCommandV() ? "Tavilune can answer ⌘V" : "Let Tavilune answer ⌘V";
}

// Goes from the most pressing state to the least, and each later test relies on the earlier ones
// having failed. "Two are allowed", for example, is reached only when canAnswerCommandV() holds.
std::string PermissionStep::lede(const FirstLaunchState& state) {
  if (!state.canAnswerCommandV()) {
    // The count depends on whether a pasteboard status exists, not on its value: a refused one
    // still makes "three". The explicit std::string is needed because two character pointers
    // cannot be added.
    return std::string("macOS asks you to allow ") + (state.pasteFromOtherApps ? "three" : "two") +
           " things. You can turn them off again at any time, in the same place.";
  }
  if (state.pasteFromOtherApps == S::stillNotAllowed) {
    return "macOS does not let Tavilune read what you copy in other apps. Until it does, ⌘C adds nothing to the "
           "Flow.";
  }
  if (state.pasteFromOtherApps == S::notAllowed) return "Two are allowed. macOS asks about the third by itself.";
  if (state.isReopened) {
    return "Everything it needs is allowed. This window follows System Settings as you change it.";
  }
  return "Everything is allowed.";
}

std::string PermissionStep::statusWord(const FirstLaunchState& state, PermissionKind kind) {
  const std::optional<S> status = state.status(kind);
  if (allowed(status)) return "Allowed";
  // The pasteboard never reads "Next" or "Not allowed yet": it is allowed, refused, or waiting for
  // macOS to ask at a copy.
  if (kind == K::pasteFromOtherApps) {
    return status == S::stillNotAllowed ? "Not allowed" : "macOS asks at your first copy";
  }
  // stillOff implies that the row is live, so it has to come before the live test below, which
  // would otherwise answer "Not allowed yet".
  if (stillOff(state, kind)) return "Still not allowed";
  return state.live() == kind ? "Not allowed yet" : "Next";
}

std::string PermissionStep::how(const FirstLaunchState& state, PermissionKind kind) {
  // The text ends by opening a ** pair, so each branch that uses it must close the pair after the
  // permission's name. The last return spells the path out without the pair and puts the emphasis
  // on the button to choose instead.
  const std::string where = "In System Settings › Privacy & Security › **";
  switch (kind) {
    case K::deviceControl:
      return where + state.names.deviceControl +
             "**, turn on Tavilune. macOS words this switch broadly; Tavilune uses it only to send ⌘V and to fill "
             "fields when you ask it to.";
    case K::inputMonitoring:
      return where + state.names.inputMonitoring +
             "**, turn on Tavilune. If macOS asks to quit and reopen Tavilune, say yes: this window comes back here.";
    case K::pasteFromOtherApps:
      break;
  }
  // A refused pasteboard gets its directions here, because stillOff leaves that kind out and
  // permissionRow therefore still calls how() for it.
  if (state.pasteFromOtherApps == S::stillNotAllowed) {
    return where + state.names.pasteFromOtherApps + "**, set Tavilune to Allow.";
  }
  return "There is nothing to switch on yet. The first time you copy in another app, macOS asks once: choose **Allow "
         "Paste**. Tavilune appears in System Settings › Privacy & Security › " +
         state.names.pasteFromOtherApps + " only after that.";
}

ui::Node PermissionStep::of(const FirstLaunchState& state, SendFirstLaunch send) {
  std::vector<ui::Node> rows;
  int number = 0;
  for (const K kind : state.kinds()) {
    // The line goes in before every row but the first, so three permissions give two lines and
    // none at the edges.
    if (number > 0) rows.push_back(RowLine(42));
    rows.push_back(permissionRow(state, ++number, kind));
  }
  std::vector<ui::Node> body{Headline(headline(state)), Lede(lede(state)),
                             PaperGroup(std::move(rows)).padding({14, 0, 0, 0})};
  // Needs both a reopened guide and a known Screen Recording status. It sits in a group of its
  // own, outside the numbered permissions.
  if (state.isReopened && state.screenRecording) {
    body.push_back(PaperGroup({screenRecordingRow(state, send)}).padding({10, 0, 0, 0}));
  }
  body.push_back(ui::view(Fine{kPrivacyLine}).padding({12, 0, 0, 0}));
  body.push_back((state.isReopened ? reopenedFoot(state, send) : firstRunFoot(state, send)).padding({18, 0, 0, 0}));
  return ui::VStack({PermissionStage(state).padding({0, 10, 0, 10}), StepBody(std::move(body))}, 0);
}

}  // namespace tavilune::paper
