// The find field's own editing chords.
#include "kit/Interface/find_keys.h"

#include <gtest/gtest.h>

#include "platform/events.h"
#include "platform/sim/desktop.h"
#include "platform/sim/key_press.h"
#include "platform/sim/text_field.h"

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

// ⌘V typed at a find field on a key panel, with Caps Lock on: the field's
// key equivalents send the paste to the first responder, which fills it from
// the clipboard; ⇧⌘V is no edit and is left to the field.
TEST(FindKeys, CommandVPastesIntoTheFindFieldThroughTheFirstResponder) {
  platform::sim::Desktop desktop;
  auto panel = desktop.windowServer().makePanel({});
  auto field = std::make_shared<platform::sim::TextField>(&desktop.pasteboards().general());
  panel->contentView().addSubview(field);
  platform::Window* window = panel.get();
  field->onKeyEquivalent = [window](const platform::KeyPress& key) { return FindKeys::send(key, *window); };
  ASSERT_TRUE(panel->makeFirstResponder(field.get()));
  platform::PasteboardItem item;
  item.set(platform::pasteboardType::string, platform::pasteboardBytes("ada@example.com"));
  desktop.pasteboards().general().clearContents();
  desktop.pasteboards().general().writeObjects({item});
  const auto press = [&](uint64_t flags) {
    return platform::sim::asKeyPress({.type = platform::EventType::keyDown, .keyCode = 9, .flags = flags},
                                     desktop.keyboardLayout(),
                                     [&](const platform::KeyPress& key) { return platform::sendKey(*panel, key); });
  };
  EXPECT_FALSE(press(bits::command | bits::shift));
  EXPECT_EQ(field->string, "");
  EXPECT_TRUE(press(bits::command | bits::capsLock));
  EXPECT_EQ(field->string, "ada@example.com");
}

}  // namespace
}  // namespace tavilune::kit
