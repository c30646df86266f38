// Reading a file's fields by offset, in either byte order, each read
// checked against the data's length: picture headers come from outside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

namespace tavilune::platform::sim {

class ByteReader {
 public:
  ByteReader(std::span<const uint8_t> data, bool bigEndian) : data_(data), bigEndian_(bigEndian) {}

  bool has(std::size_t at, std::size_t count) const {
    return at <= data_.size() && count <= data_.size() - at;
  }
  bool startsWith(std::size_t at, const char* text) const {
    const std::size_t length = std::strlen(text);
    return has(at, length) && std::memcmp(data_.data() + at, text, length) == 0;
  }
  std::optional<uint32_t> u16(std::size_t at) const {
    if (!has(at, 2)) return std::nullopt;
    const uint32_t a = data_[at], b = data_[at + 1];
    return bigEndian_ ? (a << 8 | b) : (b << 8 | a);
  }
  std::optional<uint32_t> u32(std::size_t at) const {
    const auto first = u16(at), second = u16(at + 2);
    if (!first || !second) return std::nullopt;
    return bigEndian_ ? (*first << 16 | *second) : (*second << 16 | *first);
  }
  uint8_t byte(std::size_t at) const { return data_[at]; }
  // The `count` bytes at `at`; call only where has(at, count).
  std::span<const uint8_t> bytes(std::size_t at, std::size_t count) const {
    return data_.subspan(at, count);
  }
  std::size_t size() const { return data_.size(); }

 private:
  std::span<const uint8_t> data_;
  bool bigEndian_;
};

// Calls `visit(marker, at, length)` with each marker segment of a JPEG file
// before its first scan, in order (`at` is where the marker stands, `length`
// the segment's own length field), until `visit` answers true; answers
// whether it did. A file that is no JPEG or whose layout breaks ends the walk.
template <class Visit>
bool walkJpegSegments(const ByteReader& in, Visit visit) {
  if (!in.has(0, 2) || in.byte(0) != 0xFF || in.byte(1) != 0xD8) return false;
  std::size_t at = 2;
  while (in.has(at, 2)) {
    if (in.byte(at) != 0xFF) return false;
    const uint8_t marker = in.byte(at + 1);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return false;  // the end, or the scan
    const auto length = in.u16(at + 2);
    if (!length || *length < 2) return false;
    if (visit(marker, at, *length)) return true;
    at += 2 + *length;
  }
  return false;
}

}  // namespace tavilune::platform::sim
