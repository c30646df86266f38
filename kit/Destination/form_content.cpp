// The bar's content for each situation of Destination Mode.
#include <string>

#include "base/overloaded.h"
#include "kit/Destination/fitted_reason.h"
#include "kit/Destination/form_say.h"
#include "kit/Destination/form_words.h"

namespace tavilune::kit {

// Named apart: the helpers meet other files of the folder in one batch.
namespace form_lines {
namespace {

using Run = NotifContent::Run;
using Sign = NotifContent::Sign;
using Key = NotifContent::Key;

ReasonRuns plainRun(std::string text) { return {Run{std::move(text)}}; }

// A content with its reason and the shorter variants the fitting may choose.
struct FormLine {
  NotifContent content;
  // In order of preference. The last one is taken without being measured, so the shortest belongs
  // there. Left empty, the reason is shown as it is.
  std::vector<ReasonRuns> shorter{};
};

// Named with an underscore because `signed` is a keyword. Leaves the key, progress and button for
// the caller to set.
NotifContent signed_(Sign sign, std::string primary, ReasonRuns reason) {
  NotifContent c;
  c.sign = sign;
  c.primary = std::move(primary);
  c.reason = std::move(reason);
  return c;
}

double share(int part, int whole) {
  // The casts avoid integer division, which would turn 1 of 4 into 0 rather than 0.25; a whole of
  // 0 gives 0 instead of a division by zero.
  return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0;
}

// "Undo" once something was filled: only then is there a fill to take back.
std::optional<std::string> undoIfFilled(const FormTally& tally) {
  if (tally.filled > 0) return std::string(FormWords::undo);
  return std::nullopt;
}

FormLine dragging(const FormSay::Dragging& say) {
  // Fields left to the person count in the total: 3 to fill and 2 for you give “5 fields: 3 to
  // fill, 2 for you”, while 1 and 0 give “1 field to fill”.
  const int total = say.toFill + say.forYou;
  if (total == 0) {
    return {signed_(Sign::form, "Drag over the fields", plainRun("No field under the rectangle yet"))};
  }
  std::string primary = total == 1 ? std::string("1 field") : std::to_string(total) + " fields";
  if (say.forYou <= 0) {
    primary += " to fill";
  } else {
    primary += ": " + std::to_string(say.toFill) + " to fill, " + std::to_string(say.forYou) +
               " for you";
  }
  return {signed_(Sign::form, std::move(primary), plainRun("Release to see the plan"))};
}

FormLine plan(const FormSay::Plan& say) {
  FormLine line{signed_(Sign::form, FormWords::plan(say.toFill, say.forYou), {})};
  NotifContent& c = line.content;
  c.progress = 0;
  c.button = std::string(FormWords::fill);
  c.buttonTakesTheYesKey = true;
  constexpr const char* kUntilFill = "Nothing is filled until you press Fill.";
  // One reason is shown, chosen in this order: fields dropped at the ceiling, then copies left
  // over, then the general promise. With a ceiling of 40 the first reads “40 fields at most: the
  // first 40 are picked.” It has no shorter variant, so `form` shows it unmeasured and sets no
  // `reasonIfTooWide`.
  if (say.dropped > 0) {
    const std::string ceiling = std::to_string(say.ceiling);
    c.reason = plainRun(ceiling + " fields at most: the first " + ceiling + " are picked.");
  } else if (say.copiesLeft > 0) {
    // Two copies left give “2 copies stay in the Flow. Nothing is filled until you press Fill.”;
    // the shorter variant keeps the count and drops the rest.
    const std::string copies = say.copiesLeft == 1
                                   ? std::string("1 copy stays in the Flow.")
                                   : std::to_string(say.copiesLeft) + " copies stay in the Flow.";
    c.reason = plainRun(copies + " " + kUntilFill);
    line.shorter = {plainRun(copies)};
  } else {
    c.reason = plainRun("Nothing is filled until you press Fill, and Tavilune never presses Save.");
    line.shorter = {plainRun(kUntilFill)};
  }
  return line;
}

FormLine nothingToFill(const FormSay::NothingToFill& say) {
  return {signed_(Sign::form, "Nothing to fill here",
                  plainRun(say.noText ? "No text waits in the Flow. A file is yours to place."
                                      : "Tavilune fills text fields. These are yours."))};
}

FormLine filling(const FormSay::Filling& say) {
  FormLine line;
  NotifContent& c = line.content;
  c.key = Key::pressed;
  c.kind = say.kind;
  c.primary = "Filling " + std::to_string(say.ordinal) + " of " + std::to_string(say.of);
  c.reason = plainRun("The form has the keyboard. Any key or click stops after this field.");
  line.shorter = {plainRun("Any key or click stops after this field.")};
  // The field under way is not counted as done: ordinal 3 of 8 gives 2/8 = 0.25, and ordinal 1
  // gives 0.
  c.progress = share(say.ordinal - 1, say.of);
  c.button = std::string(FormWords::stop);
  return line;
}

FormLine filled(const FormSay::Filled& say) {
  FormLine line{signed_(Sign::done, FormWords::result(say.tally),
                        plainRun(FormWords::yours(say.yours, say.tally.forYou)))};
  // The same count with an empty value in place of `say.yours`, for a bar too narrow for the full
  // text.
  line.shorter = {plainRun(FormWords::yours({}, say.tally.forYou))};
  line.content.progress = 1;
  line.content.button = undoIfFilled(say.tally);
  return line;
}

// The keycap of a copy that still waits: armed when the next ⌘V pastes it.
void keyFor(NotifContent& c, ItemKind kind, bool armed) {
  // The choice reaches beyond the keycap: an armed key makes `fittedReason` measure against
  // `widthNext` instead of `widthMax`.
  c.key = armed ? Key::armed : Key::hollow;
  c.kind = kind;
}

FormLine missed(const FormSay::Missed& say) {
  FormLine line;
  NotifContent& c = line.content;
  keyFor(c, say.kind, say.armed);
  c.primary = FormWords::result(say.tally);
  const std::string name = FormWords::shortName(say.waits).value_or("A field");
  if (say.armed) {
    // A waiting field “Phone” gives “Phone still waits. Click in it: ⌘V pastes it.”; the shorter
    // variant drops the name and keeps the action.
    c.reason = NotifContent::runs(name + " still waits. Click in it: ⌘V pastes it.");
    line.shorter = {NotifContent::runs("Click in it: ⌘V pastes it.")};
  } else {
    c.reason = plainRun(name + " still waits in the Flow.");
    line.shorter = {plainRun("Its copy still waits in the Flow.")};
  }
  c.progress = share(say.tally.filled, say.tally.toFill());
  c.button = undoIfFilled(say.tally);
  return line;
}

std::string causeSentence(FormStopCause cause) {
  switch (cause) {
    case FormStopCause::FrontChanged: return "Another window came in front.";
    case FormStopCause::WindowMoved: return "The window moved.";
    case FormStopCause::FieldGone: return "A field left the window.";
    case FormStopCause::Permission: return "Tavilune lost a permission.";
    case FormStopCause::FlowChanged: return "The Flow changed.";
    // No sentence for a stop by the person: `stopped` words that case itself and does not call
    // this function for it.
    case FormStopCause::Person: break;
  }
  return {};
}

FormLine stopped(const FormSay::Stopped& say) {
  FormLine line;
  NotifContent& c = line.content;
  // With a copy at hand the line starts with its keycap; without one it takes the form sign in its
  // place.
  if (say.kind) {
    keyFor(c, *say.kind, say.armed);
  } else {
    c.sign = Sign::form;
  }
  const FormTally& t = say.tally;
  // Fields not reached count here, yet not in the numerator of the progress below, which is
  // `filled` alone. With 3 filled, 1 not reached and 4 waiting, the line reads “Stopped after 4 of
  // 8”.
  const int tried = t.filled + t.notReached;
  c.primary = tried == 0 ? std::string("Stopped before the first field")
                         : "Stopped after " + std::to_string(tried) + " of " +
                               std::to_string(tried + t.waiting);
  const std::string tail =
      say.armed ? "⌘V goes on where you click." : "The rest still waits in the Flow.";
  std::string reason;
  std::string shorter;
  if (say.cause == FormStopCause::Person) {
    if (say.armed) {
      const std::string name = FormWords::shortName(say.next).value_or("The next field");
      reason = name + " is next. Click in it: ⌘V pastes it.";
      shorter = "Click in the next field: ⌘V pastes it.";
    } else {
      reason = shorter = tail;
    }
  } else {
    const std::string cause = causeSentence(say.cause);
    // Once a permission or the Flow is lost, ⌘V does not go on either.
    const bool nothingMore =
        say.cause == FormStopCause::Permission || say.cause == FormStopCause::FlowChanged;
    // `WindowMoved` with an armed key gives “The window moved. ⌘V goes on where you click.”;
    // `Permission` gives “Tavilune lost a permission. Nothing more was pasted.” The shorter
    // variant keeps the cause alone.
    reason = cause + " " + (nothingMore ? std::string("Nothing more was pasted.") : tail);
    shorter = cause;
  }
  c.reason = NotifContent::runs(reason);
  line.shorter = {NotifContent::runs(shorter)};
  c.progress = share(t.filled, t.toFill());
  c.button = undoIfFilled(t);
  return line;
}

FormLine undone(const FormSay::Undone& say) {
  const std::string copies = say.copies == 1
                                 ? std::string("1 copy waits again.")
                                 : std::to_string(say.copies) + " copies wait again.";
  // Taken when no field failed. Otherwise the failures replace the restored count, since they ask
  // the person to act: 2 not restored and 1 copy give “2 fields could not be put back: check them.
  // 1 copy waits again.”
  if (say.notRestored == 0) {
    const std::string fields = say.restored == 1 ? std::string("1 field is")
                                                 : std::to_string(say.restored) + " fields are";
    FormLine line{signed_(Sign::form, "Fill undone", plainRun(fields + " as before. " + copies))};
    line.shorter = {plainRun(copies)};
    return line;
  }
  const bool one = say.notRestored == 1;
  const std::string fields =
      (one ? std::string("1 field") : std::to_string(say.notRestored) + " fields") +
      " could not be put back";
  FormLine line{signed_(Sign::form, "Fill undone",
                        plainRun(fields + ": check " + (one ? "it" : "them") + ". " + copies))};
  line.shorter = {plainRun(fields + ".")};
  return line;
}

FormLine lineOf(const FormSay& say) {
  // There is no catch-all handler, so a situation added to the variant fails to compile until it
  // gets a line here. The handlers written in place name `FormLine` themselves because a visit
  // needs one return type.
  return std::visit(
      base::overloaded{
          [](const FormSay::Dragging& s) { return dragging(s); },
          [](const FormSay::Plan& s) { return plan(s); },
          [](const FormSay::NothingToFill& s) { return nothingToFill(s); },
          [](const FormSay::Filling& s) { return filling(s); },
          [](const FormSay::Filled& s) { return filled(s); },
          [](const FormSay::Missed& s) { return missed(s); },
          [](const FormSay::Stopped& s) { return stopped(s); },
          [](const FormSay::Undone& s) { return undone(s); },
          [](const FormSay::Reading&) {
            return FormLine{signed_(Sign::form, "Tavilune is reading this window",
                                    plainRun("Only its fields, and only while this sign shows."))};
          },
          [](const FormSay::Pick&) {
            // “esc” is a run of its own with its flag set, so the spaces around it belong to the
            // neighbouring runs.
            FormLine line{signed_(Sign::form, "Drag over the fields",
                                  {Run{"Or click them one by one. "}, Run{"esc", true},
                                   Run{" cancels."}})};
            line.content.button = std::string(FormWords::pickEveryField);
            return line;
          },
          [](const FormSay::CannotSee&) {
            return FormLine{signed_(Sign::form, "Tavilune cannot see into this window",
                                    NotifContent::runs(
                                        "Click in each field: ⌘V pastes the next copy."))};
          },
      },
      say.value);
}

}  // namespace
}  // namespace form_lines

NotifContent NotifContent::form(const FormSay& say, const PileMetrics& metrics,
                                const ui::TextMeasurer& measurer) {
  form_lines::FormLine line = form_lines::lineOf(say);
  NotifContent& c = line.content;
  // Nothing to choose from, so nothing is measured; the early return also guarantees that `back()`
  // below has an element.
  if (line.shorter.empty()) return c;
  // `fittedReason` gets a copy of the content with its key, button and primary text already set,
  // so a change to any of those has to come before this call.
  c.reason = fittedReason(c, line.shorter, metrics, measurer);
  // The Yes key's line keeps its shortest reason at hand for a bar made narrower.
  if (c.buttonTakesTheYesKey) c.reasonIfTooWide = line.shorter.back();
  return c;
}

}  // namespace tavilune::kit
