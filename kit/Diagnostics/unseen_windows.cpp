// The level rule, the reading of the window and display lists, the seeing
// rule and the watch's looks.
#include "kit/Diagnostics/unseen_windows.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "base/overloaded.h"
#include "kit/Diagnostics/decimal_text.h"

namespace tavilune::kit {

using platform::Rect;

// Sinks window levels into a band at the bottom of the window stack and works out which windows of
// one process could still be seen. The seeing rule works on plain data: the server's window
// descriptions become Listed entries, the displays become frames, and seen compares the two in
// list order. The watch repeats that on a serial queue and gathers the results in a State behind
// one mutex, which readers lock to take copies. Failed listings become empty lists, so a look then
// finds nothing.
UnseenWindows::Band UnseenWindows::band(const platform::WindowServer& server) {
  return {server.level(platform::WindowLevelKey::minimum)};
}

int64_t UnseenWindows::iconsLevel(const platform::WindowServer& server) {
  return server.level(platform::WindowLevelKey::desktopIcon);
}

// Keeps the order of levels around statusBarLevel while squeezing them into 17 steps. The distance
// from 25 is cut to -8..8 and added to the middle of the band: 26 gives lowest + 9, 20 gives
// lowest + 3, and both 33 and 101 give lowest + 16. Levels more than 8 away on the same side
// therefore end up equal.
int64_t UnseenWindows::level(int64_t asked, bool unseen, Band band) {
  if (!unseen) return asked;
  // A level already in the band stays as it is, so applying the rule to its own result changes
  // nothing.
  if (asked >= band.lowest && asked <= band.highest()) return asked;
  const int64_t offset = std::clamp<int64_t>(asked - statusBarLevel, -8, 8);
  return std::clamp(band.level() + offset, band.lowest, band.highest());
}

namespace {

// Reads a value that may be fractional, such as the alpha. Whole numbers are widened; a missing
// key, a string or a rectangle gives nullopt, and the caller picks the default.
std::optional<double> number(const platform::WindowDescription& description, const char* key) {
  auto found = description.find(key);
  if (found == description.end()) return std::nullopt;
  using Number = std::optional<double>;
  return std::visit(base::overloaded{
                        [](int64_t whole) -> Number { return static_cast<double>(whole); },
                        [](double real) -> Number { return real; },
                        [](const std::string&) -> Number { return std::nullopt; },
                        [](const Rect&) -> Number { return std::nullopt; },
                    },
                    found->second);
}

std::optional<int64_t> describedNumber(const platform::WindowDescription& description,
                                       const char* key) {
  auto found = description.find(key);
  if (found == description.end()) return std::nullopt;
  using Whole = std::optional<int64_t>;
  return std::visit(base::overloaded{
                        [](int64_t whole) -> Whole { return whole; },
                        // A real number counts only when it is a whole number an integer can hold.
                        [](double real) -> Whole {
                          // The upper bound is exclusive because 2^63 itself does not fit in
                          // int64_t, and casting a value out of range is undefined behaviour. NaN
                          // fails the comparisons, so it never reaches the cast.
                          if (real >= -0x1p63 && real < 0x1p63 && real == std::trunc(real)) {
                            return static_cast<int64_t>(real);
                          }
                          return std::nullopt;
                        },
                        [](const std::string&) -> Whole { return std::nullopt; },
                        [](const Rect&) -> Whole { return std::nullopt; },
                    },
                    found->second);
}

// A missing key and a value of another type both give the empty string, so a caller can't tell
// them from a name that is really empty.
std::string text(const platform::WindowDescription& description, const char* key) {
  auto found = description.find(key);
  if (found == description.end()) return "";
  return std::visit(base::overloaded{
                        [](const std::string& value) { return value; },
                        [](int64_t) { return std::string(); },
                        [](double) { return std::string(); },
                        [](const Rect&) { return std::string(); },
                    },
                    found->second);
}

}  // namespace

std::vector<UnseenWindows::Listed> UnseenWindows::onScreen(const platform::WindowServer& server) {
  namespace key = platform::windowInfo;
  std::vector<Listed> windows;
  const auto descriptions = server.onScreenWindows();
  if (!descriptions) return windows;
  // The server's order is kept, because seen takes an earlier entry to be in front of a later one.
  for (const auto& description : *descriptions) {
    const auto windowNumber = describedNumber(description, key::number);
    const auto owner = describedNumber(description, key::ownerPID);
    // The owner is checked against the 32-bit range before it is narrowed. Without this a large
    // value such as 2^40 could turn into another process's id.
    if (!windowNumber || !owner || *owner < INT32_MIN || *owner > INT32_MAX) continue;
    Listed listed;
    listed.number = *windowNumber;
    listed.owner = static_cast<int32_t>(*owner);
    listed.ownerName = text(description, key::ownerName);
    listed.name = text(description, key::name);
    // Layer and alpha are optional: an unreadable layer counts as 0 and an unreadable alpha as
    // fully opaque, so the window stays in the list and can still be reported.
    listed.layer = describedNumber(description, key::layer).value_or(0);
    listed.alpha = number(description, key::alpha).value_or(1.0);
    if (auto found = description.find(key::bounds); found != description.end()) {
      // Bounds of another type leave the default rectangle in place; the entry itself is kept.
      if (auto* rect = std::get_if<Rect>(&found->second)) listed.bounds = *rect;
    }
    windows.push_back(std::move(listed));
  }
  return windows;
}

std::vector<Rect> UnseenWindows::displays(const platform::Screens& screens) {
  std::vector<Rect> frames;
  if (auto displays = screens.activeDisplays()) {
    for (const auto& display : *displays) frames.push_back(display.frame);
  }
  return frames;
}

// Cuts each window of the process into one piece per display and reports the window as soon as one
// piece is uncovered. The window's own layer plays no part; only its place in the list says what
// lies in front of it.
std::vector<UnseenWindows::Listed> UnseenWindows::seen(int32_t pid,
                                                       const std::vector<Listed>& windows,
                                                       const std::vector<Rect>& displays,
                                                       int64_t iconsLevel) {
  std::vector<Listed> visible;
  for (size_t i = 0; i < windows.size(); ++i) {
    const Listed& window = windows[i];
    // Written as a negation so that a NaN alpha is skipped along with zero and negative ones.
    if (window.owner != pid || !(window.alpha > 0)) continue;
    auto hidden = [&](const Rect& piece) {
      // Only entries before index i are in front. One of them must contain the whole piece: two
      // windows that cover it only together do not hide it, so the rule leans towards reporting a
      // window as seen.
      for (size_t j = 0; j < i; ++j) {
        const Listed& front = windows[j];
        // Only an opaque desktop-picture window of another process hides ours.
        if (front.owner != pid && front.alpha >= 1.0 && front.layer < iconsLevel &&
            front.bounds.contains(piece)) {
          return true;
        }
      }
      return false;
    };
    bool seenHere = false;
    for (const Rect& display : displays) {
      // Checking per display lets a separate picture window on each display hide its own part. A
      // window from x = 50 to 150 across displays that meet at 100 is tested as 50 to 100 and 100
      // to 150.
      const auto piece = window.bounds.intersection(display);
      if (!piece || piece->isEmpty()) continue;
      if (!hidden(*piece)) {
        seenHere = true;
        break;
      }
    }
    if (seenHere) visible.push_back(window);
  }
  return visible;
}

std::vector<UnseenWindows::Listed> UnseenWindows::seen(const platform::WindowServer& server,
                                                       const platform::Screens& screens,
                                                       int32_t ownPid) {
  return seen(ownPid, onScreen(server), displays(screens), iconsLevel(server));
}

std::string UnseenWindows::Watch::Sighting::said() const {
  // The cast drops the fraction, so a width of 300.9 is written as 300.
  auto whole = [](double value) { return std::to_string(static_cast<int64_t>(value)); };
  std::string line = "window " + std::to_string(window.number) + " at level " +
                     std::to_string(window.layer) + ", alpha " + decimalText(window.alpha) + ", " +
                     whole(window.bounds.width) + " × " + whole(window.bounds.height) + " at (" +
                     whole(window.bounds.minX()) + ", " + whole(window.bounds.minY()) +
                     "), seen at " + std::to_string(looks) + " looks";
  if (!during.empty()) line += ", first during " + during;
  return line;
}

// The state keeps references to the server and the screens, so both must outlive the watch and any
// look still running on the queue.
UnseenWindows::Watch::Watch(platform::Executor& executor, const platform::WindowServer& server,
                            const platform::Screens& screens, int32_t ownPid)
    : queue_(executor.serialQueue(queueName)),
      state_(std::make_shared<State>(server, screens, ownPid)) {}

void UnseenWindows::Watch::State::look() {
  // The window server is asked outside the lock, so readers never wait on it.
  const auto visible = seen(server, screens, ownPid);
  std::lock_guard guard(lock);
  ++taken;
  for (const Listed& window : visible) {
    // The first sighting stores the window and the current label with a count of 1. Later looks
    // find the number already in the map and only raise the count, so bounds, level and label stay
    // those of the first time.
    auto [slot, added] = kept.try_emplace(window.number, Sighting{window, during, 1});
    if (!added) ++slot->second.looks;
  }
}

void UnseenWindows::Watch::start(double seconds) {
  // The lock is held from the check to the storing of the timer, so two threads calling start
  // together can't both create one.
  std::lock_guard guard(state_->lock);
  if (state_->timer) return;
  // The callbacks hold the state weakly, so they don't keep it alive once the watch is gone; a
  // look that comes later finds nothing to lock and does nothing.
  std::weak_ptr<State> weak = state_;
  auto lookIfAlive = [weak] {
    if (auto state = weak.lock()) state->look();
  };
  // The timer alone would leave the first interval unwatched, so one look is posted right away.
  queue_.post(lookIfAlive);
  const auto interval =
      std::chrono::duration_cast<platform::Nanoseconds>(std::chrono::duration<double>(seconds));
  state_->timer = queue_.startRepeatingTimer(interval, lookIfAlive);
}

bool UnseenWindows::Watch::isLooking() const {
  std::lock_guard guard(state_->lock);
  return state_->timer.has_value();
}

void UnseenWindows::Watch::note(std::string label) {
  std::lock_guard guard(state_->lock);
  state_->during = std::move(label);
}

int64_t UnseenWindows::Watch::looks() const {
  std::lock_guard guard(state_->lock);
  return state_->taken;
}

std::vector<UnseenWindows::Watch::Sighting> UnseenWindows::Watch::sightings() const {
  std::lock_guard guard(state_->lock);
  std::vector<Sighting> out;
  for (const auto& [number, sighting] : state_->kept) out.push_back(sighting);
  return out;  // the map keeps them ascending by window number
}

}  // namespace tavilune::kit
