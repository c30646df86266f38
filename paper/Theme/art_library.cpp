/*
 * Reads and decodes pictures on demand and keeps each result under its picture and size. picture()
 * answers from the map or calls load(), which finds the file, checks its length, reads it whole
 * and decodes it once or twice.
 */
#include "paper/Theme/art_library.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <vector>

#include "paper/Theme/art_bundle.h"

namespace tavilune::paper {

namespace {

constexpr std::string_view kJpeg = "public.jpeg";

std::optional<std::vector<std::uint8_t>> readSmallFile(const std::filesystem::path& file) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size > ArtLibrary::maxFileBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<ui::Image> ArtLibrary::picture(PaperArt art, int pixels) {
  const auto key = std::make_pair(art, pixels);
  if (auto it = pictures_.find(key); it != pictures_.end()) return it->second;
  auto loaded = load(art, pixels);
  // Failures are kept too, so a missing or refused file is not tried again at this size.
  pictures_.emplace(key, loaded);
  return loaded;
}

std::optional<ui::Image> ArtLibrary::load(PaperArt art, int pixels) {
  if (!bundle_ || pixels <= 0) return std::nullopt;
  const auto file = artFile(*bundle_, art);
  if (!file) return std::nullopt;
  const auto bytes = readSmallFile(*file);
  if (!bytes) return std::nullopt;
  // Counts before decoding, so a refused file counts and a second, larger decode does not.
  ++decodes_;
  auto decoded = images_.thumbnail(*bytes, kJpeg, pixels);
  if (!decoded) return std::nullopt;
  // The size bounds the longer side; a picture that is not square needs its
  // shorter side at the size to cover the tile, so decode it larger once.
  const int shorter = std::min(decoded->width, decoded->height);
  const int longer = std::max(decoded->width, decoded->height);
  if (shorter > 0 && shorter < pixels && longer >= pixels) {
    // For 640 by 480 at 120 the first decode is 120 by 90, so 120 × 120 / 90 gives 160 and the
    // second is 160 by 120. Should that one fail, the smaller picture is kept.
    const double wanted = std::ceil(static_cast<double>(pixels) * longer / shorter);
    const auto cap = static_cast<int32_t>(std::min(wanted, double(std::numeric_limits<int32_t>::max())));
    if (auto larger = images_.thumbnail(*bytes, kJpeg, cap)) decoded = std::move(larger);
  }
  return ui::Image::decoded(*decoded, 1);
}

}  // namespace tavilune::paper
