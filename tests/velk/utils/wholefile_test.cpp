// Reading data files whole: exactly their bytes from regular files, nothing
// (and no waiting) from anything else.
#include "velk/utils/file/wholefile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

TEST(WholeFile, ReadsTheBytesOfRegularFilesWhole)
{
    velk::testing::TempDir dir;
    std::string binary;
    for (int i = 0; i < 3 * 65536 + 7; ++i)
        binary += static_cast<char>(i * 7 % 256);
    const std::string texts[] = {"", "x", "<a>\r\n  5\r\n</a>\r\n", std::string("a\0b", 3), binary};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        ASSERT_TRUE(velk::testing::WriteFile(dir.File("file"), text));
        ASSERT_EQ(unlink(dir.File("link").c_str()) == 0 || errno == ENOENT, true);
        ASSERT_EQ(symlink(dir.File("file").c_str(), dir.File("link").c_str()), 0);
        for (const char* name : {"file", "link"}) {
            velk::CFileBytes bytes;
            ASSERT_TRUE(velk::ReadWholeRegularFile(dir.File(name), 1 << 20, bytes)) << name;
            EXPECT_EQ(bytes.View(), text) << name;
        }
    }
}

// A pipe would block an ordinary open until a writer came, a device such as
// /dev/zero reads without end, a folder reads nothing, and a file above the
// limit may be a sparse file of any size: none of them is read.
TEST(WholeFile, RefusesWhatIsNoRegularFileOrTooLarge)
{
    velk::testing::TempDir dir;
    ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(dir.File("folder").c_str(), 0700), 0);
    ASSERT_TRUE(velk::testing::WriteFile(dir.File("large"), "<a/>"));
    std::filesystem::resize_file(dir.File("large"), 101);
    ASSERT_TRUE(velk::testing::WriteFile(dir.File("limit"), std::string(100, 'x')));
    using velk::WholeFileRead;
    const struct
    {
        std::string path;
        bool read;
        WholeFileRead outcome;
    } cases[] = {
        {dir.File("limit"), true, WholeFileRead::Whole},
        {dir.File("large"), false, WholeFileRead::TooLarge},
        {dir.File("pipe"), false, WholeFileRead::NotRead},
        {dir.File("folder"), false, WholeFileRead::NotRead},
        {"/dev/zero", false, WholeFileRead::NotRead},
        {"/dev/null", false, WholeFileRead::NotRead},
        {dir.File("missing"), false, WholeFileRead::NotRead},
        {"", false, WholeFileRead::NotRead},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        velk::CFileBytes bytes;
        bytes.size = 3;
        WholeFileRead outcome = WholeFileRead::CutShort;
        EXPECT_EQ(velk::ReadWholeRegularFile(c.path, 100, bytes, &outcome), c.read);
        EXPECT_EQ(outcome, c.outcome);
        if (!c.read) {
            EXPECT_EQ(bytes.size, 0u);
            EXPECT_EQ(bytes.data, nullptr);
        }
    }
}

}  // namespace
