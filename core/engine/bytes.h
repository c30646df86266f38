// The bytes of a representation as they cross the engine's boundary: one
// immutable buffer shared by the application and the core, so a copy going in
// or a paste coming out never copies its content, and neither side can change
// what the other reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

#include "core/item/shared_bytes.h"

namespace tavilune::core {

class Bytes {
 public:
  Bytes() : buffer_(empty_shared_bytes()) {}
  // Takes the caller's buffer over.
  Bytes(std::vector<std::uint8_t>&& bytes)  // NOLINT: implicit, as the buffer it replaces
      : buffer_(adopt_shared_bytes(std::move(bytes))) {}
  Bytes(const std::vector<std::uint8_t>& bytes)  // NOLINT
      : buffer_(make_shared_bytes(bytes)) {}
  Bytes(std::initializer_list<std::uint8_t> bytes)
      : buffer_(adopt_shared_bytes(std::vector<std::uint8_t>(bytes))) {}
  template <std::input_iterator It>
  Bytes(It first, It last)
      : buffer_(adopt_shared_bytes(std::vector<std::uint8_t>(first, last))) {}
  explicit Bytes(SharedBytes buffer) : buffer_(std::move(buffer)) {}

  const std::uint8_t* data() const { return buffer_->data(); }
  std::size_t size() const { return buffer_->size(); }
  bool empty() const { return buffer_->empty(); }
  const std::uint8_t* begin() const { return data(); }
  const std::uint8_t* end() const { return data() + size(); }
  std::uint8_t operator[](std::size_t i) const { return (*buffer_)[i]; }
  // Read as the vector it is.
  operator const std::vector<std::uint8_t>&() const { return *buffer_; }  // NOLINT
  const SharedBytes& shared() const { return buffer_; }

  friend bool operator==(const Bytes& a, const Bytes& b) { return *a.buffer_ == *b.buffer_; }

 private:
  SharedBytes buffer_;
};

}  // namespace tavilune::core
