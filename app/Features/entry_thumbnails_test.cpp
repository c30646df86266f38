// Pictures of copies: image thumbnails with their cache, file icons with their
// fallbacks, and nothing for the rest.
#include "app/Features/entry_thumbnails.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kit/Paste/file_url.h"
#include "platform/sim/desktop.h"
#include "platform/sim/picture_data.h"

namespace tavilune::app {
namespace {

using platform::sim::PictureFormat;
using Representations = std::vector<core::RepresentationData>;

core::RepresentationData representation(std::string type, std::vector<uint8_t> data) {
  return {.type_identifier = std::move(type), .data = std::move(data)};
}

// Stores the path as the bytes of its file address, the form in which fileIcon expects to find it.
core::RepresentationData fileURL(std::string_view path) {
  const std::string address = kit::FileURL::address(path);
  return representation("public.file-url", {address.begin(), address.end()});
}

core::EntryView entry(std::string id, std::string kind, std::string preview = "") {
  core::EntryView view;
  view.id = std::move(id);
  view.kind = std::move(kind);
  view.preview = std::move(preview);
  return view;
}

// Runs the thumbnails over a simulated desktop and records what is read from the store and which
// arrivals are told. The work queued there runs when a test calls runUntilIdle.
class EntryThumbnailsTest : public ::testing::Test {
 protected:
  EntryThumbnailsTest() {
    thumbnails.whenArrived([this](const std::string& id) { arrivals.push_back(id); });
  }

  std::string nameOf(const core::EntryView& view) {
    const EntryThumbnails::Picture picture = thumbnails.image(view);
    return picture ? picture->name : "none";
  }

  platform::sim::Desktop desktop;
  std::map<std::string, Representations> stored;
  // Counts reads of the store for each id. Cached, failed and pending pictures are answered before
  // the store is read, so a count of 1 shows that a later request stopped at one of those checks.
  std::map<std::string, int> reads;
  std::vector<std::string> arrivals;
  // Declared last so that it is destroyed first, while the desktop and the maps its callbacks use
  // are still there.
  EntryThumbnails thumbnails{{.representations =
                                  [this](const std::string& id) {
                                    ++reads[id];
                                    return stored[id];
                                  },
                              .images = desktop.imageSource(),
                              .types = desktop.uniformTypes(),
                              .icons = desktop.icons(),
                              .files = desktop.fileProbe(),
                              .executor = desktop.executor()}};
};

TEST_F(EntryThumbnailsTest, AnImageIsDecodedOnceSmallOffTheMainThreadAndArrivesOnTheMainQueue) {
  // The text representation comes first to show that the search passes over it and takes the first
  // one that is an image.
  stored["photo"] = {representation("public.utf8-plain-text", {'x'}),
                     representation("public.png",
                                    platform::sim::pictureData(1200, 800, PictureFormat::Png))};
  // Until it arrives the copy shows its kind's cap, and asking again starts
  // no second decoding.
  EXPECT_FALSE(thumbnails.image(entry("photo", "image")));
  EXPECT_FALSE(thumbnails.image(entry("photo", "image")));
  EXPECT_TRUE(arrivals.empty());
  desktop.runUntilIdle();
  EXPECT_EQ(arrivals, std::vector<std::string>{"photo"});

  const EntryThumbnails::Picture first = thumbnails.image(entry("photo", "image"));
  ASSERT_TRUE(first);
  // The longer side, 1200, comes down to 120, a tenth, so 800 becomes 80. Points are half the
  // pixels: 60 by 40.
  EXPECT_EQ(first->width, 120);
  EXPECT_EQ(first->height, 80);
  EXPECT_EQ(first->pointWidth, 60);
  EXPECT_EQ(first->pointHeight, 40);
  // Compares pointers: a cached thumbnail is the same object, not an equal one.
  EXPECT_EQ(thumbnails.image(entry("photo", "image")), first);
  EXPECT_EQ(reads["photo"], 1);
  EXPECT_EQ(arrivals.size(), 1u);
}

// Covers three ways for a decode to give nothing: a declared size far too large, broken data, and
// a drawing labelled as a bitmap. Each must be read once and never announced, as finish tells the
// listeners only about a picture.
TEST_F(EntryThumbnailsTest, APictureThatGivesNoThumbnailIsRememberedAndNotDecodedAgain) {
  const std::vector<uint8_t> png = platform::sim::pictureData(40, 30, PictureFormat::Png);
  const std::string drawing = "<svg xmlns='http://www.w3.org/2000/svg' width='9' height='9'/>";
  stored["huge"] = {representation(
      "public.png", platform::sim::declaringSize(png, PictureFormat::Png, 50000, 50000))};
  stored["garbled"] = {representation("public.jpeg", {0xFF, 0xD8, 0x00, 0x01})};
  stored["drawing"] = {representation("public.png", {drawing.begin(), drawing.end()})};
  for (const char* id : {"huge", "garbled", "drawing"}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(thumbnails.image(entry(id, "image")));
    desktop.runUntilIdle();
    EXPECT_FALSE(thumbnails.image(entry(id, "image")));
    desktop.runUntilIdle();
    EXPECT_EQ(reads[id], 1);
  }
  EXPECT_TRUE(arrivals.empty());

  // With no image representation there is nothing to decode, so no failure is remembered either,
  // and each request reads the store again. That is why no read count is checked here.
  stored["no picture"] = {representation("public.utf8-plain-text", {'x'})};
  EXPECT_FALSE(thumbnails.image(entry("no picture", "image")));
  desktop.runUntilIdle();
  EXPECT_FALSE(thumbnails.image(entry("no picture", "image")));
}

// Destroying the thumbnails closes the inbox while a decode is still pending. Whatever the desktop
// runs afterwards finds no owner to hand the picture to.
TEST_F(EntryThumbnailsTest, APictureArrivingAfterItsListGoneTellsNoOne) {
  stored["photo"] = {representation("public.png", platform::sim::pictureData(40, 30, PictureFormat::Png))};
  {
    EntryThumbnails gone{{.representations = [this](const std::string& id) { return stored[id]; },
                          .images = desktop.imageSource(),
                          .types = desktop.uniformTypes(),
                          .icons = desktop.icons(),
                          .files = desktop.fileProbe(),
                          .executor = desktop.executor()}};
    gone.whenArrived([this](const std::string& id) { arrivals.push_back(id); });
    EXPECT_FALSE(gone.image(entry("photo", "image")));
  }
  desktop.runUntilIdle();
  EXPECT_TRUE(arrivals.empty());
}

// Walks through the order of choices in fileIcon: a file that exists, then the type of the first
// missing file whose extension is known, then the extension in the preview, then nothing.
TEST_F(EntryThumbnailsTest, AFileShowsItsOwnIconOrThatOfItsType) {
  desktop.fileProbe().put("/Users/ann/kept.pdf", {});
  desktop.fileProbe().put("/Users/ann/second.txt", {});
  struct Case {
    const char* name;
    Representations representations;
    std::string preview;
    std::string picture;
  };
  // In the third case gone.pdf only sets the fallback and the search goes on, so second.txt, which
  // exists, wins. In the fourth neither file exists, and the fallback set by the pdf is not
  // replaced by the jpg.
  const Case cases[] = {
      {"the file is there", {fileURL("/Users/ann/kept.pdf")}, "kept.pdf",
       "icon of file /Users/ann/kept.pdf"},
      {"the file is gone: its type's icon",
       {fileURL("/Users/ann/gone.pdf")},
       "gone.pdf",
       "icon of type com.adobe.pdf"},
      {"the first file still there wins",
       {fileURL("/Users/ann/gone.pdf"), fileURL("/Users/ann/second.txt")},
       "gone.pdf",
       "icon of file /Users/ann/second.txt"},
      {"the first type found is kept",
       {fileURL("/Users/ann/gone.pdf"), fileURL("/Users/ann/gone.jpg")},
       "gone.pdf",
       "icon of type com.adobe.pdf"},
      {"an unknown type: the preview's extension decides",
       {fileURL("/Users/ann/gone.xyz")},
       "notes.txt",
       "icon of type public.plain-text"},
      {"no type anywhere", {fileURL("/Users/ann/gone.xyz")}, "gone", "none"},
      {"an address that is no file",
       {representation("public.file-url", {'h', 't', 't', 'p', ':', '/', '/', 'a'})},
       "photo.png",
       "icon of type public.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stored["file"] = c.representations;
    EXPECT_EQ(nameOf(entry("file", "file", c.preview)), c.picture);
  }
  // Never cached: the file may come back.
  stored["file"] = {fileURL("/Users/ann/gone.pdf")};
  // The preview is empty here, so the type can only come from the stored path.
  EXPECT_EQ(nameOf(entry("file", "file")), "icon of type com.adobe.pdf");
  desktop.fileProbe().put("/Users/ann/gone.pdf", {});
  EXPECT_EQ(nameOf(entry("file", "file")), "icon of file /Users/ann/gone.pdf");
}

// A picture is stored on purpose: the kind alone must rule it out, before the store is read at
// all.
TEST_F(EntryThumbnailsTest, OtherCopiesHaveNoPicture) {
  stored["t"] = {representation("public.png",
                                platform::sim::pictureData(10, 10, PictureFormat::Png))};
  for (const char* kind : {"text", "url", "richtext", "sensitive"}) {
    SCOPED_TRACE(kind);
    EXPECT_FALSE(thumbnails.image(entry("t", kind)));
  }
  EXPECT_EQ(reads["t"], 0);
}

// Decodes every picture at once as one pixel, except one whose bytes are
// "held": that decode waits on the clock until let go, as a decoder that
// does not end, and then gives its pixel too.
class HeldImageSource final : public platform::ImageSource {
 public:
  explicit HeldImageSource(platform::Clock& clock) : clock_(clock) {}

  std::optional<platform::Image> thumbnail(std::span<const uint8_t> data, std::string_view,
                                           int32_t) const override {
    // The bytes themselves select the behaviour, so a test chooses which copy gets stuck by what
    // it stores.
    if (std::string_view(reinterpret_cast<const char*>(data.data()), data.size()) == "held") {
      std::unique_lock held(room_->lock);
      // The wait has no practical time limit; only letGo ends it.
      clock_.waitUntil(room_, held, platform::Nanoseconds::max(), [this] { return letGo_; });
    }
    platform::Image pixel;
    pixel.width = pixel.height = 1;
    pixel.rgba.assign(4, 0xFF);
    return pixel;
  }

  void letGo() {
    std::lock_guard held(room_->lock);
    // Set under the lock so that a waiter cannot miss the change between testing the flag and
    // going to sleep.
    letGo_ = true;
    room_->wake.notify_all();
  }

 private:
  platform::Clock& clock_;
  std::shared_ptr<platform::WaitRoom> room_ = std::make_shared<platform::WaitRoom>();
  bool letGo_ = false;  // under room_->lock
};

// Takes everything but the image source from the desktop. The source and the map are held by
// reference, so both must outlive the thumbnails made from this.
EntryThumbnails::Needs needsOver(platform::sim::Desktop& desktop, const platform::ImageSource& images,
                                 std::map<std::string, Representations>& stored) {
  return {.representations = [&stored](const std::string& id) { return stored[id]; },
          .images = images,
          .types = desktop.uniformTypes(),
          .icons = desktop.icons(),
          .files = desktop.fileProbe(),
          .executor = desktop.executor()};
}

TEST(EntryThumbnailsDeadline, ADecodeThatOutlastsItsDeadlineIsGivenUpAndLaterPicturesStillDecode) {
  using namespace std::chrono_literals;
  platform::sim::Desktop desktop;
  HeldImageSource images(desktop.clock());
  // The decoding queue has a thread of its own, as it has live.
  desktop.executor().giveOwnThread(desktop.executor().serialQueue(EntryThumbnails::queueName));
  std::map<std::string, Representations> stored = {
      {"held", {representation("public.png", {'h', 'e', 'l', 'd'})}},
      {"later", {representation("public.png", {'o', 'k'})}}};
  std::vector<std::string> arrivals;
  EntryThumbnails thumbnails(needsOver(desktop, images, stored));
  thumbnails.whenArrived([&](const std::string& id) { arrivals.push_back(id); });

  // The first request goes straight to the decoder and starts the deadline. The second waits
  // behind it, as only one picture is decoded at a time.
  EXPECT_FALSE(thumbnails.image(entry("held", "image")));
  EXPECT_FALSE(thumbnails.image(entry("later", "image")));
  // One nanosecond before the deadline the stuck decode still blocks the other picture, so nothing
  // has arrived.
  desktop.advance(EntryThumbnails::decodeDeadline - 1ns);
  EXPECT_TRUE(arrivals.empty());
  // The deadline passes: the held picture is recorded as failed, decoding moves to a fresh queue,
  // and the waiting picture is decoded and announced within this same step.
  desktop.advance(1ns);
  EXPECT_EQ(arrivals, std::vector<std::string>{"later"});
  EXPECT_TRUE(thumbnails.image(entry("later", "image")));
  EXPECT_FALSE(thumbnails.image(entry("held", "image")));

  // The decoder ends after all: the picture given up stays given up.
  images.letGo();
  // The late picture carries decode number 1, while no decode is in flight any more, so arrived
  // drops it. The failure stays remembered and no second arrival is told.
  desktop.advance(1s);
  EXPECT_FALSE(thumbnails.image(entry("held", "image")));
  EXPECT_EQ(arrivals, std::vector<std::string>{"later"});
}

// A decode that never returns by itself, as a decoder looping for ever. Its
// state is held by the decode too: it goes on after the desktop has gone.
class RunawayImageSource final : public platform::ImageSource {
 public:
  std::optional<platform::Image> thumbnail(std::span<const uint8_t>, std::string_view,
                                           int32_t) const override {
    // A local share of the state keeps the lock and the condition alive for this thread even if
    // the source is destroyed while it waits.
    const std::shared_ptr<State> state = state_;
    std::unique_lock held(state->lock);
    state->entered = true;
    state->changed.notify_all();
    state->changed.wait(held, [&] { return state->letGo; });
    return std::nullopt;
  }

  // Returns at once if the decoder was entered earlier, since the flag is tested before waiting.
  void awaitEntered() const {
    std::unique_lock held(state_->lock);
    state_->changed.wait(held, [&] { return state_->entered; });
  }

  void letGo() {
    std::lock_guard held(state_->lock);
    state_->letGo = true;
    state_->changed.notify_all();
  }

 private:
  struct State {
    std::mutex lock;
    // Serves both flags, so each change wakes all waiters and each waiter tests its own flag.
    std::condition_variable changed;
    bool entered = false;
    bool letGo = false;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// On the machine's clock, quitting while a decode runs: the queue's thread
// is left inside the decoder and the desktop ends at once.
TEST(EntryThumbnailsQuitting, QuittingLiveNeverWaitsOnADecode) {
  RunawayImageSource images;
  auto desktop = std::make_unique<platform::sim::Desktop>(platform::sim::Desktop::Mode::Live);
  std::map<std::string, Representations> stored = {
      {"photo", {representation("public.jpeg", {0xFF, 0xD8})}}};
  auto thumbnails = std::make_unique<EntryThumbnails>(needsOver(*desktop, images, stored));
  EXPECT_FALSE(thumbnails->image(entry("photo", "image")));
  // Without this the decode might still be queued, and quitting quickly would prove nothing about
  // a running one.
  images.awaitEntered();

  const auto quitting = std::chrono::steady_clock::now();
  // The thumbnails go before the desktop because their executor must outlive them.
  thumbnails.reset();
  desktop.reset();
  // The limit of one second is well below the decode deadline of five, so the deadline running out
  // cannot be what lets the desktop end.
  EXPECT_LT(std::chrono::steady_clock::now() - quitting, std::chrono::seconds(1));
  // The decoder ends later; its thread touches nothing that went.
  images.letGo();
}

// The lookup is static and needs no thumbnails object. Upper case shows that the case of the
// extension does not matter, and both an unknown and an empty extension give no icon.
TEST(EntryThumbnailsIcon, NamesTheIconOfADataType) {
  platform::sim::Desktop desktop;
  auto name = [&](std::string_view extension) {
    const EntryThumbnails::Picture icon =
        EntryThumbnails::icon(extension, desktop.uniformTypes(), desktop.icons());
    return icon ? icon->name : "none";
  };
  EXPECT_EQ(name("PDF"), "icon of type com.adobe.pdf");
  EXPECT_EQ(name("unknown"), "none");
  EXPECT_EQ(name(""), "none");
}

}  // namespace
}  // namespace tavilune::app
