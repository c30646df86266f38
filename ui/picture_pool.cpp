/*
 * Lends blocks of pixel memory and keeps returned ones for reuse, so that repeated drawing need
 * not go back to the system. A Bytes owns its block and gives it back when destroyed; a surface
 * carries its Bytes as user data, so it does the same when Cairo frees it. The mutex guards the
 * free list and the counters, while memory is obtained and released outside it. Calling frameEnded
 * once a frame drives the trimming by age and by recent demand.
 */
#include "ui/picture_pool.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <utility>

namespace tavilune::ui {

namespace {

constexpr std::size_t kPage = 4096;
// Larger pictures are mapped by themselves, so giving one back returns its
// pages to the system at once instead of leaving a hole in the heap.
constexpr std::size_t kMapped = std::size_t{256} << 10;

// Hangs on a surface to keep its pixels alive. freshPages records that they came zeroed from the
// system rather than being cleared here.
struct Lent {
  PicturePool* pool;
  PicturePool::Bytes bytes;
  bool freshPages = false;
};

// Cairo tells user data apart by the key's address, so the contents don't matter.
const cairo_user_data_key_t kLentKey{};

}  // namespace

PicturePool::PicturePool(std::size_t keepLimit, int idleFrames) : keepLimit_(keepLimit), idleFrames_(idleFrames) {}

// Frees only the kept blocks. Loans point back to the pool, so they must all have ended by now.
PicturePool::~PicturePool() { releaseAll(); }

PicturePool& PicturePool::shared() {
  // Never destroyed: a surface may outlive every static.
  static auto* pool = new PicturePool();
  return *pool;
}

// Rounds up to whole pages, and from 16 pages on to four sizes per doubling, so that nearly equal
// pictures can share blocks. For example, 100000 bytes become 25 pages (102400), the step is 65536
// / 4 = 16384, and the result is 114688. Zero bytes still take one page.
std::size_t PicturePool::classSize(std::size_t bytes) {
  const std::size_t pages = (std::max<std::size_t>(bytes, 1) + kPage - 1) / kPage * kPage;
  if (pages < 16 * kPage) return pages;
  const std::size_t step = std::bit_floor(pages) / 4;
  return (pages + step - 1) / step * step;
}

std::uint8_t* PicturePool::allocate(std::size_t capacity, bool* zeroed) {
  if (capacity >= kMapped) {
    // Fresh anonymous pages read as zeros: clearing them would only fault
    // every page in ahead of the drawing.
    *zeroed = true;
    void* p = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(p);
  }
  *zeroed = false;
  return static_cast<std::uint8_t*>(::operator new(capacity, std::align_val_t{64}, std::nothrow));
}

// The capacity picks the way of release, so it must be the very one given to allocate.
void PicturePool::deallocate(std::uint8_t* data, std::size_t capacity) {
  if (capacity >= kMapped)
    ::munmap(data, capacity);
  else
    ::operator delete(data, std::align_val_t{64});
}

std::uint8_t* PicturePool::take(std::size_t size, std::size_t* capacity, bool* zeroed) {
  const std::size_t wanted = classSize(size);
  *capacity = wanted;
  *zeroed = false;
  {
    std::lock_guard lock(mutex_);
    askedNow_ += wanted;
    // The most recently freed of the class: its pages are the likeliest warm.
    for (auto it = free_.rbegin(); it != free_.rend(); ++it) {
      // Only an exact match will do, since the caller has been told the capacity is `wanted` and
      // will give the block back as that.
      if (it->capacity != wanted) continue;
      std::uint8_t* data = it->data;
      kept_ -= wanted;
      lent_ += wanted;
      // A reverse iterator's base lies one past its element, hence the next before it.
      free_.erase(std::next(it).base());
      return data;
    }
  }
  // The lock is not held here, so a slow system call doesn't stall other threads. A failure leaves
  // lent_ untouched.
  std::uint8_t* data = allocate(wanted, zeroed);
  if (!data) return nullptr;
  std::lock_guard lock(mutex_);
  lent_ += wanted;
  return data;
}

void PicturePool::give(std::uint8_t* data, std::size_t capacity) {
  std::vector<Free> dropped;
  {
    std::lock_guard lock(mutex_);
    lent_ -= capacity;
    // Kept, a block over the limit would push out all the others and then itself.
    if (capacity > keepLimit_) {
      dropped.push_back({data, capacity, frame_});
    } else {
      free_.push_back({data, capacity, frame_});
      kept_ += capacity;
      dropOldestBeyond(keepLimit_, dropped);
    }
  }
  for (const Free& f : dropped) deallocate(f.data, f.capacity);
}

// The caller holds the mutex and frees `dropped` after letting it go. Blocks are appended as they
// return, so the front is the oldest. kept_ must equal the sum of the list's capacities, or the
// loop could run past its end.
void PicturePool::dropOldestBeyond(std::size_t limit, std::vector<Free>& dropped) {
  while (kept_ > limit) {
    kept_ -= free_.front().capacity;
    dropped.push_back(free_.front());
    free_.erase(free_.begin());
  }
}

PicturePool::Bytes PicturePool::lend(std::size_t size, bool* zeroed) {
  std::size_t capacity = 0;
  std::uint8_t* data = take(size, &capacity, zeroed);
  if (!data) return {};
  return Bytes(this, data, size, capacity);
}

// The contents are unspecified: a reused block still holds its last pixels.
PicturePool::Bytes PicturePool::bytes(std::size_t size) {
  bool zeroed = false;
  return lend(size, &zeroed);
}

// The source is left without a pool, so each block is given back once.
PicturePool::Bytes::Bytes(Bytes&& other) noexcept
    : pool_(std::exchange(other.pool_, nullptr)),
      data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

PicturePool::Bytes& PicturePool::Bytes::operator=(Bytes&& other) noexcept {
  if (this != &other) {
    if (pool_) pool_->give(data_, capacity_);
    pool_ = std::exchange(other.pool_, nullptr);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

PicturePool::Bytes::~Bytes() {
  if (pool_) pool_->give(data_, capacity_);
}

void PicturePool::returnSurface(void* lent) { delete static_cast<Lent*>(lent); }

cairo_surface_t* PicturePool::surface(cairo_format_t format, int width, int height) {
  // Beyond what Cairo draws into, its own surface tells the error.
  constexpr int kLargest = 32767;
  const int stride = cairo_format_stride_for_width(format, width);
  if (width < 1 || height < 1 || stride < 1 || width > kLargest || height > kLargest)
    return cairo_image_surface_create(format, width, height);
  bool zeroed = false;
  Bytes pixels = lend(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), &zeroed);
  if (!pixels.data()) return cairo_image_surface_create(format, width, height);
  // A reused block holds an old picture, while a new surface must start out transparent.
  if (!zeroed) std::memset(pixels.data(), 0, pixels.size());
  cairo_surface_t* s = surfaceOver(std::move(pixels), format, width, height, stride);
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    static_cast<Lent*>(cairo_surface_get_user_data(s, &kLentKey))->freshPages = zeroed;
    return s;
  }
  // The pixels cannot be tracked: a surface of Cairo's own instead.
  cairo_surface_destroy(s);
  return cairo_image_surface_create(format, width, height);
}

bool PicturePool::madeOnFreshPages(cairo_surface_t* surface) {
  const auto* lent = static_cast<const Lent*>(cairo_surface_get_user_data(surface, &kLentKey));
  return lent && lent->freshPages;
}

// Uses up the caller's reference to the surface. A sole reference to this pool's surface hands
// over its pixels without a copy; otherwise they are copied, and the result is empty if there are
// none or memory runs out.
PicturePool::Bytes PicturePool::pixelsOf(cairo_surface_t* surface) {
  Bytes taken;
  cairo_surface_flush(surface);
  auto* lent = static_cast<Lent*>(cairo_surface_get_user_data(surface, &kLentKey));
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const std::size_t size = static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) *
                           static_cast<std::size_t>(cairo_image_surface_get_height(surface));
  if (lent && lent->pool == this && cairo_surface_get_reference_count(surface) == 1) {
    // No one else draws from it: its pixels leave with the caller.
    taken = std::move(lent->bytes);
  } else if (data && size > 0) {
    taken = bytes(size);
    if (taken.data()) std::memcpy(taken.data(), data, size);
  }
  cairo_surface_destroy(surface);
  return taken;
}

cairo_surface_t* PicturePool::surfaceOver(Bytes pixels, cairo_format_t format, int width, int height, int stride) {
  if (!pixels.data() || width < 1 || height < 1 || stride < cairo_format_stride_for_width(format, width) ||
      pixels.size() < static_cast<std::size_t>(stride) * static_cast<std::size_t>(height))
    return cairo_image_surface_create(CAIRO_FORMAT_INVALID, 0, 0);
  cairo_surface_t* s = cairo_image_surface_create_for_data(pixels.data(), format, width, height, stride);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return s;
  // Moving the Bytes leaves the pixels at the same address, so the surface's pointer stays good.
  auto* lent = new Lent{this, std::move(pixels)};
  if (cairo_surface_set_user_data(s, &kLentKey, lent, returnSurface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    // The callback was not registered, so Lent is deleted by hand, after the surface that points
    // into its pixels.
    delete lent;
    return cairo_image_surface_create(CAIRO_FORMAT_INVALID, 0, 0);
  }
  return s;
}

void PicturePool::frameEnded() {
  std::vector<Free> dropped;
  {
    std::lock_guard lock(mutex_);
    ++frame_;
    std::copy_backward(askedBefore_.begin(), askedBefore_.end() - 1, askedBefore_.end());
    askedBefore_.front() = std::exchange(askedNow_, 0);
    std::size_t asked = 0;
    for (const std::size_t bytes : askedBefore_) asked += bytes;
    std::erase_if(free_, [&](const Free& f) {
      // frame_ has already advanced, so a large block returned during this frame has an age of 1
      // and goes now. With idleFrames_ at 3, a smaller one goes at the fourth call after its
      // return.
      const auto idle = f.capacity >= kLargePicture ? 0 : static_cast<std::uint64_t>(idleFrames_);
      if (frame_ - f.lastFrame <= idle) return false;
      kept_ -= f.capacity;
      dropped.push_back(f);
      return true;
    });
    // Keeps no more than the recorded frames asked for together; erase_if preserved the order, so
    // the oldest still go first.
    dropOldestBeyond(asked, dropped);
  }
  for (const Free& f : dropped) deallocate(f.data, f.capacity);
}

// Blocks out on loan are untouched and come back through give as usual.
void PicturePool::releaseAll() {
  std::vector<Free> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(free_);
    kept_ = 0;
  }
  for (const Free& f : dropped) deallocate(f.data, f.capacity);
}

std::size_t PicturePool::keptBytes() const {
  std::lock_guard lock(mutex_);
  return kept_;
}

// Counts rounded capacities: a loan of one byte counts as 4096.
std::size_t PicturePool::lentBytes() const {
  std::lock_guard lock(mutex_);
  return lent_;
}

}  // namespace tavilune::ui
