// What may be read and written as a data file: regular files only, and no
// writing where a pipe or a device stands; the writers' opens never wait,
// and a write past the file-size limit fails whole instead of ending the
// process.
#include "velk/utils/file/regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "support/child_run.h"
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

// Each open runs in a child process, so an open that waits for a reader
// shows as "hung" instead of holding the test.
TEST(RegularFile, WritersOpenOnlyWhereNothingOrARegularFileStandsAndNeverWait)
{
    velk::testing::TempDir dir;
    ASSERT_EQ(mkdir(dir.File("folder").c_str(), 0700), 0);
    ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(dir.File("read pipe").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/null", dir.File("null").c_str()), 0);
    // A reader on the second pipe: its open for writing would not block,
    // and writing would hand the text to this process.
    const int reader = open(dir.File("read pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    struct Case
    {
        std::string name;
        bool opens;
    };
    const Case cases[] = {
        {"file.txt", true}, {"missing.txt", true}, {"folder", false},
        {"pipe", false},    {"read pipe", false},  {"null", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File(c.name);
        if (c.name == "file.txt") {
            ASSERT_TRUE(velk::testing::WriteFile(path, "old\n"));
        }
        const std::string opened = velk::testing::RunInChild([&path] {
            return velk::CloseWrittenFile(
                velk::OpenFileForWriting(path, velk::WriteMode::Append));
        });
        EXPECT_EQ(opened, c.opens ? "true" : "false");
        const std::string appended =
            velk::testing::RunInChild([&path] { return velk::AppendToFile(path, "one\n"); });
        EXPECT_EQ(appended, c.opens ? "true" : "false");
        const std::string replaced = velk::testing::RunInChild([&path] {
            std::FILE* file = velk::OpenFileForWriting(path, velk::WriteMode::Replace);
            const bool wrote = file != nullptr && std::fputs("two\n", file) >= 0;
            return velk::CloseWrittenFile(file) && wrote;
        });
        EXPECT_EQ(replaced, c.opens ? "true" : "false");
        if (c.opens) {
            EXPECT_EQ(velk::testing::ReadFile(path), "two\n");
        }
    }
    char buffer[16];
    EXPECT_LE(read(reader, buffer, sizeof buffer), 0);
    close(reader);
    EXPECT_FALSE(velk::CloseWrittenFile(nullptr));
    EXPECT_FALSE(velk::AppendToFile("", "x"));
}

// The child's files may grow to 100 bytes: with the signal at its default
// action a write past that would end the child ("signal 25").
TEST(RegularFile, AWritePastTheFileSizeLimitFailsAndTheProcessGoesOn)
{
    velk::testing::TempDir dir;
    const std::string appended = dir.File("appended.txt");
    const std::string replaced = dir.File("replaced.txt");
    const std::string line(60, 'a');
    const std::string ended = velk::testing::RunInChild(
        [&] {
            const bool first = velk::AppendToFile(appended, line);
            const bool second = velk::AppendToFile(appended, line);  // past the limit
            const bool fits = velk::AppendToFile(appended, "fits");
            std::FILE* file = velk::OpenFileForWriting(replaced, velk::WriteMode::Replace);
            const std::string text(200, 'r');
            std::fwrite(text.data(), 1, text.size(), file);
            const bool closed = velk::CloseWrittenFile(file);
            return first && !second && fits && !closed;
        },
        {100, 5000});
    EXPECT_EQ(ended, "true");
    // The line that did not fit left nothing behind.
    EXPECT_EQ(velk::testing::ReadFile(appended), line + "fits");
    EXPECT_EQ(velk::testing::ReadFile(replaced), std::string(100, 'r'));
}

}  // namespace
