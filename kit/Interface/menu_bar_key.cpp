// The menu-bar icon's tooltip.
#include "kit/Interface/menu_bar_key.h"

#include <string_view>

#include "kit/Interface/notif_facts.h"

namespace tavilune::kit {
namespace {

// The result is a view into `text` and must not outlive it; text that is all white space gives an
// empty view.
std::string_view trimmed(std::string_view text) {
  constexpr std::string_view space = " \t\n\r\v\f";
  const auto first = text.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace

MenuBarKey MenuBarKey::from(const NotifFacts& f) {
  // With a blocker and 3 copies waiting this gives an outline icon and a count of 3, the pair
  // `help` words as "for now".
  return {.filled = f.flowOn && !f.passesOnce && !f.blocker && (f.waiting > 0 || f.repeats),
          .count = f.flowOn ? std::optional<int64_t>(f.waiting) : std::nullopt};
}

std::string MenuBarKey::help(const std::optional<std::string>& toggleChord) const {
  // No chord and a blank one both become an empty view, which `withChord` leaves out of the
  // sentence.
  const std::string_view chord = toggleChord ? trimmed(*toggleChord) : std::string_view{};
  const auto withChord = [&](std::string sentence, std::string_view action) {
    if (!chord.empty()) sentence.append(" ").append(chord).append(action);
    return sentence;
  };
  // Tested first, since the lines below read `*count`.
  if (!count) return withChord("Tavilune. Flow is off. Click to open it.", " turns it on.");
  if (*count > 0) {
    const std::string waiting =
        *count == 1 ? std::string("1 copy waits") : std::to_string(*count) + " copies wait";
    return (filled ? "Tavilune. ⌘V pastes the next one. " : "Tavilune. ⌘V is the Mac's for now. ") +
           waiting + ".";
  }
  // No copy waits from here on, so a key made by `from` is filled only because the last paste
  // repeats.
  if (filled) return "Tavilune. ⌘V pastes the last one again.";
  return withChord("Tavilune. Flow is on. It starts with your next copy.", " turns it off.");
}

}  // namespace tavilune::kit
