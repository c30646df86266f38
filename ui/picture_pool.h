// Picture memory for drawing: every layer, blur and canvas wants a fresh
// picture the size of what it covers, and a frame asks for the same sizes as
// the one before. Asking the system for each one costs a page fault every
// 4 KB, more than the drawing; the pool keeps freed pictures by size class
// and hands them out again, bounded by what the last frames asked for, so the
// process allocator keeps its defaults and memory goes back once drawing
// stops asking for it. A frame ends wherever a canvas is done with: a
// window's frame, a band of a screen picture, a drawing made apart.
#pragma once

#include <cairo.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace tavilune::ui {

class PicturePool {
 public:
  // Keeps at most `keepLimit` bytes of free pictures, and once a frame ends
  // no more than the last `kDemandFrames` frames asked for; a picture unused
  // for `idleFrames` frames goes back to the system, one of `kLargePicture`
  // bytes or more when the frame it was given back in ends.
  explicit PicturePool(std::size_t keepLimit = kDefaultKeepLimit, int idleFrames = kDefaultIdleFrames);
  ~PicturePool();
  PicturePool(const PicturePool&) = delete;
  PicturePool& operator=(const PicturePool&) = delete;

  // The pool the drawing layer draws with.
  static PicturePool& shared();

  // A transparent image surface whose pixels come from the pool and return to
  // it when the surface is destroyed. Sizes below 1 pixel, or memory the
  // system refuses, give Cairo's own surface (an error surface at worst).
  cairo_surface_t* surface(cairo_format_t format, int width, int height);
  // Whether `surface` came from `surface` on pages fresh from the system,
  // which read as zeros and are not held until written: what a canvas
  // drawing into it asks for ahead (`FreshPages`).
  static bool madeOnFreshPages(cairo_surface_t* surface);

  // Scratch bytes (not cleared), back in the pool when the holder goes.
  class Bytes {
   public:
    Bytes() = default;
    Bytes(Bytes&& other) noexcept;
    Bytes& operator=(Bytes&& other) noexcept;
    ~Bytes();
    std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }

   private:
    friend class PicturePool;
    Bytes(PicturePool* pool, std::uint8_t* data, std::size_t size, std::size_t capacity)
        : pool_(pool), data_(data), size_(size), capacity_(capacity) {}
    PicturePool* pool_ = nullptr;
    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
  };
  Bytes bytes(std::size_t size);

  // A picture's pixels, to hand to another thread without its surface:
  // those of a surface this pool lent, taken from it when the caller holds
  // its only reference, else a copy. Rows are `cairo_image_surface_get_stride`
  // apart. Destroys the caller's reference.
  Bytes pixelsOf(cairo_surface_t* surface);
  // An image surface over `pixels` (`pixelsOf`'s), which go back to the pool
  // with it; Cairo's own error surface when they do not fit.
  cairo_surface_t* surfaceOver(Bytes pixels, cairo_format_t format, int width, int height, int stride);

  // A frame has ended: pictures left unused for the idle count go back.
  void frameEnded();
  // Memory is short: every free picture goes back now.
  void releaseAll();

  // Free bytes kept, and bytes handed out and not yet back.
  std::size_t keptBytes() const;
  std::size_t lentBytes() const;

  static constexpr std::size_t kDefaultKeepLimit = std::size_t{48} << 20;
  static constexpr int kDefaultIdleFrames = 120;
  // A pile frame ends a dozen frames of its own, one a card it draws anew.
  static constexpr int kDemandFrames = 16;
  // A picture this large is a window's or a whole screen's layer: kept, its
  // next use would clear every page of it, where a fresh one faults in only
  // the pages drawn.
  static constexpr std::size_t kLargePicture = std::size_t{4} << 20;

  // The size class a request is served from: whole pages, in quarter steps
  // between powers of two, so a picture a few rows taller still fits.
  static std::size_t classSize(std::size_t bytes);

 private:
  struct Free {
    std::uint8_t* data;
    std::size_t capacity;
    std::uint64_t lastFrame;
  };
  // `zeroed` tells whether the memory is known to hold only zeros.
  std::uint8_t* take(std::size_t size, std::size_t* capacity, bool* zeroed);
  Bytes lend(std::size_t size, bool* zeroed);
  void give(std::uint8_t* data, std::size_t capacity);
  // Under the lock: the oldest free pictures past `limit` bytes, out.
  void dropOldestBeyond(std::size_t limit, std::vector<Free>& dropped);
  static std::uint8_t* allocate(std::size_t capacity, bool* zeroed);
  static void deallocate(std::uint8_t* data, std::size_t capacity);
  static void returnSurface(void* lent);

  const std::size_t keepLimit_;
  const int idleFrames_;
  mutable std::mutex mutex_;
  std::vector<Free> free_;  // oldest first
  std::size_t kept_ = 0;
  std::size_t lent_ = 0;
  std::uint64_t frame_ = 0;
  // Bytes asked for in the frame under way and in each of the last ones.
  std::size_t askedNow_ = 0;
  std::array<std::size_t, kDemandFrames> askedBefore_{};
};

}  // namespace tavilune::ui
