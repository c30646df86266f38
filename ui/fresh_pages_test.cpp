#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/resource.h>

#include <cstdint>
#include <vector>

#include "ui/cairo_canvas.h"
#include "ui/fresh_pages.h"
#include "ui/picture_pool.h"

namespace tavilune::ui {
namespace fresh_pages_test {
namespace {

constexpr std::size_t kPage = 4096;

// Fresh anonymous memory, as the pool maps a large picture.
struct Mapped {
  explicit Mapped(std::size_t bytes) : size(bytes) {
    void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    data = p == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(p);
  }
  ~Mapped() {
    if (data) ::munmap(data, size);
  }
  // Which of its pages the process holds.
  std::vector<bool> held() const {
    std::vector<unsigned char> in(size / kPage);
    ::mincore(data, size, in.data());
    std::vector<bool> out;
    for (const unsigned char c : in) out.push_back((c & 1) != 0);
    return out;
  }
  std::uint8_t* data;
  std::size_t size;
};

long faultsOnThisThread() {
  rusage use{};
  getrusage(RUSAGE_THREAD, &use);
  return use.ru_minflt;
}

TEST(FreshPages, AsksForThePagesUnderWhatIsAboutToBeDrawnAndNoOthers) {
  // 4096 pixels a row: a row is four pages.
  constexpr int kStride = 4 * static_cast<int>(kPage), kRows = 16;
  struct Case {
    const char* what;
    PixelBox box;
    bool fresh;
    std::vector<int> held;  // pages, in order
  };
  const std::vector<Case> cases = {
      {"a box a row wide holds its rows' pages", {0, 2, 4096, 4}, true, {8, 9, 10, 11, 12, 13, 14, 15}},
      {"a box nearly a row wide holds the pages between its rows", {100, 2, 4000, 4}, true, {8, 9, 10, 11, 12, 13, 14, 15}},
      {"a narrower box holds only the pages it reaches", {1100, 2, 1900, 4}, true, {9, 13}},
      {"a box past the picture holds only the picture's", {0, 14, 4096, 30}, true, {56, 57, 58, 59, 60, 61, 62, 63}},
      {"pages that may be held already are not asked for", {0, 2, 4096, 4}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mapped memory(static_cast<std::size_t>(kStride) * kRows);
    ASSERT_NE(memory.data, nullptr);
    FreshPages pages(memory.data, kStride, kRows, c.fresh);
    pages.ready(c.box);
    std::vector<int> held;
    const std::vector<bool> in = memory.held();
    for (std::size_t page = 0; page < in.size(); ++page)
      if (in[page]) held.push_back(static_cast<int>(page));
    EXPECT_EQ(held, c.held);
  }
}

TEST(FreshPages, ACanvasBlendingOverAFreshPictureTakesEachPageOnce) {
  // Blending reads each pixel before writing it: page by page that took the
  // shared page of zeros first, then a copy of it, two faults a page.
  constexpr int kWidth = 1200, kHeight = 1000;  // 4.8 MB: the pool maps it afresh
  CairoCanvas canvas({kWidth, kHeight}, 1);
  const long before = faultsOnThisThread();
  canvas.fill(Path::rect({0, 0, kWidth, kHeight}), RGBA::unit(0.2, 0.4, 0.6, 0.5), FillRule::NonZero);
  const long faults = faultsOnThisThread() - before;
  const long pages = static_cast<long>(kWidth) * 4 * kHeight / static_cast<long>(kPage);
  EXPECT_LT(faults, pages + pages / 4);
  const std::uint8_t* pixel = cairo_image_surface_get_data(canvas.surface());
  EXPECT_EQ(pixel[3], 128);  // the fill's alpha, in the last pixel too
  EXPECT_EQ(pixel[(kHeight * kWidth - 1) * 4 + 3], 128);
}

}  // namespace
}  // namespace fresh_pages_test
}  // namespace tavilune::ui
