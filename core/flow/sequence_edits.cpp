#include "core/flow/sequence_edits.h"

#include <atomic>

namespace tavilune::core {

std::uint64_t SequenceEdits::newList() {
  static std::atomic<std::uint64_t> lists{0};
  return ++lists;
}

SequenceEdits::SequenceEdits() : list_(newList()) {}
SequenceEdits::SequenceEdits(const SequenceEdits&) : list_(newList()) {}
SequenceEdits::SequenceEdits(SequenceEdits&& other) noexcept : list_(newList()) {
  other.list_ = newList();
  other.edits_ = 0;
}

SequenceEdits& SequenceEdits::operator=(const SequenceEdits& other) {
  if (this != &other) {
    list_ = newList();
    edits_ = 0;
  }
  return *this;
}

SequenceEdits& SequenceEdits::operator=(SequenceEdits&& other) noexcept {
  if (this != &other) {
    list_ = newList();
    edits_ = 0;
    other.list_ = newList();
    other.edits_ = 0;
  }
  return *this;
}

void SequenceEdits::note(std::size_t from, std::size_t to) {
  last_[edits_ % kept] = Touched{.from = from, .to = to};
  ++edits_;
}

std::optional<std::vector<SequenceEdits::Touched>> SequenceEdits::since(Mark since) const {
  if (since.list != list_ || since.edits > edits_ || edits_ - since.edits > kept) {
    return std::nullopt;
  }
  std::vector<Touched> touched;
  touched.reserve(edits_ - since.edits);
  for (std::uint64_t edit = since.edits; edit < edits_; ++edit) touched.push_back(last_[edit % kept]);
  return touched;
}

}  // namespace tavilune::core
