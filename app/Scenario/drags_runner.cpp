// The drags of copies, through the simulated desktop: a card of the open pile
// pressed, carried past the pile's edge and let go over another application's
// field; another application's text dragged over the bar, held until the pile
// opens, then dropped on a place of it.
#include "app/Scenario/drags_runner.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Scenario/scenario_tokens.h"
#include "base/overloaded.h"

namespace tavilune::app::scenario {
namespace {

// A spot on no window of ours, where another application's window lies.
constexpr platform::Point elsewhere{1, 1};
// How far the pointer goes between two drag events.
constexpr double dragStep = 8;

std::optional<std::string> draggedText(platform::Pasteboard& drag) {
  const auto bytes = drag.data(0, platform::pasteboardType::string);
  if (!bytes || !*bytes) return std::nullopt;
  return std::string((*bytes)->begin(), (*bytes)->end());
}

// How far outside a text the pointer is pressed and let go.
constexpr double aside = 4;

// The element of the application's front window drawing `text`, or the field so named.
std::optional<platform::Rect> boxIn(const std::vector<platform::sim::TextApps::Shown>& shown,
                                    const std::string& app, const std::string& what, bool field) {
  for (auto window = shown.rbegin(); window != shown.rend(); ++window) {
    if (window->app != app) continue;
    for (const auto& box : window->boxes) {
      if (field ? box.isField && box.field == what : !box.isField && box.text == what) return box.frame;
    }
  }
  return std::nullopt;
}

}  // namespace

DragsRunner::DragsRunner(const RunnerNeeds& needs) : StepRunnerBase(needs) {}

// Pressed and let go over the catcher, in the screens' own space (y up),
// through drag events a few points apart.
Outcome DragsRunner::dragOver(const DragOver& over) {
  const auto shown = desktop_.textApps().shownWindows();
  const auto from = boxIn(shown, over.app, over.from, over.field);
  const std::string what = over.field ? "a field " : "a text ";
  if (!from) return Mismatch{what + quoted(over.from) + " in " + over.app, "none"};
  platform::Point start{from->minX() - aside, from->minY() - aside};
  platform::Point end{from->maxX() + aside, from->maxY() + aside};
  if (over.to) {
    const auto to = boxIn(shown, over.app, *over.to, false);
    if (!to) return Mismatch{"a text " + quoted(*over.to) + " in " + over.app, "none"};
    // Each corner farthest from the other text.
    const bool right = to->x + to->width / 2 >= from->x + from->width / 2;
    const bool down = to->y + to->height / 2 >= from->y + from->height / 2;
    start = {right ? from->minX() - aside : from->maxX() + aside, down ? from->minY() - aside : from->maxY() + aside};
    end = {right ? to->maxX() + aside : to->minX() - aside, down ? to->maxY() + aside : to->minY() - aside};
  }
  const auto displays = desktop_.screens().activeDisplays();
  const double top = displays && !displays->empty() ? displays->front().frame.maxY() : 0;
  const auto onScreen = [top](platform::Point p) { return platform::Point{p.x, top - p.y}; };
  platform::sim::Pointer& pointer = desktop_.pointer();
  pointer.down(onScreen(start));
  settle();
  const double length = std::hypot(end.x - start.x, end.y - start.y);
  const int steps = std::max(1, static_cast<int>(std::ceil(length / dragStep)));
  for (int i = 1; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    pointer.drag(onScreen({start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t}));
    settle();
  }
  pointer.up(onScreen(end));
  settle();
  return std::nullopt;
}

Outcome DragsRunner::step(const Action& action) {
  if (!application_.running()) return notRunning();
  platform::sim::TextApps& apps = desktop_.textApps();
  platform::sim::Pointer& pointer = desktop_.pointer();
  const auto pileShown = [&] {
    const auto bar = application_.bar();
    return bar && bar->pileOpen ? "no such place" : "the pile closed";
  };
  return std::visit(
      base::overloaded{
          [&](const DragCardOut& s) -> Outcome {
            if (!apps.app(s.app)) return Mismatch{"an application named " + quoted(s.app), "none"};
            if (!apps.text(s.app, s.field)) return Mismatch{"a field " + quoted(s.field) + " in " + s.app, "none"};
            const auto from = application_.placeOnScreen(s.card);
            if (!from) return Mismatch{"card " + std::to_string(s.card) + " in the open pile", pileShown()};
            platform::sim::DragSessions& sessions = desktop_.dragSessions();
            pointer.down(*from);
            settle();
            // Carried towards the other application until the pile lets it go.
            const double length = std::hypot(elsewhere.x - from->x, elsewhere.y - from->y);
            const int steps = std::max(1, static_cast<int>(std::ceil(length / dragStep)));
            platform::Point at = *from;
            for (int i = 1; i <= steps && !sessions.isDragging(); ++i) {
              const double t = static_cast<double>(i) / steps;
              at = {from->x + (elsewhere.x - from->x) * t, from->y + (elsewhere.y - from->y) * t};
              pointer.drag(at);
              settle();
            }
            if (!sessions.isDragging()) {
              pointer.up(at);
              settle();
              return Mismatch{"card " + std::to_string(s.card) + " carried out of the pile", "it stayed in the pile"};
            }
            sessions.setOtherApplication(platform::sim::DragSessions::Destination::takes,
                                         [&apps, app = s.app, field = s.field](platform::Pasteboard& drag) {
                                           if (const auto text = draggedText(drag)) apps.dropText(app, field, *text);
                                         });
            sessions.moveTo(elsewhere);
            settle();
            sessions.release();
            sessions.setOtherApplication(platform::sim::DragSessions::Destination::takes);
            // The drag session took the release: no window of ours sees it.
            pointer.loseRelease();
            settle();
            return std::nullopt;
          },
          [&](const DragIn& s) -> Outcome {
            if (!apps.app(s.app)) return Mismatch{"an application named " + quoted(s.app), "none"};
            platform::Pasteboard& drag = desktop_.pasteboards().drag();
            drag.clearContents();
            platform::PasteboardItem item;
            item.set(platform::pasteboardType::string, platform::pasteboardBytes(s.text));
            drag.writeObjects({item});
            pointer.beginForeignDrag(drag, static_cast<uint32_t>(platform::DragOperation::copy));
            const auto held = std::chrono::duration_cast<platform::Nanoseconds>(s.held);
            const auto bar = application_.bar();
            if (!bar || !bar->pileOpen) {
              // Held over the closed bar, the pile opens under the drag.
              const auto over = application_.barOnScreen();
              if (!over) {
                pointer.abandonDrag();
                return Mismatch{"the bar on the screen", "no bar shown"};
              }
              pointer.dragOver(*over);
              settle();
              pass(held);
              settle();
            }
            auto place = application_.placeOnScreen(s.place);
            if (!place) {
              pointer.abandonDrag();
              settle();
              return Mismatch{"place " + std::to_string(s.place) + " in the open pile", pileShown()};
            }
            pointer.dragOver(*place);
            settle();
            if (bar && bar->pileOpen) {
              pass(held);
              settle();
            }
            const bool taken = pointer.drop();
            settle();
            if (!taken) return Mismatch{"the drop taken", "it was refused"};
            return std::nullopt;
          },
          [&](const auto&) -> Outcome { return Mismatch{"a drag step", "another step"}; },
      },
      action);
}

}  // namespace tavilune::app::scenario
