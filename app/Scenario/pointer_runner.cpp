// The steps of the person's pointer on the bar and the open pile, moving the
// bar and the cards, displays coming and going, restarts and what a screen
// reader is given. Every press, drag and wheel turn goes through the
// simulated pointer to the windows under it, as the person's would.
#include "app/Scenario/pointer_runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/Interface/notif_panel_controller.h"
#include "app/Scenario/scenario_tokens.h"
#include "base/overloaded.h"
#include "kit/Interface/pile_commands.h"
#include "kit/Interface/spoken_place.h"

namespace tavilune::app::scenario {
namespace runner_pointer {

using platform::Point;
using Element = std::shared_ptr<ui::PresentedElement>;

// One sixtieth of a second in nanoseconds, the pace of pointer moves.
constexpr platform::Nanoseconds frame{16'666'667};

Point centre(const ui::Rect& r) { return {r.midX(), r.midY()}; }

std::string cardName(int64_t card) { return "card " + std::to_string(card); }

// A rectangle of the bar window (y down from its top-left corner) on the screen.
ui::Rect inTheBarWindow(const platform::Panel& panel, const ui::Rect& r) {
  // Window frames have y running up, so the rectangle's bottom edge becomes its y. In a window at
  // y 700 and 100 high, a rectangle from 10 to 30 down from the top lands at 700 + 100 - 30 = 770,
  // with its top at 790.
  const platform::Rect f = panel.frame();
  return {f.x + r.minX(), f.y + f.height - r.maxY(), r.width, r.height};
}

// A rectangle of the open pile's layout on the screen.
ui::Rect inThePile(const NotifPanelController& panels, const ui::Rect& r) {
  return kit::SpokenPlace::onScreen(r, panels.capsule(), panels.openZone());
}

// The card a slot shows, or null for roles without one, such as Role::Empty. The pointer may lead
// into the slot itself, so it must not outlive the layout. The last lambda names its return type
// because std::visit needs the same type from each.
const kit::PileItem* itemOf(const kit::PileSlot& slot) {
  using Role = kit::PileSlot::Role;
  return std::visit(base::overloaded{
                        [](const Role::Place& p) { return p.row.item(); },
                        [](const Role::Carried& c) { return c.row.item(); },
                        [](const Role::Opened& o) { return &o.item; },
                        [](const Role::Splitting& s) { return &s.item; },
                        [](const auto&) -> const kit::PileItem* { return nullptr; },
                    },
                    slot.role.value);
}

// The slot showing the card with that number, the front one where several do.
const kit::PileSlot* cardSlot(const kit::PileLayout& laid, int64_t card) {
  // Slots at half opacity or less count as not shown. With card 3 in slots at z 1 and z 4, the one
  // at 4 is found; at equal z the earlier slot stays.
  const kit::PileSlot* found = nullptr;
  for (const auto& slot : laid.slots) {
    const kit::PileItem* item = itemOf(slot);
    if (item && item->number == card && slot.opacity > 0.5 && (!found || slot.z > found->z)) found = &slot;
  }
  return found;
}

// The numbers of the cards shown, lowest first.
std::string numbersShown(const kit::PileLayout& laid) {
  // One card may have several slots, so repeats are dropped after sorting: slots showing 3, 1 and
  // 3 give "cards 1, 3". This is what a Mismatch reports as found.
  std::vector<int64_t> numbers;
  for (const auto& slot : laid.slots) {
    const kit::PileItem* item = itemOf(slot);
    if (item && slot.opacity > 0.5) numbers.push_back(item->number);
  }
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  std::string out;
  for (const int64_t n : numbers) out += (out.empty() ? "" : ", ") + std::to_string(n);
  return out.empty() ? "no cards" : "cards " + out;
}

// The first slot with that place, whatever its role or opacity; null when there is none.
const kit::PileSlot* placeSlot(const kit::PileLayout& laid, int64_t place) {
  for (const auto& slot : laid.slots)
    if (slot.place == place) return &slot;
  return nullptr;
}

// While a card is carried, the places left stand at even steps from the
// bar, the gap it would land in among them: place N is the Nth nearest.
std::optional<ui::Rect> carryPlace(const kit::PileLayout& laid, int64_t place, bool up) {
  using Role = kit::PileSlot::Role;
  // The carried card's own slot is neither Place nor Empty, so it is not counted. For a pile above
  // the bar with middles at -40, -120 and -80, the order is -40, -80, -120, and place 2 is the one
  // at -80.
  std::vector<ui::Rect> places;
  for (const auto& slot : laid.slots) {
    if (slot.role.is<Role::Place>() || slot.role.is<Role::Empty>()) places.push_back(slot.frame);
  }
  // Layout y runs down from the bar's top: a pile above it has negative y.
  std::sort(places.begin(), places.end(), [up](const ui::Rect& a, const ui::Rect& b) {
    return up ? a.midY() > b.midY() : a.midY() < b.midY();
  });
  // Below 1 is ruled out before the cast, which would turn a negative place into a huge index.
  if (place < 1 || static_cast<std::size_t>(place) > places.size()) return std::nullopt;
  return places[static_cast<std::size_t>(place - 1)];
}

const char* roleName(const ui::PresentedElement& e) {
  using Role = ui::PresentedElement::Role;
  switch (e.role) {
    case Role::button: return "button";
    case Role::staticText: return "text";
    case Role::textField: return "field";
    case Role::checkBox: return e.subrole == "switch" ? "switch" : "check box";
  }
  return "";
}

// Top-left corner and size, y down from the top of the main display, as window frames are written.
std::string frameText(const ui::Rect& r, double mainHeight) {
  // The top edge is the main display's height less maxY: on a display 900 high, a rectangle from y
  // 100 to 150 has its top at 750. Values are rounded to whole points.
  return std::to_string(std::lround(r.minX())) + ", " + std::to_string(std::lround(mainHeight - r.maxY())) + ", " +
         std::to_string(std::lround(r.width)) + "×" + std::to_string(std::lround(r.height));
}

// The optional parts are left out when absent, so a disabled button without value or hint reads as
// role, label, place and "dimmed", then its actions. Failed steps report the same line that
// ShowSpoken prints.
std::string spokenLine(const ui::PresentedElement& e, double mainHeight) {
  std::string line = std::string(roleName(e)) + " " + scenario::quoted(e.label);
  if (!e.identifier.empty()) line += " (" + e.identifier + ")";
  if (e.value) line += " value " + scenario::quoted(*e.value);
  if (e.hint) line += " hint " + scenario::quoted(*e.hint);
  line += " at " + frameText(e.frame, mainHeight);
  if (!e.enabled) line += " dimmed";
  const auto names = e.actionNames();
  for (std::size_t i = 0; i < names.size(); ++i) line += (i ? ", " : "; actions ") + scenario::quoted(names[i]);
  return line;
}

// Looks for the text as a part, with case counting, in the label, value, hint and action names.
// The identifier and the role are not searched, though spokenLine prints them.
bool says(const ui::PresentedElement& e, const std::string& text) {
  const auto has = [&](const std::string& s) { return s.find(text) != std::string::npos; };
  if (has(e.label) || (e.value && has(*e.value)) || (e.hint && has(*e.hint))) return true;
  for (const auto& name : e.actionNames())
    if (has(name)) return true;
  return false;
}

// A display's identifier from its name: the same name, the same display.
std::string displayUUID(const std::string& name) {
  // A 64-bit FNV-1a hash of the name's bytes, with overflow wrapping as unsigned numbers do. The
  // bytes are read as unsigned, so those of non-ASCII letters give the same hash where plain char
  // is signed.
  uint64_t h = 14695981039346656037ULL;
  for (const unsigned char c : name) h = (h ^ c) * 1099511628211ULL;
  char text[40];
  // The upper 32 bits fill the first group and the lower 48 the last. That makes 36 characters and
  // the closing zero, within the 40 of the buffer.
  std::snprintf(text, sizeof text, "%08X-5CE0-4000-8000-%012llX", static_cast<unsigned>(h >> 32),
                static_cast<unsigned long long>(h & 0xFFFFFFFFFFFFULL));
  return text;
}

}  // namespace runner_pointer

PointerRunner::PointerRunner(const RunnerNeeds& needs) : StepRunnerBase(needs) {}

// The outer optional tells whether the step belongs here: nullopt means it is another runner's. An
// Outcome inside it that is itself empty means the step was done.
std::optional<Outcome> PointerRunner::step(const Action& action) {
  const bool forTheDisplays = std::holds_alternative<ConnectDisplay>(action) ||
                              std::holds_alternative<DisconnectDisplay>(action) ||
                              std::holds_alternative<Restart>(action);
  // These go first because they need no bar, and connecting or disconnecting a display works with
  // the application not running.
  if (forTheDisplays) return displays(action);
  // A new step on the panels has to be named here as well as in onThePanels, or it is turned away
  // before it gets there.
  const bool onThePanelsStep =
      std::holds_alternative<ClickBarButton>(action) || std::holds_alternative<PullBar>(action) ||
      std::holds_alternative<HoverCard>(action) || std::holds_alternative<ClickCard>(action) ||
      std::holds_alternative<LoseRelease>(action) || std::holds_alternative<DragCard>(action) ||
      std::holds_alternative<ScrollPile>(action) || std::holds_alternative<LiftBar>(action) ||
      std::holds_alternative<ShowSpoken>(action) || std::holds_alternative<ExpectSpoken>(action) ||
      std::holds_alternative<PressSpoken>(action) || std::holds_alternative<ExpectBarAt>(action);
  if (!onThePanelsStep) return std::nullopt;
  if (!application_.running()) return notRunning();
  NotifPanelController* panels = application_.notifPanels();
  if (!panels) return Mismatch{"Tavilune's bar", "an application without one"};
  Outcome outcome = onThePanels(action, *panels);
  // Runs after failed steps too, so the branches of onThePanels may return straight after their
  // last pointer event.
  settle();
  return outcome;
}

Outcome PointerRunner::displays(const Action& action) {
  using namespace runner_pointer;
  auto& screens = desktop_.screens();
  // A list that cannot be read counts as no displays.
  const auto listed = screens.activeDisplays().value_or(std::vector<platform::Display>{});
  return std::visit(
      base::overloaded{
          [&](const ConnectDisplay& s) -> Outcome {
            // The first display listed is taken as the main one; its height turns the step's y,
            // which runs down, into the screen's y, which runs up. With a main display 900 high, a
            // display 1080 high at y 0 gets its bottom edge at 900 - 0 - 1080 = -180.
            const double mainHeight = listed.empty() ? 0 : listed.front().frame.height;
            uint32_t id = 1;
            // One above the highest in use: 1 and 4 connected give 5, and no displays give 1.
            for (const auto& d : listed) id = std::max(id, d.id + 1);
            const double w = static_cast<double>(s.width), h = static_cast<double>(s.height);
            // No menu bar or Dock on another display. The system numbers
            // every display it lists, and a display is placed by its number.
            const platform::Rect f{static_cast<double>(s.x), mainHeight - static_cast<double>(s.y) - h, w, h};
            screens.connect({.id = id, .frame = f, .uuid = displayUUID(s.name), .visible = f, .number = id});
            settle();
            return std::nullopt;
          },
          [&](const DisconnectDisplay& s) -> Outcome {
            // The name is hashed again to find the display, so no table of connected names is
            // kept.
            if (!screens.disconnect(displayUUID(s.name)))
              return Mismatch{"a display " + scenario::quoted(s.name) + " connected", "none by that name"};
            settle();
            return std::nullopt;
          },
          [&](const Restart&) -> Outcome {
            // Checked here because step sends the display steps on before its own check.
            if (!application_.running()) return notRunning();
            application_.quit();
            // What quitting set going is finished before the new start, so the two do not overlap.
            settle();
            application_.start();
            settle();
            return std::nullopt;
          },
          [&](const auto&) -> Outcome { return Mismatch{"a step on the displays", "another"}; },
      },
      action);
}

// Points given to the pointer are on the screen, with y running up; places written in a step run
// down from the top of the main display. The helpers that look something up return either it or
// the Mismatch to hand back as it is.
Outcome PointerRunner::onThePanels(const Action& action, NotifPanelController& panels) {
  using namespace runner_pointer;
  platform::sim::Pointer& pointer = desktop_.pointer();
  const auto screens = desktop_.screens().activeDisplays();
  const double mainHeight = screens && !screens->empty() ? screens->front().frame.height : 0;
  const Mismatch noBar{"the bar on the screen", "no bar shown"};
  // Settling between the two lets the press be handled before the release arrives.
  const auto click = [&](Point at) {
    pointer.down(at);
    settle();
    pointer.up(at);
    settle();
  };
  // The card's slot in the open pile, or what was found instead.
  const auto card = [&](int64_t number) -> std::variant<const kit::PileSlot*, Mismatch> {
    // The slot returned lies inside the panels' layout, so the steps take their points from it
    // before they send the pointer anywhere.
    const auto& laid = panels.laidPile();
    if (!panels.openZone() || !laid) return Mismatch{cardName(number) + " in the open pile", "the pile is closed"};
    const kit::PileSlot* slot = cardSlot(*laid, number);
    // The pile is open but the card is not in it, so the answer lists the cards that are.
    if (!slot) return Mismatch{cardName(number) + " in the open pile", numbersShown(*laid)};
    return slot;
  };
  // Our other windows a screen reader is told the name of, front to back.
  const auto namedPanels = [&] {
    std::vector<std::shared_ptr<platform::sim::Panel>> named = desktop_.windowServer().panels();
    // A window without a label would have no name to be told by, so it is left out.
    std::erase_if(named, [](const auto& panel) { return panel->accessibilityLabel().empty(); });
    return named;
  };
  const auto panelLine = [&](const platform::Panel& panel) {
    const platform::Rect f = panel.frame();
    return "window " + scenario::quoted(panel.accessibilityLabel()) + " at " +
           frameText(ui::Rect{f.x, f.y, f.width, f.height}, mainHeight);
  };
  // The elements a screen reader finds now, card `number`'s alone when given.
  const auto spoken = [&](std::optional<int64_t> number) -> std::variant<std::vector<Element>, Mismatch> {
    // A list of our own, so erasing from it below leaves the bar's elements as they are.
    std::vector<Element> children = panels.input().accessibility().children();
    if (!number) return children;
    auto slot = card(*number);
    if (auto* missing = std::get_if<Mismatch>(&slot)) return *missing;
    // Elements carry the item's identifier and not its number, so the number leads to the slot,
    // the slot to the item, and its id picks the elements.
    const std::string& id = itemOf(*std::get<const kit::PileSlot*>(slot))->id;
    std::erase_if(children, [&](const Element& e) { return e->identifier != id; });
    if (children.empty()) return Mismatch{"an element for " + cardName(*number), "none spoken"};
    return children;
  };
  return std::visit(
      base::overloaded{
          [&](const ClickBarButton&) -> Outcome {
            if (!panels.isIn()) return noBar;
            const auto button = panels.buttonOfTheClosedNotif();
            if (!button) return Mismatch{"the bar's button", "the bar shows none"};
            // The button's rectangle is in the bar window's own coordinates, unlike those of the
            // cards, so it is converted through the window's frame.
            click(centre(inTheBarWindow(panels.panel(), *button)));
            return std::nullopt;
          },
          [&](const PullBar& s) -> Outcome {
            if (!panels.isIn()) return noBar;
            const Point from = centre(panels.capsule());
            // Screen y runs up, so pulling a bar that opens upwards adds to y and pulling one that
            // opens downwards takes from it.
            const double towards = panels.input().gesture().openSide() == kit::NotifPlacement::Side::up ? 1 : -1;
            // Half a second of even travel, one move a frame.
            constexpr int moves = 30;
            pointer.down(from);
            settle();
            Point at = from;
            for (int i = 1; i <= moves; ++i) {
              pass(frame);
              // Reckoned from the start each time and not added up, so rounding does not gather:
              // for 90 points, move 1 is 3 away, move 15 is 45 and move 30 exactly 90.
              at = {from.x, from.y + towards * static_cast<double>(s.points) * i / moves};
              pointer.drag(at);
              settle();
            }
            pointer.up(at);
            return std::nullopt;
          },
          [&](const HoverCard& s) -> Outcome {
            auto slot = card(s.card);
            if (auto* missing = std::get_if<Mismatch>(&slot)) return *missing;
            pointer.moveTo(centre(inThePile(panels, std::get<const kit::PileSlot*>(slot)->frame)));
            // The pointer watch looks a few times.
            pass(3 * frame);
            return std::nullopt;
          },
          [&](const ClickCard& s) -> Outcome {
            auto found = card(s.card);
            if (auto* missing = std::get_if<Mismatch>(&found)) return *missing;
            const kit::PileSlot& slot = *std::get<const kit::PileSlot*>(found);
            // With no button named, the click lands in the middle of the card.
            if (!s.button) {
              click(centre(inThePile(panels, slot.frame)));
              return std::nullopt;
            }
            std::string shown;
            for (const auto& target : slot.targets) {
              // Targets that are not actions are passed over and do not show up in the list of
              // buttons found.
              const auto* hit = std::get_if<kit::PileHit::Action>(&target.hit.value);
              if (!hit) continue;
              const std::string title(kit::title(hit->action));
              // The whole title must match. The click ends the step at once, because it may change
              // the layout the loop is walking through.
              if (title == *s.button) {
                click(centre(inThePile(panels, target.rect)));
                return std::nullopt;
              }
              shown += (shown.empty() ? "" : ", ") + scenario::quoted(title);
            }
            return Mismatch{"a button " + scenario::quoted(*s.button) + " on " + cardName(s.card),
                            shown.empty() ? "no buttons on it" : shown};
          },
          [&](const LoseRelease&) -> Outcome {
            if (!panels.isIn()) return noBar;
            pointer.down(centre(panels.capsule()));
            // The bar takes the press before its release goes missing; no up is sent in this step.
            settle();
            pointer.loseRelease();
            return std::nullopt;
          },
          [&](const DragCard& s) -> Outcome {
            auto found = card(s.card);
            if (auto* missing = std::get_if<Mismatch>(&found)) return *missing;
            // Read before the press, and used both for the first move and for the order of the
            // places.
            const bool up = panels.input().gesture().openSide() == kit::NotifPlacement::Side::up;
            const Point from = centre(inThePile(panels, std::get<const kit::PileSlot*>(found)->frame));
            pointer.down(from);
            settle();
            // Out of the slop: the card is carried and the places close up to even steps.
            pass(frame);
            // The first 8 points go towards the bar: down the screen when the pile opens up, up
            // the screen when it opens down.
            pointer.drag({from.x, from.y + (up ? -8 : 8)});
            settle();
            pass(frame);
            // Looked up only now, since the places stand elsewhere once the card is carried; a
            // rectangle taken before the press would aim at the old layout.
            const auto place = carryPlace(*panels.laidPile(), s.place, up);
            if (!place) {
              // Lets the card go where it was picked up, so the pointer is not left pressed for
              // the next step.
              pointer.up(from);
              return Mismatch{"place " + std::to_string(s.place) + " in the open pile",
                              numbersShown(*panels.laidPile())};
            }
            const Point to = centre(inThePile(panels, *place));
            // The point the first move ended on, so the travel goes on from there without a jump.
            const Point start{from.x, from.y + (up ? -8 : 8)};
            constexpr int moves = 10;
            for (int i = 1; i <= moves; ++i) {
              pass(frame);
              // Even tenths of the way: move 5 is halfway and move 10 is on the target.
              pointer.drag({start.x + (to.x - start.x) * i / moves, start.y + (to.y - start.y) * i / moves});
              settle();
            }
            // The card rests on its target for a frame before it is let go.
            pass(frame);
            pointer.up(to);
            return std::nullopt;
          },
          [&](const ScrollPile& s) -> Outcome {
            const auto& laid = panels.laidPile();
            const auto& zone = panels.openZone();
            if (!zone || !laid) return Mismatch{"the open pile", "the pile is closed"};
            // The wheel turns over the place nearest the bar, found by its number and not by a
            // card, so the step needs no card named.
            const kit::PileSlot* first = placeSlot(*laid, 1);
            if (!first) return Mismatch{"a card in the open pile", numbersShown(*laid)};
            const Point at = centre(inThePile(panels, first->frame));
            // A notch moves one place; away from the bar is down the screen when the pile opens down.
            const bool opensUp = panels.input().gesture().openSide() == kit::NotifPlacement::Side::up;
            // Two places away from the bar with the pile opening down gives -1, sent twice; with
            // the pile opening up it gives 1. A negative count turns the wheel the other way.
            const double notch = (s.places > 0) == opensUp ? 1 : -1;
            // The sign is already in the notch, so only the size counts here: -3 makes three turns
            // and 0 makes none.
            for (int64_t i = 0; i < std::abs(s.places); ++i) {
              // The pointer is put back on the same spot for each notch, whichever card has moved
              // under it.
              pointer.moveTo(at);
              pointer.scrollLines(at, 0, notch);
              settle();
              pass(frame);
            }
            return std::nullopt;
          },
          [&](const LiftBar& s) -> Outcome {
            if (!panels.isIn()) return noBar;
            const ui::Rect bar = panels.capsule();
            const Point from = centre(bar);
            pointer.down(from);
            settle();
            // Held still until it lifts.
            pass(std::chrono::milliseconds(600));
            // The drag below moves the bar only if the hold lifted it. When it did not, the
            // pointer is released first, so the next step does not begin with it down.
            if (!panels.isLifted()) {
              pointer.up(from);
              return Mismatch{"the bar lifted after a hold", "it stayed"};
            }
            // The pointer moves by as much as the bar's top-left corner has to, which keeps the
            // grip in its middle. On a display 900 high, a bar with maxY 880 has its top at 20;
            // asked for 120, the pointer goes down by 100.
            const Point to{from.x + static_cast<double>(s.x) - bar.minX(),
                           from.y - (static_cast<double>(s.y) - (mainHeight - bar.maxY()))};
            constexpr int moves = 10;
            for (int i = 1; i <= moves; ++i) {
              pointer.drag({from.x + (to.x - from.x) * i / moves, from.y + (to.y - from.y) * i / moves});
              settle();
              pass(frame);
            }
            pointer.up(to);
            return std::nullopt;
          },
          [&](const ExpectBarAt& s) -> Outcome {
            if (!panels.isIn()) return noBar;
            const ui::Rect bar = panels.capsule();
            const auto text = [](double x, double y) {
              return std::to_string(std::lround(x)) + ", " + std::to_string(std::lround(y));
            };
            // Both sides are rounded and compared as text, so a bar at 100.4 counts as being at
            // 100, and a Mismatch shows the very numbers compared.
            const std::string want = text(static_cast<double>(s.x), static_cast<double>(s.y));
            const std::string found = text(bar.minX(), mainHeight - bar.maxY());
            if (want != found) return Mismatch{"the bar at " + want, found};
            return std::nullopt;
          },
          [&](const ShowSpoken&) -> Outcome {
            // Only prints and does not fail for want of elements: the bar's group comes first,
            // then the named windows, front to back.
            out_ << "spoken:\n";
            const auto& group = panels.input().accessibility();
            out_ << "  group " << scenario::quoted(group.label()) << "\n";
            for (const Element& e : group.children()) out_ << "    " << spokenLine(*e, mainHeight) << "\n";
            for (const auto& panel : namedPanels()) out_ << "  " << panelLine(*panel) << "\n";
            return std::nullopt;
          },
          [&](const ExpectSpoken& s) -> Outcome {
            auto found = spoken(s.card);
            if (auto* missing = std::get_if<Mismatch>(&found)) return *missing;
            std::string seen;
            for (const Element& e : std::get<std::vector<Element>>(found)) {
              // The first element that says the text ends the step; the lines gathered in seen are
              // used only when none does.
              if (says(*e, s.text)) return std::nullopt;
              seen += (seen.empty() ? "" : "; ") + spokenLine(*e, mainHeight);
            }
            // The other windows belong to no card, so they are searched only when the step names
            // none.
            if (!s.card) {
              for (const auto& panel : namedPanels()) {
                if (panel->accessibilityLabel().find(s.text) != std::string::npos) return std::nullopt;
                seen += (seen.empty() ? "" : "; ") + panelLine(*panel);
              }
            }
            return Mismatch{"spoken " + scenario::quoted(s.text), seen.empty() ? "nothing" : seen};
          },
          [&](const PressSpoken& s) -> Outcome {
            // The name is an action when a card is given, and otherwise the label of the element
            // to press.
            auto found = spoken(s.card);
            if (auto* missing = std::get_if<Mismatch>(&found)) return *missing;
            const auto& elements = std::get<std::vector<Element>>(found);
            std::string offered;
            for (const Element& e : elements) {
              if (s.card) {
                // The actions are listed before the try, so a failed step reports those of every
                // element it asked.
                for (const auto& name : e->actionNames()) offered += (offered.empty() ? "" : ", ") + scenario::quoted(name);
                if (!e->perform(s.name)) continue;
              } else {
                offered += (offered.empty() ? "" : ", ") + scenario::quoted(e->label);
                // Here the whole label must match, where ExpectSpoken takes a part of it. An
                // element that does not take the press is passed over, so a later one with the
                // same label still gets its turn.
                if (e->label != s.name || !e->performPress()) continue;
              }
              return std::nullopt;
            }
            // Reached when no element took the action or the press; offered then holds action
            // names for a card and labels without one.
            return Mismatch{(s.card ? "the action " : "a pressable element ") + scenario::quoted(s.name) +
                                (s.card ? " done on " + cardName(*s.card) : std::string()),
                            offered.empty() ? "none offered" : offered};
          },
          [&](const auto&) -> Outcome { return Mismatch{"a step on the bar", "another"}; },
      },
      action);
}

}  // namespace tavilune::app::scenario
