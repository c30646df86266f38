// How long the bar waits for the thumbnail of a 4000 × 3000 photo it has not
// shown yet: the representations read, the photo decoded small and cached.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/Features/entry_thumbnails.h"
#include "platform/sim/desktop.h"
#include "platform/sim/picture_data.h"

namespace tavilune::app {
namespace {

void BM_Thumbnail(benchmark::State& state) {
  platform::sim::Desktop desktop;
  const std::vector<core::RepresentationData> photo = {
      {.type_identifier = "public.jpeg",
       .data = platform::sim::pictureData(4000, 3000, platform::sim::PictureFormat::Jpeg)}};
  EntryThumbnails thumbnails({.representations = [&](const std::string&) { return photo; },
                              .images = &desktop.imageSource(),
                              .types = &desktop.uniformTypes(),
                              .icons = &desktop.icons(),
                              .files = &desktop.fileProbe()});
  core::EntryView entry;
  entry.kind = "image";
  int64_t copies = 0;
  for (auto _ : state) {
    entry.id = std::to_string(copies++);  // a copy not yet shown: a cache miss
    const EntryThumbnails::Picture picture = thumbnails.image(entry);
    if (!picture) state.SkipWithError("the photo gave no thumbnail");
    benchmark::DoNotOptimize(picture);
  }
}
BENCHMARK(BM_Thumbnail)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavilune::app
