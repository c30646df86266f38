// The pile's rows as one shared list: a copy shares it and only a change
// makes a list of its own, so the scene made for every frame of a pull
// takes the hundreds of waiting rows without copying them.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "kit/Interface/pile_item.h"

namespace tavilune::kit {

class PileRows {
 public:
  PileRows() = default;
  PileRows(std::vector<PileRow> rows);
  PileRows(std::initializer_list<PileRow> rows) : PileRows(std::vector<PileRow>(rows)) {}

  std::size_t size() const { return rows_ ? rows_->size() : 0; }
  bool empty() const { return size() == 0; }
  const PileRow* data() const { return rows_ ? rows_->data() : nullptr; }
  const PileRow* begin() const { return data(); }
  const PileRow* end() const { return data() + size(); }
  const PileRow& operator[](std::size_t i) const { return (*rows_)[i]; }
  const PileRow& front() const { return rows_->front(); }
  const PileRow& back() const { return rows_->back(); }

  // The row `i` to change, in a list of this one's own.
  PileRow& edit(std::size_t i) { return own()[i]; }
  void push_back(PileRow row) { own().push_back(std::move(row)); }
  template <class... Args>
  PileRow& emplace_back(Args&&... args) {
    return own().emplace_back(std::forward<Args>(args)...);
  }
  void clear() { rows_.reset(); }

  friend bool operator==(const PileRows& a, const PileRows& b);

 private:
  // The list this one alone holds, copied first when it is shared.
  std::vector<PileRow>& own();

  std::shared_ptr<std::vector<PileRow>> rows_;
};

}  // namespace tavilune::kit
