// The field ids a form reader has handed out, looked up from the id and
// from the element alike in constant time: naming every field of a large
// form stays linear in its fields.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/accessibility.h"

namespace tavilune::app {

class FieldIds {
 public:
  std::optional<platform::AXElement> element(const std::string& id) const {
    const auto found = elements_.find(id);
    if (found == elements_.end()) return std::nullopt;
    return found->second;
  }
  const std::string* idOf(const platform::AXElement& element) const {
    const auto found = ids_.find(element);
    return found == ids_.end() ? nullptr : &found->second;
  }
  void add(const std::string& id, const platform::AXElement& element) {
    elements_.emplace(id, element);
    ids_.emplace(element, id);
  }
  // Room for `more` ids beyond those held, so naming a large form rehashes once.
  void reserve(std::size_t more) {
    elements_.reserve(elements_.size() + more);
    ids_.reserve(ids_.size() + more);
  }
  void clear() {
    elements_.clear();
    ids_.clear();
  }

 private:
  struct ElementHash {
    std::size_t operator()(const platform::AXElement& e) const {
      return std::hash<uint64_t>{}(e.id) ^ (std::hash<int32_t>{}(e.pid) << 1);
    }
  };
  std::unordered_map<std::string, platform::AXElement> elements_;
  std::unordered_map<platform::AXElement, std::string, ElementHash> ids_;
};

}  // namespace tavilune::app
