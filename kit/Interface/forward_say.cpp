/*
 * Turns the state of a fill into the words and bar content a person sees, keeping no state of its
 * own. `content` visits the situation and hands it to one builder for each alternative:
 * `choosing`, `filling`, `filled` or `stopped`. The builders draw on the same sentences and stop
 * table as the public text functions, so a text asked for alone matches what the bar shows.
 * Choosing and stopping give their reason in three lengths, the longest first, while filling and
 * filled give one. Fixed wording sits in views of string literals and is copied into owned strings
 * on the way out.
 */
#include "kit/Interface/forward_say.h"

#include <array>

#include "base/overloaded.h"

namespace tavilune::kit {
namespace {

using How = ForwardChooser::How;

// Only exactly 1 takes the singular, so an empty chooser reads "0 items".
std::string counted(int64_t n, std::string_view one, std::string_view many) {
  return n == 1 ? "1 " + std::string(one) : std::to_string(n) + " " + std::string(many);
}

// True for any direction but across when the target is fields, since Tab can only follow the
// form's own order. A record is exempt because it is filled by Tab whatever its direction.
// `choosing` asks `how()` for its sign and button instead, and the two answers have to agree, or
// the title would ask for a spreadsheet beside a Fill button.
bool needsASheet(const ForwardChooser& chooser) {
  return !chooser.record && chooser.target == ForwardTarget::fields &&
         chooser.direction != FillDirection::across;
}

// The views must point at string literals: a view of a temporary string would dangle once
// `sentences` returns.
struct Sentences {
  std::string_view sentence;
  std::string_view shorter;
  std::string_view shortest;
};

// The order of the tests matters. A record comes first, so one aimed at a sheet still gets the Tab
// sentence and not the paste one.
Sentences sentences(const ForwardChooser& chooser) {
  if (chooser.record) {
    return {"Tab between its fields, from the field the cursor is in. Never Return, never Save.",
            "Tab between its fields. Never Return, never Save.", "Tab between its fields."};
  }
  if (needsASheet(chooser)) {
    return {"Elsewhere Tavilune only presses Tab, which follows the form's own order. Choose "
            "Across.",
            "Elsewhere Tavilune only presses Tab. Choose Across.", "Choose Across."};
  }
  // Only across gets this far with fields as the target, because `needsASheet` has taken the other
  // directions.
  if (chooser.target == ForwardTarget::fields) {
    return {"Tab between them, from the field the cursor is in. Never Return.",
            "Tab between them. Never Return.", "Tab between them."};
  }
  // Grid leaves the switch for the return below it, which gives the function a result on every
  // path. Having no default lets a compiler warn when a direction is added.
  switch (chooser.direction) {
    case FillDirection::across:
      return {"In a sheet it is one paste: a tab between cells.",
              "One paste in a sheet: a tab between cells.", "One paste in a sheet."};
    case FillDirection::down:
      return {"In a sheet it is one paste: a new line per cell.",
              "One paste in a sheet: a new line per cell.", "One paste in a sheet."};
    case FillDirection::grid:
      break;
  }
  return {"In a sheet it is one paste: a tab between cells, a new line per row.",
          "One paste in a sheet: tabs, and a new line per row.", "One paste in a sheet."};
}

// `words` lacks the click sentence that some stops add, `cause` stands alone as the shortest form,
// and `hint` is what `shortWords` puts after the cause.
struct StopTexts {
  std::string_view words;
  std::string_view cause;
  std::string_view hint;
};

// Starts with a space because `words` appends it directly to a finished sentence. `clickHint` has
// none, as `shortWords` puts one in.
constexpr std::string_view clickOn = " Click in the next field: ⌘V goes on from there.";
constexpr std::string_view clickHint = "Click a field, then ⌘V.";

// In the order of the stops; the stops that ask for a click share the
// sentence's second half, `clickOn`.
constexpr std::array<StopTexts, 14> stopTexts = {{
    {"You took the keyboard back. ⌘V goes on from where you are.",
     "You took the keyboard back.", "⌘V goes on."},
    {"Another app came in front.", "Another app came up.", clickHint},
    {"A dialog took the keyboard.", "A dialog came up.", clickHint},
    {"The cursor is not in a text field.", "Not a text field.", clickHint},
    {"The next field is a password field: it is yours.", "A password field is yours.",
     "⌘V after it."},
    {"Tab did not move the cursor.", "Tab did not move on.", clickHint},
    {"A modifier key was held down.", "A key was held down.", clickHint},
    {"Tavilune could not press Tab.", "Tab was not sent.", clickHint},
    {"Tavilune lost Accessibility access. The rest still waits in the Flow.",
     "Accessibility is off.", "The rest still waits."},
    {"Flow was turned off. The rest still waits in the Flow.", "Flow was turned off.",
     "The rest still waits."},
    {"Your last copy was still being read. ⌘V goes on from here.", "A copy was being read.",
     "Press ⌘V again."},
    {"The clipboard changed meanwhile. ⌘V goes on from here.", "The clipboard changed.",
     "Press ⌘V again."},
    {"A paste could not be sent. ⌘V goes on from here.", "A paste was not sent.",
     "Press ⌘V again."},
    {"The Flow changed meanwhile. ⌘V goes on from here.", "The Flow changed.",
     "Press ⌘V again."},
}};

// The stop's numeric value is the index and is not checked, so the enum must count from 0 in the
// table's order. A new stop needs its row at the same place and a larger array size.
const StopTexts& texts(ForwardStop stop) {
  return stopTexts[static_cast<std::size_t>(stop)];
}

// The stops whose sentence goes on with "Click in the next field".
bool asksForAClick(ForwardStop stop) {
  // `secureField` belongs here although its hint is not `clickHint`, so the set cannot be read off
  // the table. A stop not listed gets no click sentence.
  switch (stop) {
    case ForwardStop::frontChanged:
    case ForwardStop::windowChanged:
    case ForwardStop::notAField:
    case ForwardStop::secureField:
    case ForwardStop::tabDidNotMove:
    case ForwardStop::keyHeld:
    case ForwardStop::tabNotSent:
      return true;
    default:
      return false;
  }
}

// Makes one run with the flag off, for texts that name no chord. Texts that may hold ⌘V go through
// `NotifContent::runs`, which gives the chord a run of its own.
std::vector<NotifContent::Run> plainRuns(std::string text) {
  return {NotifContent::Run{std::move(text), false}};
}

NotifContent choosing(const ForwardChooser& chooser) {
  NotifContent content;
  // With no cells the forward sign and the sentence stay, but there is no button and the yes key
  // is not claimed.
  const bool canFill = chooser.how() != How::needsASheet && chooser.count() > 0;
  content.sign =
      chooser.how() == How::needsASheet ? NotifContent::Sign::notKept : NotifContent::Sign::forward;
  content.primary = ForwardSay::title(chooser);
  const Sentences said = sentences(chooser);
  content.reason = NotifContent::runs(said.sentence);
  content.reasonIfTooWide = NotifContent::runs(said.shorter);
  content.reasonIfStillTooWide = NotifContent::runs(said.shortest);
  if (canFill) content.button = std::string(ForwardSay::fill);
  content.buttonTakesTheYesKey = canFill;
  return content;
}

NotifContent filling(const ForwardSay::Filling& f) {
  NotifContent content;
  content.key = NotifContent::Key::pressed;
  content.primary = "Filling forward";
  content.reason = plainRuns("Any key or click stops before the next paste.");
  content.count = NotifContent::Count{std::to_string(f.ordinal), " of " + std::to_string(f.of)};
  // Counts the pastes before this one: copy 3 of 4 gives (3 - 1) / 4 = 0.5, and the first gives 0.
  // The casts prevent integer division, and the test on `of` keeps a zero out of the divisor.
  content.progress =
      f.of >= 1 ? static_cast<double>(f.ordinal - 1) / static_cast<double>(f.of) : 0.0;
  content.button = std::string(ForwardSay::stop);
  content.buttonKey = "esc";
  return content;
}

// A row fill returns early, so its text leaves out `how`, `waiting` and `passedOver`.
std::string filledReason(const ForwardSay::Filled& f) {
  if (f.row) {
    return "Row " + std::to_string(f.row->row) + " of " + std::to_string(f.row->of) +
           " is in. Saving the form is yours: Tavilune never presses Save.";
  }
  std::string reason =
      f.how == How::onePaste ? "In one paste." : "Tab was pressed between them. Never Return.";
  // Copies left aside as not text are named before text copies that wait.
  if (f.passedOver == 1) {
    reason += " 1 file or picture still waits.";
  } else if (f.passedOver >= 2) {
    reason += " " + std::to_string(f.passedOver) + " files or pictures still wait.";
  } else if (f.waiting == 1) {
    // Reached only when nothing was passed over, so at most one remainder is named: 5 waiting with
    // 2 passed over mentions just the 2 files or pictures.
    reason += " 1 copy still waits.";
  } else if (f.waiting >= 2) {
    reason += " " + std::to_string(f.waiting) + " copies still wait.";
  }
  return reason;
}

NotifContent filled(const ForwardSay::Filled& f) {
  NotifContent content;
  content.sign = NotifContent::Sign::done;
  content.primary = std::to_string(f.count) + " filled forward";
  content.reason = plainRuns(filledReason(f));
  content.progress = 1.0;
  return content;
}

NotifContent stopped(const ForwardSay::Stopped& s) {
  NotifContent content;
  // Zero has its own sentence, which avoids "after 0 of 5".
  content.primary = s.done == 0 ? "The fill stopped before the first paste"
                                : "The fill stopped after " + std::to_string(s.done) + " of " +
                                      std::to_string(s.of);
  content.reason = NotifContent::runs(ForwardSay::words(s.cause));
  content.reasonIfTooWide = NotifContent::runs(ForwardSay::shortWords(s.cause));
  content.reasonIfStillTooWide = NotifContent::runs(ForwardSay::cause(s.cause));
  // The next copy is shown only if it can be placed in a total, which also keeps zero out of the
  // division below.
  if (s.next && s.total >= 1) {
    content.key = NotifContent::Key::armed;
    content.kind = s.next->kind;
    content.itemID = s.next->id;
    content.count =
        NotifContent::Count{std::to_string(s.position), " of " + std::to_string(s.total)};
    // Position 4 of 9 gives 3 / 9, a third. This place is separate from the `done` of `of` in the
    // title.
    content.progress = static_cast<double>(s.position - 1) / static_cast<double>(s.total);
  } else {
    content.sign = NotifContent::Sign::notKept;
  }
  return content;
}

}  // namespace

NotifNotice ForwardSay::needsAccessibility() {
  return {"Fill Forward needs Accessibility",
          "Without it Tavilune can send no paste and no Tab. Allow it in System Settings.",
          std::nullopt};
}

NotifNotice ForwardSay::nothingToFill() {
  return {"Nothing to fill forward", "Only files and pictures wait. ⌘V pastes them one by one.",
          std::nullopt};
}

std::string ForwardSay::title(const ForwardChooser& chooser) {
  const int64_t n = chooser.count();
  if (chooser.record) {
    return "Fill forward: row " + std::to_string(chooser.record->row) + " of " +
           std::to_string(chooser.record->of) + ", " + counted(n, "field", "fields");
  }
  // The `kit::` is needed: inside this class a plain `title` finds the member, which takes a
  // chooser and not a direction.
  if (needsASheet(chooser)) return std::string(kit::title(chooser.direction)) + " needs a spreadsheet";
  const std::string items = "Fill forward: " + counted(n, "item", "items") + ", ";
  switch (chooser.direction) {
    case FillDirection::across:
      return items + "across";
    case FillDirection::down:
      return items + "down";
    case FillDirection::grid:
      break;
  }
  // Uses the chooser's column count, which can be below the number asked for: 3 items at 4 per row
  // read "3 per row".
  return items + std::to_string(chooser.columns()) + " per row";
}

std::string ForwardSay::sentence(const ForwardChooser& chooser) {
  return std::string(sentences(chooser).sentence);
}

std::vector<std::string> ForwardSay::shorter(const ForwardChooser& chooser) {
  const Sentences said = sentences(chooser);
  return {std::string(said.shorter), std::string(said.shortest)};
}

std::string ForwardSay::words(ForwardStop stop) {
  std::string said(texts(stop).words);
  if (asksForAClick(stop)) said += clickOn;
  return said;
}

std::string ForwardSay::cause(ForwardStop stop) {
  return std::string(texts(stop).cause);
}

// Begins with the exact text of `cause`, so the shortest form is a cut of this one: "A password
// field is yours." and then "⌘V after it."
std::string ForwardSay::shortWords(ForwardStop stop) {
  return cause(stop) + " " + std::string(texts(stop).hint);
}

// Each alternative needs its lambda, or the visit does not compile. Equality of two `ForwardSay`
// values compares this result, so data that no text shows, such as `waiting` in a row fill, does
// not tell them apart.
NotifContent ForwardSay::content() const {
  return std::visit(base::overloaded{
                        [](const Choosing& c) { return choosing(c.chooser); },
                        [](const Filling& f) { return filling(f); },
                        [](const Filled& f) { return filled(f); },
                        [](const Stopped& s) { return stopped(s); },
                    },
                    situation);
}

}  // namespace tavilune::kit
