// One request per element fetches its role and children, and one more what
// decides and names an element whose role may make it a field; a field is
// never descended into, and an element listed again costs nothing.
#include "app/Services/form_walk.h"

#include <chrono>

#include "app/Services/destination_field_probe.h"
#include "app/Services/visited_elements.h"

namespace tavilune::app {
namespace {

using Probe = DestinationFieldProbe;

// Walks a window's elements depth first and collects the usable fields into the FormWalk it refers
// to. The entry point reads the window's frame, starts the walk at the window with an empty path,
// then records the time taken. Reaching the element or time limit, or being told to stop, sets a
// flag that unwinds the whole recursion, and the fields found so far are kept. Whether a field is
// in the page can be told only afterwards, since a web area may turn up late in the walk.
struct Walker {
  platform::Accessibility& ax;
  const platform::Clock& clock;
  FormWalk::Limits limits;
  const std::function<bool()>& stop;
  platform::Nanoseconds start;
  ui::Rect bounds;
  FormWalk& walk;
  VisitedElements visited{};
  bool stopped = false;

  bool outOfTime() const {
    const auto elapsed = std::chrono::duration<double>(clock.uptime() - start).count();
    return elapsed >= limits.seconds;
  }

  void visit(const platform::AXElement& element, std::vector<int>& path, bool inWeb, bool inBar) {
    if (stopped) return;
    // The count and the clock are tested first, so stop is asked only while both limits still
    // hold.
    if (walk.elements >= limits.elements || outOfTime() || stop()) {
      stopped = true;
      return;
    }
    // Skips this branch without ending the walk. It comes before the visit is recorded, so an
    // element too deep here can still be read if a shorter path leads to it.
    if (path.size() >= limits.depth) return;
    if (!visited.firstVisit(element)) return;
    ++walk.elements;
    const Probe::RoleAndChildren read = Probe::roleAndChildren(ax, element);
    if (Probe::mayBeField(read.role)) {
      const Probe::FieldAttributes attributes = Probe::fieldAttributes(ax, element);
      // The role is dereferenced here, so mayBeField must be false for a missing role. An element
      // that turns out to have no nature is searched like any container.
      if (const auto nature = Probe::nature(ax, element, *read.role, attributes)) {
        keepField(element, *read.role, *nature, attributes, path, inWeb, inBar);
        return;
      }
    }
    const bool web = read.role == "AXWebArea";
    walk.sawWebArea = walk.sawWebArea || web;
    // The flags pass to descendants only; a web area or toolbar does not count as inside itself.
    const bool childrenInWeb = inWeb || web;
    const bool childrenInBar = inBar || read.role == "AXToolbar" || read.role == "AXMenuBar";
    for (std::size_t i = 0; i < read.children.size() && !stopped; ++i) {
      // The path holds child indexes from the window down: {2, 0} is the first child of the
      // window's third child.
      path.push_back(static_cast<int>(i));
      visit(read.children[i], path, childrenInWeb, childrenInBar);
      path.pop_back();
    }
  }

  void keepField(const platform::AXElement& element, const std::string& role,
                 kit::FormField::Nature nature, const Probe::FieldAttributes& attributes,
                 const std::vector<int>& path, bool inWeb, bool inBar) {
    const auto frame = Probe::frameOf(attributes.position, attributes.size).frame;
    // A field 1.0 wide or high is dropped, as is one wholly outside the window. Both tests come
    // before the fingerprint is made.
    if (!frame || frame->width <= 1.0 || frame->height <= 1.0) return;
    if (frame->intersection(bounds).isEmpty()) return;
    kit::DestinationFieldFingerprint fingerprint = Probe::fingerprint(ax, role, attributes, path);
    walk.found.push_back({.element = element,
                          .field = {.id = {},
                                    .frame = *frame,
                                    .nature = nature,
                                    .fingerprint = std::move(fingerprint),
                                    .multiline = role == "AXTextArea",
                                    .isInPage = false},
                          .inWeb = inWeb,
                          .inBar = inBar});
  }
};

}  // namespace

std::optional<FormWalk> FormWalk::of(platform::Accessibility& accessibility,
                                     const platform::Clock& clock,
                                     const platform::AXElement& window, Limits limits,
                                     const std::function<bool()>& stop) {
  const auto bounds = Probe::frame(accessibility, window);
  if (!bounds) return std::nullopt;
  FormWalk walk;
  Walker walker{.ax = accessibility,
                .clock = clock,
                .limits = limits,
                .stop = stop,
                .start = clock.uptime(),
                .bounds = *bounds,
                .walk = walk};
  std::vector<int> path;
  walker.visit(window, path, false, false);
  // The cast drops the fraction, so 12.9 ms is stored as 12.
  walk.milliseconds = static_cast<int>(
      std::chrono::duration<double>(clock.uptime() - walker.start).count() * 1000.0);
  return walk;
}

bool FormWalk::isInPage(const Found& each) const {
  // Once a web area was seen, only fields inside one count. Without one, every field outside a
  // toolbar or menu bar does.
  return sawWebArea ? each.inWeb : !each.inBar;
}

}  // namespace tavilune::app
