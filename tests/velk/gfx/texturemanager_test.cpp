/*
 * Counts references to textures that are plain int pointers here, with a releaser that records
 * what it is given instead of freeing it. A test adds an entry, takes and releases references,
 * then reads the count, the record and the log. AddNew starts an entry at one reference,
 * GetPointer adds one and Release takes one away; the last release sends the pointer to the
 * releaser unless the entry is to be kept.
 */
#include "velk/gfx/texturecache/texturemanager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/log_recorder.h"

namespace {

std::vector<int*>& Freed()
{
    // The releaser has only a static function, so the record must be static too; SetUp empties it
    // because it outlives each test.
    static std::vector<int*> freed;
    return freed;
}

struct RecordingReleaser
{
    static void Free(int* texture) { Freed().push_back(texture); }
};

using Cache = velk::CTextureManager<int*, RecordingReleaser>;

const std::string kMissingText =
    "CTextureManager::GetPointer() - trying to get pointer to a file that doesn't exist: ";
const std::string kNoReferenceText =
    "CTextureManager::AddReference() - trying add a reference to a pointer no longer in the "
    "memory: ";
const std::string kDuplicateText =
    "CTextureManager::AddNew() - trying to add a new texture, but we already have one of the "
    "same name: ";

class TextureManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { Freed().clear(); }

    Cache cache;
    int first = 1;
    int second = 2;
    velk::testing::LogRecorder log;
};

TEST_F(TextureManagerTest, LastReleaseFreesAndForgets)
{
    cache.AddNew("a", &first, false);
    EXPECT_EQ(cache.GetPointer("a"), &first);
    EXPECT_EQ(cache.GetReferenceCount("a"), 2);

    cache.Release(&first);
    EXPECT_TRUE(Freed().empty());
    cache.Release(&first);
    EXPECT_EQ(Freed(), std::vector<int*>{&first});
    EXPECT_FALSE(cache.IsCached("a"));

    EXPECT_EQ(cache.GetPointer("a"), nullptr);
    EXPECT_EQ(log.LevelOf(kMissingText + "a"), 2);
}

TEST_F(TextureManagerTest, AddReferenceNeedsALivingEntry)
{
    EXPECT_FALSE(cache.AddReference(nullptr));
    EXPECT_TRUE(log.lines.empty());

    EXPECT_FALSE(cache.AddReference(&first));
    // A pointer the cache does not know has no name to report, so the message ends after the
    // colon.
    EXPECT_EQ(log.LevelOf(kNoReferenceText), 3);

    cache.AddNew("b", &second, false);
    EXPECT_TRUE(cache.AddReference(&second));
    EXPECT_EQ(cache.GetReferenceCount("b"), 2);
}

TEST_F(TextureManagerTest, KeptEntrySurvivesItsLastRelease)
{
    cache.AddNew("kept", &first, true);
    cache.Release(&first);
    cache.Release(&first);  // already at 0: nothing visible
    EXPECT_TRUE(Freed().empty());
    EXPECT_EQ(cache.GetReferenceCount("kept"), 0);

    // At 0 a kept entry refuses a reference by pointer, although the texture is still held; asking
    // by name brings it back with a count of 1.
    EXPECT_FALSE(cache.AddReference(&first));
    EXPECT_EQ(log.LevelOf(kNoReferenceText + "kept"), 3);
    EXPECT_EQ(cache.GetPointer("kept"), &first);
    EXPECT_EQ(cache.GetReferenceCount("kept"), 1);
}

TEST_F(TextureManagerTest, UncachedTextureIsFreedAtOnce)
{
    // An unknown pointer goes straight to the releaser, and null is ignored.
    cache.Release(&second);
    EXPECT_EQ(Freed(), std::vector<int*>{&second});
    cache.Release(nullptr);
    EXPECT_EQ(Freed().size(), 1u);
}

TEST_F(TextureManagerTest, SecondAddUnderOneNameKeepsTheFirst)
{
    cache.AddNew("a", &first, false);
    cache.AddNew("a", &second, false);
    EXPECT_EQ(log.LevelOf(kDuplicateText + "a"), 3);
    EXPECT_EQ(cache.GetPointer("a"), &first);
    // One from the first add and one from GetPointer; the refused add counts for nothing.
    EXPECT_EQ(cache.GetReferenceCount("a"), 2);
}

TEST_F(TextureManagerTest, QuietWhenNotVerbose)
{
    cache.SetVerbose(false);
    cache.AddNew("a", &first, false);
    cache.AddNew("a", &second, false);
    EXPECT_EQ(cache.GetPointer("missing"), nullptr);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(TextureManagerTest, DestructionFreesNothing)
{
    {
        Cache local;
        local.AddNew("a", &first, false);
    }
    EXPECT_TRUE(Freed().empty());
}

}  // namespace
