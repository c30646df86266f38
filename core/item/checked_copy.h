// A copy as it was read, with the work on its bytes done: the application's
// marker types and a file's icons taken out, its representations made
// canonical, its kind and the validity of its text learnt. Made on any
// thread, so the copy joins the Flow on the main thread without a byte read.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/item/clipboard_entry.h"

namespace tavilune::core {

class CheckedCopy {
 public:
  CheckedCopy() = default;
  // Pure: safe on any thread, the buffers shared, never changed.
  static CheckedCopy of(std::vector<Representation> read);

  // The representations as they were read.
  const std::vector<Representation>& read() const { return read_; }
  // Whether one of them is a marker of confidential or temporary data.
  bool marked() const { return marked_; }
  // The copy to keep, given its id, time and source; its kind already known.
  ClipboardEntry stamped(std::string id, std::uint64_t created_at, std::optional<Source> source) const;
  // The copy as it will be kept, without its id, time and source.
  const ClipboardEntry& kept() const { return kept_; }
  // Its preview, made beside the check so the Flow's list reads it ready.
  void learn_preview(std::string preview) { kept_.known_preview = std::move(preview); }
  // What its text reads as, read beside the check for the same reason.
  void learn_readings(std::shared_ptr<const several::KnownReading> reading,
                      std::shared_ptr<const KnownTextReading> text_reading) {
    kept_.known_reading = std::move(reading);
    kept_.known_text_reading = std::move(text_reading);
  }

 private:
  std::vector<Representation> read_;
  ClipboardEntry kept_;
  bool marked_ = false;
};

}  // namespace tavilune::core
