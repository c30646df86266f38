// The byte buffer a representation holds: shared between every copy of a copy
// and never changed once made, so cloning a copy never copies its content.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace tavilune::core {

using SharedBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// One buffer for every empty representation: no allocation for nothing.
SharedBytes empty_shared_bytes();
SharedBytes make_shared_bytes(std::span<const std::uint8_t> bytes);
SharedBytes make_shared_bytes(std::string_view text);
// Takes the caller's buffer over without copying it.
SharedBytes adopt_shared_bytes(std::vector<std::uint8_t>&& bytes);

}  // namespace tavilune::core
