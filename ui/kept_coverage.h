// Blurred shadows kept between frames. A shadow is a blur of one filled
// outline, and the open pile casts the same outline's shadow from every card
// of a size, frame after frame: its blurred coverage is the same bytes each
// time, so it is made once and painted again. Bounded, least recently used
// first out; entries are keyed only by what the coverage depends on.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/picture_pool.h"

namespace tavilune::ui {

class KeptCoverage {
 public:
  // A blurred coverage (an A8 picture), placed `x`, `y` device pixels from
  // the point its key was measured from.
  struct Piece {
    cairo_surface_t* surface = nullptr;  // a reference the holder destroys
    int x = 0, y = 0;
  };

  // What a store keeps anew while a picture is drawn once (`ForOnePicture`):
  // what is costly to make again, for that picture alone, or nothing.
  enum class InOnePicture { keptForIt, notKept };

  explicit KeptCoverage(std::size_t byteLimit = kDefaultByteLimit,
                        InOnePicture inOnePicture = InOnePicture::keptForIt);
  ~KeptCoverage();
  KeptCoverage(const KeptCoverage&) = delete;
  KeptCoverage& operator=(const KeptCoverage&) = delete;

  // The cache the Cairo canvas paints shadows from, one a thread.
  static KeptCoverage& shared();

  // While one lives, a picture drawn once (a band at a time) is drawn on
  // its thread: the stores there paint what they hold, and what they would
  // keep anew is kept in stores of the picture's own, gone with it, or not
  // at all. The picture leaves the thread's memory as it found it.
  class ForOnePicture {
   public:
    ForOnePicture();
    ~ForOnePicture();
    ForOnePicture(const ForOnePicture&) = delete;
    ForOnePicture& operator=(const ForOnePicture&) = delete;

   private:
    friend class KeptCoverage;
    // The picture's own store beside `store`, made when first asked for.
    KeptCoverage& besides(const KeptCoverage& store);
    std::map<const KeptCoverage*, std::unique_ptr<KeptCoverage>> stores_;
    ForOnePicture* outer_;
  };
  // Whether a `ForOnePicture` is open on this thread.
  static bool drawingOnePicture();

  // The piece kept under `key`, referenced for the caller; none if missing.
  Piece find(const std::string& key);
  // Keeps a reference to `piece.surface` under `key`; a picture larger than
  // the whole bound is not kept.
  void keep(const std::string& key, Piece piece);
  // Keeps `piece` as `keep` does, in place of one kept under `key`.
  void keepInstead(const std::string& key, Piece piece);
  void clear();
  // Lets go of every piece kept under a key that starts with `prefix`.
  void forgetStartingWith(const std::string& prefix);
  // Moves every piece kept here into `to`, which keeps those it lacks and
  // makes room as its bound asks; nothing is left here.
  void moveInto(KeptCoverage& to);

  // A kept piece with no Cairo object: its pixels, their shape and what the
  // picture carried besides, for another thread to keep as its own.
  struct Loose {
    std::string key;
    int x = 0, y = 0;
    cairo_format_t format = CAIRO_FORMAT_A8;
    int width = 0, height = 0, stride = 0;
    PicturePool::Bytes pixels;
    // Puts back on the new picture what the kept one carried; may be empty.
    std::function<void(cairo_surface_t*)> carried;
  };
  // What a kept picture carries besides its pixels, as `Loose::carried`.
  using Carried = std::function<std::function<void(cairo_surface_t*)>(cairo_surface_t*)>;
  // Every piece kept here, least recently used first, its picture destroyed
  // here; nothing is left. `carried` tells what each picture carried.
  std::vector<Loose> loosen(const Carried& carried = {});
  // Keeps each of `pieces` in a picture made here over its pixels.
  void keepLoose(std::vector<Loose> pieces);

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
  void keepPiece(const std::string& key, Piece piece, bool instead);

  // The store of the picture drawn once on this thread now that keeps what
  // this one would; none when there is no such picture or this is one.
  KeptCoverage* aside() const;

  const std::size_t byteLimit_;
  const InOnePicture inOnePicture_;
  bool ownedByAPicture_ = false;
  mutable std::mutex mutex_;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  std::size_t bytes_ = 0;
  std::int64_t hits_ = 0, misses_ = 0;
};

}  // namespace tavilune::ui
