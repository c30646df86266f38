// Whether the settings are recording a chord: while they are, the key tap
// lets every key through to the recorder. One flag for the process, written
// on the main thread and read on the key-tap thread.
#pragma once

#include <atomic>

namespace tavilune::app::ShortcutRecording {

inline std::atomic<bool> listening{false};

}  // namespace tavilune::app::ShortcutRecording
