// The bar while Paste All As is being chosen.
#include "kit/Interface/notif_layout.h"
#include "kit/Interface/shape_words.h"

namespace tavilune::kit::ShapeWords {

NotifContent content(const ShapeChoice& choice, std::optional<std::string> key,
                     const PileMetrics& metrics, const ui::TextMeasurer& measurer) {
  NotifContent content;
  content.sign = NotifContent::Sign::autoSign;
  content.primary = title(choice.shape, choice.items);
  content.button = std::string(paste);
  content.buttonKey = std::move(key);
  content.buttonTakesTheYesKey = true;

  const auto lines = words(choice);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The reason has to be in place before fit() runs, since the bar is measured with its title,
    // button and key around it.
    content.reason = {NotifContent::Run{lines[i]}};
    // The last wording is taken without measuring, so a bar too narrow for all of them still shows
    // a reason.
    const bool last = i + 1 == lines.size();
    if (last || NotifLayout::fit(content, metrics, std::nullopt, measurer).natural <=
                    metrics.notif.widthNext)
      break;
  }
  return content;
}

}  // namespace tavilune::kit::ShapeWords
