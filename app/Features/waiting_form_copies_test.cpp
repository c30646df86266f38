// The waiting copies a form fill plans with hold the store's own bytes.
#include "app/Features/waiting_form_copies.h"

#include <gtest/gtest.h>

#include <string>

#include "app/Features/testing/remembered_forms_world.h"
#include "app/Services/paste_flow_store.h"

namespace tavilune::app {
namespace {

// Equal data pointers prove the sharing, because both lists are alive when they are compared. The
// text is 1,048,576 bytes, all of which must arrive. The copy is made with plain text as its one
// representation, so held[0] is the one to compare with.
TEST(WaitingFormCopies, ACopysTextIsTheStoresOwnBufferNotACopyOfIt) {
  testing::RememberedFormsWorld w;
  const std::string id = w.copy(std::string(1 << 20, 'a'));
  const std::vector<kit::FormCopy> copies = WaitingFormCopies::of(w.store);
  ASSERT_EQ(copies.size(), 1u);
  ASSERT_EQ(copies[0].utf8.size(), std::size_t{1} << 20);
  const std::vector<core::RepresentationData> held = w.store.representationsOf(id);
  ASSERT_FALSE(held.empty());
  EXPECT_EQ(copies[0].utf8.data(), held[0].data.data());
  EXPECT_TRUE(copies[0].text.empty()) << "the preview is not kept beside the bytes";
}

}  // namespace
}  // namespace tavilune::app
