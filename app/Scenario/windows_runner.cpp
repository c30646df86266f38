// The steps on Tavilune's own windows (opening the health check or the
// settings, clicking a control by its label, keys pressed in a window,
// closing a window, reading its frame and content, drawing it)
// and the conditions the health check reads (a hot key held elsewhere, the
// key tap switched off, secure input).
#include "app/Scenario/windows_runner.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "app/Scenario/picture_file.h"
#include "app/Scenario/scenario_tokens.h"
#include "app/Shortcuts/stored_chord.h"
#include "base/overloaded.h"
#include "paper/Model/first_launch_state.h"
#include "platform/pointer_events.h"
#include "platform/text_field.h"
#include "ui/accessibility.h"

namespace tavilune::app::scenario {
namespace {

// The first element so labelled that acts (or, with `role`, of that role).
const ui::AccessibilityElement* labelled(const std::vector<ui::AccessibilityElement>& elements,
                                         const std::string& label, const char* role = nullptr) {
  // The search goes depth first, testing an element before its children, so a labelled container
  // that acts wins over a control of the same label inside it. The pointer it returns points into
  // the vector passed in: the caller must keep that tree alive for as long as it uses the element,
  // as click and scroll do with their local `elements`.
  for (const auto& e : elements) {
    // Without a role, an element with no actions is passed over though its label fits, so a plain
    // caption does not stand in for the button beside it. With a role, the actions are not looked
    // at.
    if (e.label == label && (role ? e.role == role : !e.actions.empty())) return &e;
    if (const auto* inside = labelled(e.children, label, role)) return inside;
  }
  return nullptr;
}

// Appends to `out` without clearing it, which lets click gather the texts of several windows into
// one list. An element gives its label, then its value, then what its children say; empty texts
// are left out.
void spoken(const std::vector<ui::AccessibilityElement>& elements, std::vector<std::string>& out) {
  for (const auto& e : elements) {
    if (!e.label.empty()) out.push_back(e.label);
    if (!e.value.empty()) out.push_back(e.value);
    spoken(e.children, out);
  }
}

// Where the element shows in its window, all of it clipped or outside the window's content: none.
std::optional<ui::Rect> inView(const ui::AccessibilityElement& e, const platform::Rect& window) {
  // The window's own origin plays no part: elements are measured from the window's corner, so only
  // its width and height bound the view.
  const ui::Rect shown = e.shown.intersection({0, 0, window.width, window.height});
  // The centre decides, because that is the point click presses. In a window 500 high, a control
  // 20 high at y 495 has its centre at 505 and counts as out of view, though its top 5 points
  // could still be drawn.
  if (!shown.contains({e.frame.midX(), e.frame.midY()})) return std::nullopt;
  return shown;
}

// The scroll tests compare this sentence word for word with what a failed click prints, so a
// change here must be made in their constant too.
std::string outOfView(const std::string& label) { return quoted(label) + " is out of view: scroll to it first"; }

// An empty list gives the bare word nothing, without quotes, so a failure message still has
// something after "found" when no text was seen.
std::string joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const auto& text : texts) out += (out.empty() ? "" : ", ") + quoted(text);
  return out.empty() ? "nothing" : out;
}

// The modifier bits of a key pressed in our window, from the event flags.
uint8_t keyPressModifiers(uint64_t flags) {
  using K = platform::KeyPress;
  namespace F = platform::EventFlags;
  // Each flag is looked at by itself, so modifiers held together add up: control with shift gives
  // both bits. Flags other than these four are dropped.
  return static_cast<uint8_t>(((flags & F::control) ? K::control : 0) | ((flags & F::option) ? K::option : 0) |
                              ((flags & F::shift) ? K::shift : 0) | ((flags & F::command) ? K::command : 0));
}

}  // namespace

// The keys runner is kept by reference and must outlive this object.
WindowsRunner::WindowsRunner(const RunnerNeeds& needs, const KeysRunner& keys) : StepRunnerBase(needs), keys_(keys) {}

// The first window with a matching element settles the outcome. If that element is out of view or
// does not hear the click, the step fails there and later windows are not tried. An empty outcome
// means success, here and in the other methods.
Outcome WindowsRunner::click(const std::string& label, const char* role) {
  // The texts of the windows searched without a match, shown as what was found when no window has
  // the control.
  std::vector<std::string> seen;
  for (const auto& window : desktop_.ourWindows().visibleWindows()) {
    // With the application not running there is no host for any window, so the loop passes over
    // them all and the click fails as a control not found.
    auto* host = application_.running() ? application_.window(window->title()) : nullptr;
    if (!host || !host->window().isVisible()) continue;
    const auto elements = ui::accessibilityTree(host->host().target());
    if (const auto* e = labelled(elements, label, role)) {
      // Checked before the click is sent, so the person reading the failure learns that a scroll
      // is needed and not merely that nothing happened.
      if (!inView(*e, host->window().frame())) return Mismatch{"a click on " + quoted(label), outOfView(label)};
      // Only the simulated window can be clicked at a point. A window of another kind fails with
      // the same words as a click that nothing took.
      auto* sim = dynamic_cast<platform::sim::Window*>(&host->window());
      if (!sim || !sim->click({e->frame.midX(), e->frame.midY()})) {
        return Mismatch{"a click on " + quoted(label), "it was not heard"};
      }
      return std::nullopt;
    }
    spoken(elements, seen);
  }
  return Mismatch{std::string(role ? "a field " : "a control ") + quoted(label), joined(seen)};
}

// Works in two ways. Without a target control it turns the wheel a given number of lines, forwards
// or back; with one it alternates between reading the tree and turning one notch, until the
// control's centre is in view or there is a reason to give up.
Outcome WindowsRunner::scroll(const ScrollWindow& scroll) {
  auto* host = application_.running() ? application_.window(scroll.window) : nullptr;
  if (!host || !host->window().isVisible()) return Mismatch{"Tavilune's window " + quoted(scroll.window), "none open"};
  auto* sim = dynamic_cast<platform::sim::Window*>(&host->window());
  if (!sim) return Mismatch{"Tavilune's window " + quoted(scroll.window), "one that takes no wheel"};
  // Read once, before the first notch: it gives both the point the wheel turns over and the bounds
  // for the view test.
  const platform::Rect frame = sim->frame();
  const platform::Point middle{frame.width / 2, frame.height / 2};
  // A notch towards the content's end turns the wheel towards the person.
  const auto notch = [&](int64_t towardsTheEnd) {
    // Only the sign of the argument counts, one line a call: 3 lines are three notches of minus
    // pointsPerLine, and -3 lines are three of plus pointsPerLine.
    const bool heard = sim->scroll(middle, 0, towardsTheEnd > 0 ? -platform::pointsPerLine : platform::pointsPerLine,
                                   false);
    // The work a notch sets off must be done before the accessibility tree is read again, or the
    // loop below would see the old frames and take the window for one that scrolls no further.
    settle();
    return heard;
  };
  if (!scroll.to) {
    // Success needs the notches to be heard, not the content to move, so a count far beyond the
    // content's length, such as 1000 lines, is a way to reach its end. A count of 0 passes without
    // touching the wheel.
    for (int64_t i = 0; i < std::abs(scroll.lines); ++i) {
      if (!notch(scroll.lines)) return Mismatch{"a wheel turn over " + quoted(scroll.window), "it was not heard"};
    }
    return std::nullopt;
  }
  const std::string expected = "the control " + quoted(*scroll.to) + " scrolled into view";
  // The control's frame before the previous notch, empty in the first round, so the comparison
  // below cannot end the search before the wheel has turned once.
  std::optional<ui::Rect> last;
  // Bounded, for a control that moves with every notch and never comes into view.
  for (int turns = 0; turns < 10'000; ++turns) {
    // Built anew after each notch, since the frames in the earlier tree are out of date. The
    // element points into this round's tree, which is why its frame is copied into `last`.
    const auto elements = ui::accessibilityTree(host->host().target());
    const auto* e = labelled(elements, *scroll.to);
    if (!e) return Mismatch{expected, "no such control in " + quoted(scroll.window)};
    // Comes before the test for a stuck window, so a control already in view passes without a
    // notch, and one brought into view by the last notch passes too.
    if (inView(*e, frame)) return std::nullopt;
    // The notch was heard but left the control where it was, so further turns would change
    // nothing.
    if (last == e->frame) return Mismatch{expected, "the window scrolls no further"};
    last = e->frame;
    // The control's centre against the window's middle gives the direction. In a window 500 high,
    // a centre at 700 is past 250 and turns towards the end; one at -100 turns back towards the
    // start.
    if (!notch(e->frame.midY() >= frame.height / 2 ? 1 : -1)) {
      return Mismatch{"a wheel turn over " + quoted(scroll.window), "it was not heard"};
    }
  }
  return Mismatch{expected, "it stays out of view"};
}

// Each kind of action has its own handler below, and the last, generic one turns an action of
// another kind into a mismatch.
Outcome WindowsRunner::step(const Action& action) {
  // The lookup shared by the handlers that need an open window. The failure comes back in the
  // variant, so a handler can return it unchanged as its own outcome.
  const auto content = [&](const std::string& title) -> std::variant<ui::WindowHost*, Mismatch> {
    auto* host = application_.running() ? application_.window(title) : nullptr;
    if (!host || !host->window().isVisible()) return Mismatch{"Tavilune's window " + quoted(title), "none open"};
    return host;
  };
  // Kept in a variable and not returned at once, because the work the action started has to settle
  // first, whether it passed or failed.
  Outcome outcome = std::visit(
      base::overloaded{
          [&](const OpenSettings& s) -> Outcome {
            if (!application_.running()) return notRunning();
            if (!application_.openSettings(s.pane)) return Mismatch{"an application with settings", "none"};
            return std::nullopt;
          },
          [&](const PressIn& s) -> Outcome {
            auto shown = content(s.window);
            if (auto* missing = std::get_if<Mismatch>(&shown)) return *missing;
            // Key presses go to the desktop and not to a named window, so they would land
            // elsewhere if this window did not hold the keyboard.
            if (!std::get<ui::WindowHost*>(shown)->window().isKey())
              return Mismatch{"Tavilune's window " + quoted(s.window) + " with the keyboard", "it has none"};
            for (const Chord& chord : s.chords) {
              const auto key = keys_.keyFor(chord);
              if (!key) return Mismatch{"a key for " + written(chord), "none on this layout"};
              uint32_t dead = 0;
              const auto typed = desktop_.keyboardLayout().translate(static_cast<uint16_t>(key->code), 0, dead);
              // A key that cannot be translated to text is still pressed, with an empty text, so
              // keys that act without typing work too.
              desktop_.pressKey(static_cast<uint16_t>(key->code), keyPressModifiers(key->modifiers),
                                typed && typed->status == 0 ? typed->text : std::string());
              // Lets the window act on one chord before the next arrives, as a later chord may
              // depend on what the earlier one changed.
              settle();
            }
            return std::nullopt;
          },
          [&](const ExpectWindowFrame& s) -> Outcome {
            auto shown = content(s.window);
            if (auto* missing = std::get_if<Mismatch>(&shown)) return *missing;
            const platform::Rect f = std::get<ui::WindowHost*>(shown)->window().frame();
            // Both frames are rounded to whole points and compared as text, so 100.4 matches an
            // expected 100 while 100.6 reads as 101. The same text then serves in the failure
            // message.
            const auto text = [](double x, double y, double w, double h) {
              return std::to_string(std::lround(x)) + ", " + std::to_string(std::lround(y)) + ", " +
                     std::to_string(std::lround(w)) + ", " + std::to_string(std::lround(h));
            };
            const std::string want = text(s.x, s.y, s.width, s.height);
            const std::string found = text(f.x, f.y, f.width, f.height);
            if (want != found) return Mismatch{"the frame " + want, found};
            return std::nullopt;
          },
          [&](const OpenHealthCheck&) -> Outcome {
            if (!application_.running()) return notRunning();
            if (!application_.openHealthCheck()) return Mismatch{"an application with a health check", "none"};
            return std::nullopt;
          },
          [&](const Click& s) { return click(s.label, nullptr); },
          [&](const ScrollWindow& s) { return scroll(s); },
          [&](const ClickLine& s) -> Outcome {
            const auto& lines = paper::TryItState::lines;
            if (static_cast<std::size_t>(s.line) > lines.size())
              return Mismatch{"line 1 to " + std::to_string(lines.size()), "line " + std::to_string(s.line)};
            return click(lines[static_cast<std::size_t>(s.line - 1)], nullptr);
          },
          [&](const Focus& s) -> Outcome {
            // An outcome with a value is a failure and is passed on. The role keeps a button with
            // the field's label from being clicked in its place.
            if (auto outcome = click(s.field, "textField")) return outcome;
            auto key = desktop_.ourWindows().keyWindow();
            // A click that was heard does not prove that typing will go into a field, so the first
            // responder of the key window must be a text field.
            if (!key || !dynamic_cast<platform::TextField*>(key->firstResponder()))
              return Mismatch{"the field " + quoted(s.field) + " taking the keyboard", "it did not"};
            return std::nullopt;
          },
          [&](const Close& s) -> Outcome {
            // Found among the desktop's windows by name, not through the application. A missing
            // window and a close button that does not respond fail alike.
            auto window = desktop_.ourWindows().named(s.window);
            if (!window || !window->clickCloseButton()) return Mismatch{"an open window " + quoted(s.window), "none"};
            return std::nullopt;
          },
          [&](const ExpectWindowShows& s) -> Outcome {
            auto shown = content(s.window);
            if (auto* missing = std::get_if<Mismatch>(&shown)) return *missing;
            std::vector<std::string> texts;
            spoken(ui::accessibilityTree(std::get<ui::WindowHost*>(shown)->host().target()), texts);
            // The wanted text may be part of a label or value, but must lie within a single one:
            // words split over two elements are not joined.
            for (const auto& text : texts) {
              if (text.find(s.text) != std::string::npos) return std::nullopt;
            }
            return Mismatch{quoted(s.text), joined(texts)};
          },
          [&](const HoldElsewhere& s) -> Outcome {
            const auto key = keys_.keyFor(s.chord);
            if (!key) return Mismatch{"a key of the keyboard", quoted(written(s.chord))};
            const StoredChord chord{key->code, s.chord.modifiers};
            // The key code comes from the keyboard layout, while the modifiers are those the chord
            // was written with, turned into the form the hot key registry takes.
            desktop_.hotKeys().holdElsewhere(static_cast<uint32_t>(key->code), chord.carbonModifiers());
            return std::nullopt;
          },
          [&](const SwitchOffTap&) -> Outcome {
            // Gives the reason the system gives when a tap took too long to answer, so the
            // application meets it as it would a real time-out.
            desktop_.keyEvents().disableTaps(platform::EventType::tapDisabledByTimeout);
            return std::nullopt;
          },
          [&](const SecureInputBy& s) -> Outcome {
            const auto app = desktop_.textApps().app(s.app);
            if (!app) return Mismatch{"an application named " + quoted(s.app), "none"};
            // The holder is the named application's process, so readers that ask who holds secure
            // input see that process and not Tavilune's.
            desktop_.system().holdSecureInput(app->pid);
            return std::nullopt;
          },
          [&](const SavePicture& s) -> Outcome {
            auto shown = content(s.window);
            if (auto* missing = std::get_if<Mismatch>(&shown)) return *missing;
            return savePng(std::get<ui::WindowHost*>(shown)->png(2), s.file, pictures_);
          },
          [&](const auto&) -> Outcome { return Mismatch{"a step on Tavilune's windows", "another"}; },
      },
      action);
  // Runs after failed steps as well, so whatever comes next meets the application at rest.
  settle();
  return outcome;
}

}  // namespace tavilune::app::scenario
