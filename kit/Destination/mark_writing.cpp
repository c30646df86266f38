#include "kit/Destination/mark_writing.h"

#include "ui/text.h"

namespace tavilune::kit {

std::string MarkWriting::of(std::string_view whole) {
  const bool cut = whole.size() > headBytes;
  std::string head(whole.substr(0, headBytes));
  const ui::GraphemeEnds ends = ui::graphemeEnds(head, clusters, 0);
  if (ends.headEnds.empty()) return head;
  std::size_t kept = ends.headEnds.size();
  // The head's last cluster may go on past the bytes read.
  if (cut && kept < clusters) --kept;
  if (kept == 0) return {};
  head.resize(ends.headEnds[kept - 1]);
  return head;
}

}  // namespace tavilune::kit
