// What may be read and written as a data file: regular files only, and no
// writing where a pipe or a device stands.
#include "velk/utils/file/regularfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

TEST(RegularFile, OnlyRegularFilesAreReadAndNothingElseIsWrittenOver)
{
    velk::testing::TempDir dir;
    ASSERT_TRUE(velk::testing::WriteFile(dir.File("file.txt"), "text"));
    // A link is judged by what it points to, so this one counts as regular and the one to the
    // device below does not.
    ASSERT_EQ(symlink(dir.File("file.txt").c_str(), dir.File("link.txt").c_str()), 0);
    ASSERT_EQ(symlink("/dev/zero", dir.File("zero").c_str()), 0);
    ASSERT_EQ(mkdir(dir.File("folder").c_str(), 0700), 0);
    // Opening a pipe can block until the other end is opened, so it has to be told apart by its
    // type beforehand.
    ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
    struct Case
    {
        std::string path;
        bool regular;
        bool writable;
    };
    // The two answers differ only for the missing file and the empty path: there is nothing to
    // read, but also nothing that writing would hit.
    const Case cases[] = {
        {dir.File("file.txt"), true, true},
        {dir.File("link.txt"), true, true},
        {dir.File("missing.txt"), false, true},
        {"", false, true},
        {dir.File("folder"), false, false},
        {dir.File("pipe"), false, false},
        {dir.File("zero"), false, false},
        {"/dev/null", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(velk::IsRegularFile(c.path), c.regular);
        EXPECT_EQ(velk::MayWriteFile(c.path), c.writable);
    }
}

}  // namespace
