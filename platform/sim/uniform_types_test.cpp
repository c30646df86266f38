// Conformance of the simulated desktop's types and the types of file name
// extensions.
#include "platform/sim/uniform_types.h"

#include <gtest/gtest.h>

namespace tavilune::platform::sim {
namespace {

// Conformance is climbed one way: public.png reaches public.image, public.data and public.content,
// but public.image does not reach public.png. A type conforms to itself even when the table does
// not know it, while an unknown type conforms to nothing else listed here.
TEST(UniformTypes, ConformsThroughEveryParent) {
  struct Case {
    std::string_view type;
    std::string_view parent;
    bool conforms;
  };
  const Case cases[] = {
      {"public.png", "public.image", true},
      {"public.png", "public.data", true},
      {"public.png", "public.content", true},
      {"public.png", "public.png", true},
      {"public.image", "public.png", false},
      {"public.utf8-plain-text", "public.image", false},
      {"public.utf8-plain-text", "public.text", true},
      {"public.file-url", "public.data", true},
      {"com.example.unknown", "com.example.unknown", true},
      {"com.example.unknown", "public.data", false},
      {"public.folder", "public.data", false},
  };
  const UniformTypes types;
  for (const Case& c : cases) {
    // Names the failing pair, since all rows share one expectation.
    SCOPED_TRACE(std::string(c.type) + " to " + std::string(c.parent));
    EXPECT_EQ(types.conforms(c.type, c.parent), c.conforms);
  }
}

// Letter case is ignored, so JPG gives public.jpeg. The parent filters the answer: txt gives
// nothing under public.image, just as an unknown or empty extension gives nothing under
// public.data.
TEST(UniformTypes, NamesTheTypeOfAnExtensionWhenItConforms) {
  struct Case {
    std::string_view extension;
    std::string_view parent;
    std::optional<std::string> type;
  };
  const Case cases[] = {
      {"pdf", "public.data", "com.adobe.pdf"},
      {"JPG", "public.data", "public.jpeg"},
      {"jpeg", "public.image", "public.jpeg"},
      {"txt", "public.image", std::nullopt},
      {"xyz", "public.data", std::nullopt},
      {"", "public.data", std::nullopt},
  };
  const UniformTypes types;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extension);
    EXPECT_EQ(types.typeForExtension(c.extension, c.parent), c.type);
  }
}

}  // namespace
}  // namespace tavilune::platform::sim
