// Destination Mode's steps: how another application's form answers, its
// window, the More menu, the person's pointer over the screen (through the
// simulated pointer to whatever window lies under it), the bar's button,
// the marks drawn on the fields and the screen reader.
#include "app/Scenario/destination_runner.h"

#include <algorithm>
#include <cmath>

#include "app/Scenario/scenario_tokens.h"
#include "base/overloaded.h"
#include "ui/visible_text.h"

namespace tavilune::app::scenario {
namespace runner_destination {

using platform::sim::TextApps;
// One sixtieth of a second in nanoseconds, rounded up.
constexpr platform::Nanoseconds frame{16'666'667};
// Long enough for the marks' window to see the pointer rest.
constexpr platform::Nanoseconds resting = std::chrono::milliseconds(300);
// With one frame before each move, a drag takes 12 × 16,666,667 ns, about 200 ms of simulated
// time.
constexpr int dragMoves = 12;
// How far round the fields a drag from field to field starts and ends.
constexpr double roundFields = 4;

// The field's box in the front-most window that shows it, y down.
std::optional<ui::Rect> fieldBox(const std::vector<TextApps::Shown>& shown, const std::optional<std::string>& app,
                                 const std::string& field) {
  // The windows are listed from back to front, so the search runs from the end and the first match
  // is the front-most. Without an application, a field of the same name in a window further back
  // is never reached.
  for (auto window = shown.rbegin(); window != shown.rend(); ++window) {
    if (app && window->app != *app) continue;
    for (const TextApps::Shown::Box& box : window->boxes) {
      if (box.isField && box.field == field) return ui::Rect{box.frame.x, box.frame.y, box.frame.width, box.frame.height};
    }
  }
  return std::nullopt;
}

// The field the mark lies on, its name in quotes; else its frame.
std::string markPlace(const std::vector<TextApps::Shown>& shown, const ScenarioApplication::MarkFacts& mark) {
  // The mark's centre decides, not an overlap, so a mark that reaches slightly over a neighbouring
  // field is still counted to one field. Marks and boxes are compared directly because both
  // measure y down.
  for (auto window = shown.rbegin(); window != shown.rend(); ++window) {
    for (const TextApps::Shown::Box& box : window->boxes) {
      const ui::Rect frame{box.frame.x, box.frame.y, box.frame.width, box.frame.height};
      if (box.isField && frame.contains({mark.frame.midX(), mark.frame.midY()})) return quoted(box.field);
    }
  }
  // No shown field lies under the centre: the mark is named by its top-left corner, rounded to
  // whole points.
  return "at " + std::to_string(std::lround(mark.frame.x)) + ", " + std::to_string(std::lround(mark.frame.y));
}

// Parts the mark lacks are left out together with their comma, so a line may be as short as place,
// state and spoken text. The tests search for this exact order and punctuation, as in: "Name"
// planned, cap Text, writes "Ada Lovelace".
std::string markLine(const std::vector<TextApps::Shown>& shown, const ScenarioApplication::MarkFacts& mark) {
  std::string line = markPlace(shown, mark) + " " + mark.state;
  if (mark.legend) line += ", cap " + *mark.legend;
  if (mark.tag) line += ", tag " + quoted(*mark.tag);
  if (mark.writing) line += ", writes " + quoted(*mark.writing);
  return line + ", spoken " + quoted(mark.spoken);
}

}  // namespace runner_destination

DestinationRunner::DestinationRunner(const RunnerNeeds& needs, PointerRunner& pointer)
    : StepRunnerBase(needs), pointer_(pointer) {}

// Scenarios and form boxes measure y down from the top of the first display, while the pointer
// measures it upwards. The result is therefore flipped: with a display whose top is at 1080, y 160
// becomes 920. Without a display the top counts as 0 and y is merely negated.
std::variant<platform::Point, Mismatch> DestinationRunner::spotOnScreen(
    const Spot& spot, const std::optional<std::string>& app) {
  const auto screens = desktop_.screens().activeDisplays();
  const double top = screens && !screens->empty() ? screens->front().frame.maxY() : 0;
  // A spot given in numbers returns before the application is looked up, so an unknown application
  // does not make it fail.
  if (!spot.field) return platform::Point{static_cast<double>(spot.x), top - static_cast<double>(spot.y)};
  if (app && !desktop_.textApps().app(*app)) return Mismatch{"an application named " + quoted(*app), "none"};
  const auto box = runner_destination::fieldBox(desktop_.textApps().shownWindows(), app, *spot.field);
  if (!box) return Mismatch{"a field " + quoted(*spot.field) + (app ? " in " + *app : ""), "none shown"};
  return platform::Point{box->midX(), top - box->midY()};
}

// Pointing, clicking and dragging share this path. Pointing ends early after a rest; a click is a
// press and release at one place; a drag adds moves between the two. The application is settled
// after each pointer event so that it has dealt with one before the next arrives.
Outcome DestinationRunner::pointerOnScreen(const PointerOnScreen& s) {
  using Does = PointerOnScreen::Does;
  auto at = spotOnScreen(s.at, s.app);
  if (auto* missing = std::get_if<Mismatch>(&at)) return *missing;
  platform::Point from = std::get<platform::Point>(at);
  platform::sim::Pointer& pointer = desktop_.pointer();
  if (s.does == Does::point) {
    pointer.moveTo(from);
    settle();
    // The first settle lets the move be handled, then time passes, and the second settle lets
    // whatever the rest set off take effect before the step ends.
    pass(runner_destination::resting);
    settle();
    return std::nullopt;
  }
  platform::Point to = from;
  if (s.does == Does::drag) {
    auto end = spotOnScreen(s.to, s.app);
    // Both ends are resolved before the pointer is touched, so a drag to a missing field fails
    // without leaving the button held down.
    if (auto* missing = std::get_if<Mismatch>(&end)) return *missing;
    to = std::get<platform::Point>(end);
  }
  if (s.does == Does::drag && s.at.field && s.to.field) {
    // From field to field the rectangle takes in both whole, from the first one's corner.
    const auto shown = desktop_.textApps().shownWindows();
    // Both boxes are present: spotOnScreen has just found the same fields with the same
    // application, and no simulated time has passed since.
    const auto first = runner_destination::fieldBox(shown, s.app, *s.at.field);
    const auto second = runner_destination::fieldBox(shown, s.app, *s.to.field);
    // A negative inset grows the rectangle. Fields that together span 100 to 300 across and 150 to
    // 250 down give 96 to 304 and 146 to 254.
    const ui::Rect both = first->unionWith(*second).inset(-runner_destination::roundFields, -runner_destination::roundFields);
    const auto screens = desktop_.screens().activeDisplays();
    const double top = screens && !screens->empty() ? screens->front().frame.maxY() : 0;
    // The drag starts at the outer corner on the first field's side and ends at the opposite one.
    // Fields in one column have equal middles across, which counts as rightwards, so a drag down
    // the column runs from top left to bottom right, and a drag up it from bottom left to top
    // right.
    const bool down = first->midY() <= second->midY(), right = first->midX() <= second->midX();
    // Here the boxes' y is still measured down, so minY is the upper edge; subtracting from top
    // turns it into the pointer's upward y.
    from = {right ? both.minX() : both.maxX(), top - (down ? both.minY() : both.maxY())};
    to = {right ? both.maxX() : both.minX(), top - (down ? both.maxY() : both.minY())};
  }
  // The pointer arrives and is settled before the press, so the window under it has seen it there
  // first.
  pointer.moveTo(from);
  settle();
  pointer.down(from);
  settle();
  // A drag travels evenly, one move a frame.
  for (int i = 1; s.does == Does::drag && i <= runner_destination::dragMoves; ++i) {
    pass(runner_destination::frame);
    // The part runs from 1/12 to exactly 1, so the last move lands on the end point before the
    // release. From x 300 to 720 each move adds 35: 335, 370 and so on up to 720.
    const double part = static_cast<double>(i) / runner_destination::dragMoves;
    pointer.drag({from.x + (to.x - from.x) * part, from.y + (to.y - from.y) * part});
    settle();
  }
  pointer.up(to);
  settle();
  return std::nullopt;
}

// Pairs the field with a mark by place: the first mark whose centre lies in the field's box
// decides the outcome, and later ones are not consulted. A field that is not shown is reported
// before Tavilune not running, since the box is needed for anything further.
Outcome DestinationRunner::checkMark(const ExpectMark& s) {
  using namespace runner_destination;
  const auto shown = desktop_.textApps().shownWindows();
  // The expectation names no application, so the front-most window showing a field of this name is
  // the one meant.
  const auto box = fieldBox(shown, std::nullopt, s.field);
  const std::string expected = s.what == ExpectMark::What::is ? "the mark on " + quoted(s.field) + " " + quoted(s.text)
                                                              : "the mark on " + quoted(s.field) + " saying " +
                                                                    quoted(s.text);
  if (!box) return Mismatch{expected, "no field " + quoted(s.field) + " shown"};
  const auto marks = application_.marks();
  if (!marks) return Mismatch{expected, "Tavilune not running"};
  for (const ScenarioApplication::MarkFacts& mark : *marks) {
    if (!box->contains({mark.frame.midX(), mark.frame.midY()})) continue;
    if (s.what == ExpectMark::What::says) {
      // The whole spoken text must be equal; a part of it does not match.
      if (mark.spoken == s.text) return std::nullopt;
      return Mismatch{expected, "it says " + quoted(mark.spoken)};
    }
    // A mark without a tag is named by its state.
    const std::string is = mark.tag.value_or(mark.state);
    if (is == s.text) return std::nullopt;
    // A tag hides the state: a mark tagged "for you" can't be matched by its state, and the
    // mismatch says whether a tag or a state was compared.
    return Mismatch{expected, mark.tag ? "the tag " + quoted(*mark.tag) : "no tag, " + mark.state};
  }
  std::string found;
  // No mark lies on the field, so the places of all marks are listed to show where they went, such
  // as: marks on "Name", "Email", "Password".
  for (const ScenarioApplication::MarkFacts& mark : *marks) found += (found.empty() ? "" : ", ") + markPlace(shown, mark);
  return Mismatch{expected, found.empty() ? "no marks" : "marks on " + found};
}

Outcome DestinationRunner::checkNoBarLine() {
  const auto bar = application_.bar();
  // An application that isn't running fails the check, so a missing line can't be confused with a
  // missing Tavilune.
  if (!bar) return Mismatch{"no bar line", "Tavilune not running"};
  if (bar->line) return Mismatch{"no bar line", "the line " + quoted(*bar->line)};
  return std::nullopt;
}

// Two layers of optional are at work. An empty outer value means the step belongs to another
// family and the caller may try elsewhere; Outcome{} is a filled outer value with no mismatch
// inside, meaning done. Returning std::nullopt from a handled step would therefore report it as
// not ours.
std::optional<Outcome> DestinationRunner::step(const Action& action) {
  using namespace runner_destination;
  TextApps& apps = desktop_.textApps();
  const auto noApp = [](const std::string& app) { return Mismatch{"an application named " + quoted(app), "none"}; };
  // For an application that runs but has no form's window to act on, as opposed to noApp.
  const auto noForm = [](const std::string& app) {
    return Mismatch{"an application " + quoted(app) + " with a form's window", "none"};
  };
  return std::visit(
      base::overloaded{
          [&](const FormBehaviour& s) -> std::optional<Outcome> {
            using What = FormBehaviour::What;
            const auto app = apps.app(s.app);
            if (!app) return noApp(s.app);
            const auto noField = Mismatch{"a field " + quoted(s.field) + " in " + s.app, "none"};
            switch (s.what) {
              case What::publishWhenAsked:
              case What::publishEnhanced: {
                // The two behaviours differ in this switch alone: off when the plain way of asking
                // should work, missing when only the enhanced way is left. The journal then reads
                // asked=manual or asked=enhanced.
                const auto missing = What::publishEnhanced == s.what ? TextApps::Switch::missing : TextApps::Switch::off;
                if (!apps.publishOnlyWhenAsked(s.app, missing, TextApps::Switch::off)) return noForm(s.app);
                return Outcome{};
              }
              case What::slow: {
                const auto element = apps.fieldElement(s.app, s.field);
                if (!element) return noField;
                // The delay is tied to this one element, so the form's other fields keep their
                // speed.
                desktop_.accessibility().setElementDelay(
                    *element, std::chrono::duration_cast<platform::Nanoseconds>(s.delay));
                return Outcome{};
              }
              case What::slowApp:
                // The delay goes by process id and so covers the whole application, with no field
                // needed.
                desktop_.accessibility().setDelay(app->pid,
                                                  std::chrono::duration_cast<platform::Nanoseconds>(s.delay));
                return Outcome{};
              case What::readsTimeOut:
                // No step here lifts the hang again, so it lasts for the rest of the scenario.
                desktop_.accessibility().hang(app->pid, true);
                return Outcome{};
              case What::failSubrole:
                // changeField edits the simulated element in place and returns false when there is
                // no such field.
                if (!apps.changeField(s.app, s.field, [](platform::sim::FormElement& e) { e.subroleFails = true; })) {
                  return noField;
                }
                return Outcome{};
              case What::stripNewline:
                if (!apps.changeField(s.app, s.field, [](platform::sim::FormElement& e) {
                      // Has to be set before the paste it should shape.
                      e.pasteFilter.kind = platform::sim::FormElement::PasteFilter::Kind::stripTrailingNewline;
                    })) {
                  return noField;
                }
                return Outcome{};
            }
            // Each case above returns, so only a value without a case gets here, and it counts as
            // done.
            return Outcome{};
          },
          [&](const MoveFormWindow& s) -> std::optional<Outcome> {
            if (!apps.app(s.app)) return noApp(s.app);
            const auto shown = apps.shownWindows();
            const auto front = std::find_if(shown.rbegin(), shown.rend(),
                                            [&](const TextApps::Shown& w) { return w.app == s.app; });
            if (front == shown.rend()) return noForm(s.app);
            platform::AXPoint to{static_cast<double>(s.x), static_cast<double>(s.y)};
            // With "by" the numbers are an offset from where the window's top-left corner is now:
            // 40, -10 from 200, 150 gives 240, 140, which is right and up.
            if (s.by) to = {front->frame.x + to.x, front->frame.y + to.y};
            if (!apps.moveWindow(s.app, 0, to)) return noForm(s.app);
            return Outcome{};
          },
          [&](const CloseFormWindow& s) -> std::optional<Outcome> {
            if (!apps.app(s.app)) return noApp(s.app);
            if (!apps.closeWindow(s.app, 0)) return noForm(s.app);
            return Outcome{};
          },
          [&](const ChooseInMore& s) -> std::optional<Outcome> {
            // There are three results: no value when there is no menu, chosen when the row was
            // found, and otherwise the rows on offer, which go into the mismatch.
            const auto choice = application_.chooseInMore(s.row);
            if (!choice) return Mismatch{"Tavilune's More menu", "none"};
            if (choice->chosen) return Outcome{};
            std::string rows;
            for (const std::string& row : choice->rows) rows += (rows.empty() ? "" : ", ") + quoted(row);
            return Mismatch{"a row " + quoted(s.row) + " in the More menu", rows.empty() ? "no rows" : rows};
          },
          [&](const PointerOnScreen& s) -> std::optional<Outcome> { return pointerOnScreen(s); },
          [&](const ClickOnBar& s) -> std::optional<Outcome> {
            const std::string expected = "a button " + quoted(s.button) + " on the bar";
            // The bar is checked from the outside in, running, shown, with a button, with this
            // label, so the mismatch names the first thing that is lacking. Only then is the press
            // handed to the pointer steps, which don't receive the label.
            const auto bar = application_.bar();
            if (!bar) return Mismatch{expected, "Tavilune not running"};
            if (!bar->shown) return Mismatch{expected, "no bar shown"};
            if (!bar->button) return Mismatch{expected, "the bar shows none"};
            if (*bar->button != s.button) return Mismatch{expected, "the button " + quoted(*bar->button)};
            return pointer_.step(Action(ClickBarButton{}));
          },
          [&](const ShowMarks&) -> std::optional<Outcome> {
            const auto marks = application_.marks();
            if (!marks) return notRunning();
            const auto shown = apps.shownWindows();
            out_ << "marks:\n";
            for (const ScenarioApplication::MarkFacts& mark : *marks) {
              out_ << "  " << ui::visibleText(markLine(shown, mark)) << "\n";
            }
            return Outcome{};
          },
          [&](const SwitchVoiceOver& s) -> std::optional<Outcome> {
            // The current appearance is read, changed and set as a whole, so its other settings
            // survive the switch.
            platform::Appearance appearance = desktop_.appearance().current();
            appearance.voiceOver = s.on;
            desktop_.appearance().set(appearance);
            return Outcome{};
          },
          [&](const ExpectMark& s) -> std::optional<Outcome> { return checkMark(s); },
          [&](const ExpectNoBarLine&) -> std::optional<Outcome> { return checkNoBarLine(); },
          [](const auto&) -> std::optional<Outcome> { return std::nullopt; },
      },
      action);
}

}  // namespace tavilune::app::scenario
