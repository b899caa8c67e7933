// The tag lists: a tag is kept once, in ID order, and a second toggle takes
// it away again.
#include "platform/runtime/TagQueue.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

std::vector<LONG> idsOf(Queue<TagQueueRow>& tags) {
  std::vector<LONG> ids;
  for (std::size_t row = 1; row <= tags.records(); ++row) ids.push_back(tags.row(row).ID);
  return ids;
}

TEST(TagQueue, KeepsEachTagOnceInIDOrder) {
  Queue<TagQueueRow> tags;
  for (LONG id : {30, 10, 20, 10}) Tag(tags, id);
  EXPECT_EQ(idsOf(tags), (std::vector<LONG>{10, 20, 30}));
  EXPECT_TRUE(IsTagged(tags, 20));
  EXPECT_FALSE(IsTagged(tags, 25));
}

TEST(TagQueue, ToggleTagsThenUntags) {
  Queue<TagQueueRow> tags;
  Tag(tags, 5);
  EXPECT_TRUE(ToggleTag(tags, 7));
  EXPECT_EQ(idsOf(tags), (std::vector<LONG>{5, 7}));
  EXPECT_FALSE(ToggleTag(tags, 5));
  EXPECT_EQ(idsOf(tags), (std::vector<LONG>{7}));
}

}  // namespace
}  // namespace kv
