// The find field's own editing chords.
#include "kit/Interface/find_keys.h"

#include <gtest/gtest.h>

#include "platform/events.h"

namespace tavilune::kit {
namespace {

namespace bits = platform::EventFlags;
using Edit = FindKeys::Edit;

TEST(FindKeys, CommandAloneEditsWhateverSaysHowTheKeyWasTyped) {
  struct Case {
    uint64_t flags;
    const char* characters;
    std::optional<Edit> edit;
  };
  const Case cases[] = {
      {bits::command, "v", Edit::paste},
      {bits::command, "c", Edit::copy},
      {bits::command, "x", Edit::cut},
      {bits::command, "a", Edit::selectAll},
      // Caps Lock on: the same chord.
      {bits::command | bits::capsLock, "v", Edit::paste},
      {bits::command | bits::capsLock, "A", Edit::selectAll},
      {bits::command | bits::secondaryFn, "c", Edit::copy},
      {bits::command | bits::numericPad, "x", Edit::cut},
      // Device-dependent bits (the left Command key) say nothing either.
      {bits::command | 0x8, "v", Edit::paste},
      // Another modifier makes another chord.
      {bits::command | bits::shift, "v", std::nullopt},
      {bits::command | bits::option, "v", std::nullopt},
      {bits::command | bits::control, "a", std::nullopt},
      {0, "v", std::nullopt},
      {bits::command, "z", std::nullopt},
      {bits::command, "", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindKeys::edit(c.flags, c.characters), c.edit) << std::hex << c.flags << " " << c.characters;
  }
}

}  // namespace
}  // namespace tavilune::kit
