// The gate around every Pasteboard Manager call of the process, a timed way
// of holding it, and named references whose every operation runs inside it.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/pasteboard.h"
#include "platform/recursive_mutex.h"

namespace tavilune::kit {

class CarbonPasteboard {
 public:
  static constexpr std::string_view clipboardName = platform::Pasteboards::clipboardName;

  CarbonPasteboard(platform::Clock& clock, platform::Pasteboards& pasteboards);

  // Runs `body` holding the gate, waiting as long as it takes.
  template <typename Body>
  auto hold(Body&& body) {
    Gate held(gate_);
    return body();
  }
  // Runs `body` when the gate is had within `limitMs` (below 0 counts as 0);
  // none otherwise.
  template <typename Body>
  auto holdWithin(int64_t limitMs, Body&& body) -> std::conditional_t<
      std::is_void_v<std::invoke_result_t<Body>>, bool, std::optional<std::invoke_result_t<Body>>> {
    const auto limit = std::chrono::milliseconds(limitMs < 0 ? 0 : limitMs);
    if (!gate_.tryLockFor(limit)) return {};
    Gate held(gate_, std::adopt_lock);
    if constexpr (std::is_void_v<std::invoke_result_t<Body>>) {
      body();
      return true;
    } else {
      return body();
    }
  }

  class Reference {
   public:
    Reference(CarbonPasteboard& owner, std::unique_ptr<platform::PasteboardReference> reference);
    ~Reference();
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;

    bool synchronize();
    std::optional<std::size_t> itemCount();
    std::optional<std::vector<std::string>> flavors(std::size_t item);
    std::optional<platform::PasteboardBytes> data(std::size_t item, std::string_view flavor);
    bool clear();
    bool put(platform::PasteboardBytes bytes, std::string_view flavor, std::uint64_t itemID);

   private:
    CarbonPasteboard& owner_;
    std::unique_ptr<platform::PasteboardReference> reference_;
  };

  // None when the Pasteboard Manager makes no reference for the name.
  std::unique_ptr<Reference> reference(std::string_view name);

 private:
  struct Gate {
    explicit Gate(platform::RecursiveMutex& gate) : gate_(gate) { gate_.lock(); }
    Gate(platform::RecursiveMutex& gate, std::adopt_lock_t) : gate_(gate) {}
    ~Gate() { gate_.unlock(); }
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;
    platform::RecursiveMutex& gate_;
  };

  platform::Pasteboards& pasteboards_;
  platform::RecursiveMutex gate_;
};

}  // namespace tavilune::kit
