#include "kit/Interface/pile_speech.h"

namespace tavilune::kit {

std::vector<PileSpoken> PileSpeech::closed(const NotifContent& content, ui::Size size,
                                           std::optional<ui::Rect> button) {
  std::vector<PileSpoken> entries{{.id = "notif",
                                   .role = PileSpoken::Role::button(),
                                   .label = content.spoken(),
                                   .value = "Opens the pile",
                                   .frame = {0, 0, size.width, size.height},
                                   .press = PileHit{PileHit::Bare::notif}}};
  if (content.button && button)
    entries.push_back({.id = "answer",
                       .role = PileSpoken::Role::button(),
                       .label = *content.button,
                       .frame = *button,
                       .press = PileHit{PileHit::Bare::notifButton}});
  return entries;
}

}  // namespace tavilune::kit
