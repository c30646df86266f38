// Pasteboards: the named pasteboards of the desktop with their change count
// and items, and the Pasteboard Manager's references with their cheap change
// test and the snapshot each synchronisation takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/property_list.h"

namespace tavilune::platform {

// The standard pasteboard types of the data a drop may carry.
namespace pasteboardType {
inline constexpr const char* string = "public.utf8-plain-text";
inline constexpr const char* fileURL = "public.file-url";
inline constexpr const char* url = "public.url";
inline constexpr const char* rtf = "public.rtf";
inline constexpr const char* html = "public.html";
inline constexpr const char* png = "public.png";
inline constexpr const char* tiff = "public.tiff";
}  // namespace pasteboardType

// Bytes handed around by reference: a read shares the pasteboard's buffer.
using PasteboardBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

PasteboardBytes pasteboardBytes(std::string_view text);

// One item to write: its types in order, each with its bytes.
struct PasteboardItem {
  struct Entry {
    std::string type;
    PasteboardBytes bytes;
    // Written right after `bytes` as one: a second piece (a paste's
    // separator), so a long copy is written without first being joined.
    PasteboardBytes appended;
  };
  std::vector<Entry> entries;

  // A type set again replaces its bytes and keeps its place.
  void set(std::string type, PasteboardBytes bytes, PasteboardBytes appended = nullptr);
  std::vector<std::string> types() const;
};

class Pasteboard {
 public:
  virtual ~Pasteboard() = default;
  virtual const std::string& name() const = 0;
  virtual int64_t changeCount() const = 0;
  // Empties the pasteboard; answers the new change count.
  virtual int64_t clearContents() = 0;
  // Adds the items (after a clear); the change count stays. False when refused.
  virtual bool writeObjects(const std::vector<PasteboardItem>& items) = 0;
  // Each item's types in order; none when no item list can be had.
  virtual std::optional<std::vector<std::vector<std::string>>> itemTypes() = 0;
  // One type of one item; none when absent or its provider gave nothing in time.
  virtual std::optional<PasteboardBytes> data(std::size_t item, std::string_view type) = 0;
  // The first item's data of that type, read as a property list.
  virtual std::optional<PropertyList> propertyList(std::string_view type) = 0;
};

// A named Pasteboard Manager reference. Reads answer from the snapshot taken
// by the last synchronisation, even after the pasteboard moved on.
class PasteboardReference {
 public:
  virtual ~PasteboardReference() = default;
  // True when the pasteboard changed since the previous synchronisation.
  virtual bool synchronize() = 0;
  virtual std::optional<std::size_t> itemCount() = 0;
  virtual std::optional<std::vector<std::string>> flavors(std::size_t item) = 0;
  virtual std::optional<PasteboardBytes> data(std::size_t item, std::string_view flavor) = 0;
  virtual bool clear() = 0;
  // `itemID` 0 names no item.
  virtual bool put(PasteboardBytes bytes, std::string_view flavor, std::uint64_t itemID) = 0;
};

class Pasteboards {
 public:
  virtual ~Pasteboards() = default;
  virtual Pasteboard& general() = 0;
  virtual Pasteboard& drag() = 0;
  // A new pasteboard with a name nobody else uses.
  virtual Pasteboard& unique() = 0;
  // The Pasteboard Manager's reference for a name; none when it cannot be made.
  virtual std::unique_ptr<PasteboardReference> reference(std::string_view managerName) = 0;
  // The Pasteboard Manager's name of the general pasteboard.
  static constexpr std::string_view clipboardName = "com.apple.pasteboard.clipboard";
};

}  // namespace tavilune::platform
