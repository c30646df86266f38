// The unseen-windows diagnostic mode: the level rule that sinks every window
// of the application below the desktop picture, and the watch that records
// any window of this process that could still be seen.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/executor.h"
#include "platform/geometry.h"
#include "platform/screens.h"
#include "platform/windows.h"

namespace tavilune::kit {

struct UnseenWindows {
  // Fixed when the application is built.
  static constexpr bool isOn = false;
  // The status-bar level; the application's own order of levels is kept around it.
  static constexpr int64_t statusBarLevel = 25;

  // The band of 17 levels at the very bottom of the window stack.
  struct Band {
    int64_t lowest = 0;
    int64_t highest() const { return lowest + 16; }
    int64_t level() const { return lowest + 8; }
  };
  static Band band(const platform::WindowServer& server);
  static int64_t iconsLevel(const platform::WindowServer& server);

  // The level a window asked for `asked` gets.
  static int64_t level(int64_t asked, bool unseen, Band band);

  // One entry of the on-screen window list.
  struct Listed {
    int64_t number = 0;
    int32_t owner = 0;
    std::string ownerName{};
    std::string name{};
    int64_t layer = 0;
    double alpha = 1.0;
    platform::Rect bounds{};
    friend bool operator==(const Listed&, const Listed&) = default;
  };

  // The on-screen windows, front to back; entries without a number or owner are skipped.
  static std::vector<Listed> onScreen(const platform::WindowServer& server);
  static std::vector<platform::Rect> displays(const platform::Screens& screens);
  // The windows of `pid` that have a piece on some display not covered by an
  // opaque desktop-level window of another process in front of it.
  static std::vector<Listed> seen(int32_t pid, const std::vector<Listed>& windows,
                                  const std::vector<platform::Rect>& displays, int64_t iconsLevel);
  // `seen` for the process `ownPid` (this process's id, as the workspace gives
  // it), with the window list, the displays and the icons level of now.
  static std::vector<Listed> seen(const platform::WindowServer& server,
                                  const platform::Screens& screens, int32_t ownPid);

  class Watch {
   public:
    struct Sighting {
      Listed window{};  // as listed at the first sighting
      std::string during{};
      int64_t looks = 0;
      std::string said() const;
      friend bool operator==(const Sighting&, const Sighting&) = default;
    };

    static constexpr const char* queueName = "com.tavilune.unseen-windows";

    // Made on the main thread; the other operations may be called from any thread.
    Watch(platform::Executor& executor, const platform::WindowServer& server,
          const platform::Screens& screens, int32_t ownPid);

    // Looks now and then every `seconds`; a second start keeps the first beat.
    void start(double seconds);
    bool isLooking() const;
    void note(std::string label);
    int64_t looks() const;
    // Ascending by window number.
    std::vector<Sighting> sightings() const;

   private:
    struct State {
      State(const platform::WindowServer& server, const platform::Screens& screens, int32_t ownPid)
          : server(server), screens(screens), ownPid(ownPid) {}
      const platform::WindowServer& server;
      const platform::Screens& screens;
      const int32_t ownPid;
      mutable std::mutex lock;
      std::map<int64_t, Sighting> kept;
      int64_t taken = 0;
      std::string during{};
      std::optional<platform::Timer> timer;
      void look();
    };
    platform::Queue& queue_;
    std::shared_ptr<State> state_;
  };
};

}  // namespace tavilune::kit
