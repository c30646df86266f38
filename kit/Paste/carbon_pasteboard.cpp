/*
 * Sends each operation on a pasteboard reference through its owner's gate, from making the
 * reference to releasing it. A Reference keeps a plain C++ reference to its owner, so the
 * CarbonPasteboard must outlive it.
 */
#include "kit/Paste/carbon_pasteboard.h"

#include "base/idle_path.h"

namespace tavilune::kit {

CarbonPasteboard::CarbonPasteboard(platform::Clock& clock, platform::Pasteboards& pasteboards)
    : pasteboards_(pasteboards), gate_(clock) {}

std::unique_ptr<CarbonPasteboard::Reference> CarbonPasteboard::reference(std::string_view name) {
  // The return type is spelled out because the two returns, nullptr and a unique_ptr, would not
  // deduce to one type.
  return hold([&]() -> std::unique_ptr<Reference> {
    auto made = pasteboards_.reference(name);
    if (!made) return nullptr;
    return std::make_unique<Reference>(*this, std::move(made));
  });
}

CarbonPasteboard::Reference::Reference(CarbonPasteboard& owner,
                                       std::unique_ptr<platform::PasteboardReference> reference)
    : owner_(owner), reference_(std::move(reference)) {}

CarbonPasteboard::Reference::~Reference() {
  // Released here by hand, since the member's own destruction would come after the gate is let go.
  owner_.hold([&] { reference_.reset(); });
}

TAVILUNE_IDLE_PATH bool CarbonPasteboard::Reference::synchronize() {
  return owner_.hold([&] { return reference_->synchronize(); });
}

std::optional<std::size_t> CarbonPasteboard::Reference::itemCount() {
  return owner_.hold([&] { return reference_->itemCount(); });
}

std::optional<std::vector<std::string>> CarbonPasteboard::Reference::flavors(std::size_t item) {
  return owner_.hold([&] { return reference_->flavors(item); });
}

std::optional<platform::PasteboardBytes> CarbonPasteboard::Reference::data(std::size_t item,
                                                                           std::string_view flavor) {
  return owner_.hold([&] { return reference_->data(item, flavor); });
}

bool CarbonPasteboard::Reference::clear() {
  return owner_.hold([&] { return reference_->clear(); });
}

bool CarbonPasteboard::Reference::put(platform::PasteboardBytes bytes, std::string_view flavor,
                                      std::uint64_t itemID) {
  // Refused before the gate is taken, so an item ID of 0 never waits and never reaches the
  // platform.
  if (itemID == 0) return false;
  return owner_.hold([&] { return reference_->put(std::move(bytes), flavor, itemID); });
}

}  // namespace tavilune::kit
