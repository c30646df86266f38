// The option tags and how they read on the bar.
#include "kit/Interface/notif_extras.h"

namespace tavilune::kit {

std::vector<std::string> NotifExtras::tagsFor(bool plainText, bool joinLines, bool thenTab) {
  std::vector<std::string> tags;
  if (plainText) tags.emplace_back("Plain Text");
  if (joinLines) tags.emplace_back("Join Lines");
  if (thenTab) tags.emplace_back("Then Tab");
  return tags;
}

std::optional<std::string> NotifExtras::tag() const {
  if (tags.empty()) return std::nullopt;
  std::string joined = tags.front();
  for (size_t i = 1; i < tags.size(); ++i) joined.append(", ").append(tags[i]);
  return joined;
}

}  // namespace tavilune::kit
