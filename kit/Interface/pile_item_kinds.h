// Each copy's kind and title decided once. The pile's items are made again
// on every refresh of the Flow, and detecting a kind is the costly part:
// the same kind string and preview always give the same kind and title.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "kit/Interface/pile_item.h"

namespace tavilune::kit {

class PileItemKinds {
 public:
  // Remembers at most `most` copies; past that it starts again.
  explicit PileItemKinds(const platform::DataDetector* detector, std::size_t most = 4096)
      : detector_(detector), most_(most) {}

  PileItem waitingCopy(std::string id, int64_t number, std::string_view coreKind,
                       std::string_view preview, std::optional<std::string> app,
                       const std::optional<std::string>& page);

 private:
  struct Decided {
    ItemKind kind;
    std::string title;
  };

  const platform::DataDetector* detector_;
  std::size_t most_;
  std::unordered_map<std::string, Decided> decided_;
  std::string key_;
};

}  // namespace tavilune::kit
