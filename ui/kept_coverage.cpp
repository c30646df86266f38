/*
 * Keeps Cairo image surfaces by key up to a byte limit and drops the least recently used first.
 * entries_ runs from the latest used to the oldest, index_ points into it and bytes_ is its sum;
 * the three must change together under mutex_. While a ForOnePicture exists on the thread, new
 * pieces go to a side store that belongs to that picture, or nowhere, so a single picture does not
 * push out what other drawing reuses. loosen and keepLoose take the pieces out as plain pixels and
 * put them back as surfaces.
 */
#include "ui/kept_coverage.h"

namespace tavilune::ui {

KeptCoverage::KeptCoverage(std::size_t byteLimit, InOnePicture inOnePicture)
    : byteLimit_(byteLimit), inOnePicture_(inOnePicture) {}

KeptCoverage::~KeptCoverage() { clear(); }

KeptCoverage& KeptCoverage::shared() {
  // One a drawing thread: Cairo's pixel images are not shared across threads.
  thread_local KeptCoverage cache;
  return cache;
}

namespace {

// The innermost picture drawn once on this thread.
thread_local KeptCoverage::ForOnePicture* onePicture = nullptr;

}  // namespace

// Pictures nest by remembering the outer one, so they must end in reverse order on the thread that
// began them.
KeptCoverage::ForOnePicture::ForOnePicture() : outer_(onePicture) { onePicture = this; }

KeptCoverage::ForOnePicture::~ForOnePicture() { onePicture = outer_; }

KeptCoverage& KeptCoverage::ForOnePicture::besides(const KeptCoverage& store) {
  auto& made = stores_[&store];
  if (!made) {
    made = std::make_unique<KeptCoverage>(store.byteLimit_);
    // Marks the side store so that its keepPiece stores the piece itself; unmarked, it would look
    // for a side store of its own, without end.
    made->ownedByAPicture_ = true;
  }
  return *made;
}

bool KeptCoverage::drawingOnePicture() { return onePicture != nullptr; }

KeptCoverage* KeptCoverage::aside() const {
  if (!onePicture || ownedByAPicture_ || inOnePicture_ == InOnePicture::notKept) return nullptr;
  return &onePicture->besides(*this);
}

KeptCoverage::Piece KeptCoverage::find(const std::string& key) {
  {
    const std::lock_guard lock(mutex_);
    const auto it = index_.find(key);
    if (it != index_.end()) {
      ++hits_;
      // Splicing moves the entry to the front without invalidating the iterator that index_ holds.
      entries_.splice(entries_.begin(), entries_, it->second);
      Piece piece = it->second->piece;
      // The caller gets its own reference and must destroy it; the piece then survives an
      // eviction.
      cairo_surface_reference(piece.surface);
      return piece;
    }
    // Counted even when the side store has the piece, which counts its own hit.
    ++misses_;
  }
  if (KeptCoverage* store = aside()) return store->find(key);
  return {};
}

void KeptCoverage::keep(const std::string& key, Piece piece) { keepPiece(key, piece, false); }

void KeptCoverage::keepInstead(const std::string& key, Piece piece) { keepPiece(key, piece, true); }

void KeptCoverage::keepPiece(const std::string& key, Piece piece, bool instead) {
  if (!piece.surface) return;
  if (onePicture && !ownedByAPicture_) {
    if (KeptCoverage* store = aside()) store->keepPiece(key, piece, instead);
    return;
  }
  const std::size_t bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(piece.surface)) *
                            static_cast<std::size_t>(cairo_image_surface_get_height(piece.surface));
  // This must come before the subtraction below, which is unsigned and would wrap for a piece over
  // the limit.
  if (bytes > byteLimit_) return;
  const std::lock_guard lock(mutex_);
  if (const auto it = index_.find(key); it != index_.end()) {
    if (!instead) return;
    bytes_ -= it->second->bytes;
    cairo_surface_destroy(it->second->piece.surface);
    entries_.erase(it->second);
    index_.erase(it);
  }
  // Makes room first, so the sum never passes the limit: with a limit of 100, 90 held and 30
  // coming, it evicts down to 70 or less.
  evictTo(byteLimit_ - bytes);
  // The store adds its own reference; the caller still has to destroy the one it came with.
  cairo_surface_reference(piece.surface);
  entries_.push_front({key, piece, bytes});
  index_[key] = entries_.begin();
  bytes_ += bytes;
}

// Call with mutex_ held; it does not lock.
void KeptCoverage::evictTo(std::size_t limit) {
  while (bytes_ > limit && !entries_.empty()) {
    const Entry& last = entries_.back();
    bytes_ -= last.bytes;
    cairo_surface_destroy(last.piece.surface);
    // last refers into the list, so its key is used before the entry is popped.
    index_.erase(last.key);
    entries_.pop_back();
  }
}

void KeptCoverage::clear() {
  const std::lock_guard lock(mutex_);
  evictTo(0);
}

void KeptCoverage::forgetStartingWith(const std::string& prefix) {
  const std::lock_guard lock(mutex_);
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->key.starts_with(prefix)) {
      ++it;
      continue;
    }
    bytes_ -= it->bytes;
    cairo_surface_destroy(it->piece.surface);
    index_.erase(it->key);
    it = entries_.erase(it);
  }
}

void KeptCoverage::moveInto(KeptCoverage& to) {
  if (&to == this) return;
  std::list<Entry> moving;
  {
    // Locked only for the swap, so this store's mutex is free while the other one is filled.
    const std::lock_guard lock(mutex_);
    moving.swap(entries_);
    index_.clear();
    bytes_ = 0;
  }
  // The least recently used first, so the order of use stays.
  for (auto it = moving.rbegin(); it != moving.rend(); ++it) {
    // A key the other store already has keeps its piece there. keep adds a reference, so the one
    // held by this list is dropped next.
    to.keep(it->key, it->piece);
    cairo_surface_destroy(it->piece.surface);
  }
}

std::vector<KeptCoverage::Loose> KeptCoverage::loosen(const Carried& carried) {
  std::list<Entry> moving;
  {
    const std::lock_guard lock(mutex_);
    moving.swap(entries_);
    index_.clear();
    bytes_ = 0;
  }
  std::vector<Loose> out;
  out.reserve(moving.size());
  // Oldest first, so that keepLoose, which puts each piece in front of the last, restores the
  // order of use.
  for (auto it = moving.rbegin(); it != moving.rend(); ++it) {
    cairo_surface_t* s = it->piece.surface;
    Loose piece{.key = std::move(it->key),
                .x = it->piece.x,
                .y = it->piece.y,
                .format = cairo_image_surface_get_format(s),
                .width = cairo_image_surface_get_width(s),
                .height = cairo_image_surface_get_height(s),
                .stride = cairo_image_surface_get_stride(s),
                .pixels = {},
                .carried = {}};
    // Asked before pixelsOf gets the surface, which is not used after that.
    if (carried) piece.carried = carried(s);
    piece.pixels = PicturePool::shared().pixelsOf(s);
    if (piece.pixels.data()) out.push_back(std::move(piece));
  }
  return out;
}

void KeptCoverage::keepLoose(std::vector<Loose> pieces) {
  for (Loose& piece : pieces) {
    cairo_surface_t* s =
        PicturePool::shared().surfaceOver(std::move(piece.pixels), piece.format, piece.width, piece.height, piece.stride);
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
      // Attached before keep, so a piece found by key already has it.
      if (piece.carried) piece.carried(s);
      keep(piece.key, {s, piece.x, piece.y});
    }
    // Drops the reference made here, for a failed surface too; a kept one lives on through the
    // store's.
    cairo_surface_destroy(s);
  }
}

std::size_t KeptCoverage::keptBytes() const {
  const std::lock_guard lock(mutex_);
  return bytes_;
}

std::int64_t KeptCoverage::hits() const {
  const std::lock_guard lock(mutex_);
  return hits_;
}

std::int64_t KeptCoverage::misses() const {
  const std::lock_guard lock(mutex_);
  return misses_;
}

}  // namespace tavilune::ui
