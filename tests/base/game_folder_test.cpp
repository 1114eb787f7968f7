/*
 * Checks that reads tell an empty file from none, and that a replacement which fails leaves the
 * old file whole.
 */
#include "base/game_folder.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace tarvelline {
namespace {

TEST(GameFolder, ReadsOnlyRegularFiles) {
  const TempFolder folder;
  folder.write("sub/empty", "");
  // An empty file is a successful read of no bytes, unlike a folder or a missing name.
  EXPECT_EQ(folder.readWhole("sub/empty"), Bytes());
  EXPECT_FALSE(folder.readWhole("sub"));
  EXPECT_FALSE(folder.readWhole("missing"));
}

TEST(GameFolder, KeepsTheOldFileWhenTheNewOneDoesNotFit) {
  const TempFolder folder;
  ASSERT_TRUE(folder.replaceWhole("slot", asBytes("old")));
  // The small one fails at the close, the large one at the write.
  for (const size_t size : {100, 100'000}) {
    const FullDisk disk(10);
    EXPECT_FALSE(folder.replaceWhole("slot", Bytes(size)));
  }
  EXPECT_EQ(folder.read("slot"), "old");
  EXPECT_FALSE(folder.has("slot.tmp"));

  // The full disk ended with its loop turn, so this write succeeds.
  EXPECT_TRUE(folder.replaceWhole("slot", asBytes("new")));
  EXPECT_EQ(folder.read("slot"), "new");
}

}  // namespace
}  // namespace tarvelline
