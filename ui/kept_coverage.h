// Blurred shadows kept between frames. A shadow is a blur of one filled
// outline, and the open pile casts the same outline's shadow from every card
// of a size, frame after frame: its blurred coverage is the same bytes each
// time, so it is made once and painted again. Bounded, least recently used
// first out; entries are keyed only by what the coverage depends on.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tavilune::ui {

class KeptCoverage {
 public:
  // A blurred coverage (an A8 picture), placed `x`, `y` device pixels from
  // the point its key was measured from.
  struct Piece {
    cairo_surface_t* surface = nullptr;  // a reference the holder destroys
    int x = 0, y = 0;
  };

  explicit KeptCoverage(std::size_t byteLimit = kDefaultByteLimit);
  ~KeptCoverage();
  KeptCoverage(const KeptCoverage&) = delete;
  KeptCoverage& operator=(const KeptCoverage&) = delete;

  // The cache the Cairo canvas paints shadows from, one a thread.
  static KeptCoverage& shared();

  // The piece kept under `key`, referenced for the caller; none if missing.
  Piece find(const std::string& key);
  // Keeps a reference to `piece.surface` under `key`; a picture larger than
  // the whole bound is not kept.
  void keep(const std::string& key, Piece piece);
  void clear();
  // Moves every piece kept here into `to`, which keeps those it lacks and
  // makes room as its bound asks; nothing is left here.
  void moveInto(KeptCoverage& to);

  std::size_t keptBytes() const;
  std::int64_t hits() const;
  std::int64_t misses() const;

  static constexpr std::size_t kDefaultByteLimit = std::size_t{16} << 20;

 private:
  struct Entry {
    std::string key;
    Piece piece;
    std::size_t bytes;
  };
  void evictTo(std::size_t limit);

  const std::size_t byteLimit_;
  mutable std::mutex mutex_;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  std::size_t bytes_ = 0;
  std::int64_t hits_ = 0, misses_ = 0;
};

}  // namespace tavilune::ui
