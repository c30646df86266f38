// What a copy carried out of the pile writes on the drag pasteboard: a copy
// holding files leaves as those files, one item each; any other copy as one
// item carrying every form it was read in, in its order. A file named by
// reference leaves under the path the workspace gives it now.
#pragma once

#include <vector>

#include "core/engine/representation_data.h"
#include "platform/pasteboard.h"
#include "platform/workspace.h"

namespace tavilune::kit {

struct DragWriters {
  // Empty when the copy has no representation: no drag starts then.
  static std::vector<platform::PasteboardItem> of(const std::vector<core::RepresentationData>& representations,
                                                  const platform::Workspace& workspace);
};

}  // namespace tavilune::kit
