/*
 * Exercises CFileSystem and its streams against real files in a temporary directory, then with no
 * implementation and with a fake one behind it. Streams are judged by what they leave alone: each
 * buffer is filled with dots before a read, so bytes the read did not deliver stay visible. The
 * last test swaps the implementation used by the process-wide instance and then installs the
 * default again, because the tests that use that instance need real files to answer.
 */
#include "velk/io/filesystem.h"
#include "velk/io/filesystembasicimpl.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include "support/child_run.h"
#include "support/temp_dir.h"

namespace {

using velk::CFileInfo;
using velk::CFileName;
using velk::CFileSystem;

// Gives an empty string when getcwd fails, for instance when the path does not fit the 4096 bytes.
std::string CurrentDirectory()
{
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
}

TEST(FileSystem, StartsWithTheBasicImplementationInTheCurrentDirectory)
{
    EXPECT_EQ(velk::CPath::GetWorkingDirectory(), CurrentDirectory());
    velk::testing::TempDir dir;
    ASSERT_TRUE(velk::testing::WriteFile(dir.File("here.txt"), "x"));
    EXPECT_TRUE(CFileName(dir.File("here.txt").c_str()).Exists());
    EXPECT_FALSE(CFileName(dir.File("gone.txt").c_str()).Exists());
}

TEST(FileSystem, FileInformation)
{
    velk::testing::TempDir dir;
    const std::string file = dir.File("five.txt");
    ASSERT_TRUE(velk::testing::WriteFile(file, "12345"));
    // Access and modification time are both pinned, so the table below can expect an exact
    // modificationTime instead of the moment of writing.
    utimbuf times{1234567890, 1234567890};
    ASSERT_EQ(utime(file.c_str(), &times), 0);

    struct Case
    {
        std::string path;
        CFileInfo info;
    };
    // Directories exist but report size 0 and time 0, also when spelled with a trailing "/./". The
    // last path goes through a regular file as if it were a directory and has to count as absent.
    const Case cases[] = {
        {file, {5, 1234567890u, true}},
        {dir.Path(), {0, 0, true}},
        {dir.Path() + "/./", {0, 0, true}},
        {dir.File("missing.txt"), {0, 0, false}},
        {dir.File("five.txt/below"), {0, 0, false}},
    };
    CFileSystem* system = CFileSystem::GetSingletonPtr();
    for (const Case& c : cases) {
        const CFileInfo info = system->GetFileInfo(CFileName(c.path.c_str()));
        EXPECT_EQ(info.exists, c.info.exists) << c.path;
        EXPECT_EQ(info.size, c.info.size) << c.path;
        EXPECT_EQ(info.modificationTime, c.info.modificationTime) << c.path;
    }
    // An absolute first path wins; the second, "/c", adds nothing.
    EXPECT_EQ(system->GetFileName(velk::CPath("/a/b"), velk::CPath("/c")).GetFullPath(), "/a/b");
}

TEST(FileSystem, StreamsReadWhatThereIs)
{
    velk::testing::TempDir dir;
    ASSERT_TRUE(velk::testing::WriteFile(dir.File("abc.txt"), "abcdef"));
    CFileSystem* system = CFileSystem::GetSingletonPtr();

    velk::CInputStream stream = system->Open(CFileName(dir.File("abc.txt").c_str()));
    char buffer[8];
    std::memset(buffer, '.', sizeof buffer);
    stream.Read(buffer, 3);
    EXPECT_EQ(std::string(buffer, sizeof buffer), "abc.....");

    // The copy goes on where stream stood: "abc" is taken, so it reads "def". Closing stream, even
    // twice, must not close the file under the copy.
    velk::CInputStream copy = stream;
    stream.Close();
    stream.Close();
    std::memset(buffer, '.', sizeof buffer);
    stream.Read(buffer, 2);
    EXPECT_EQ(std::string(buffer, sizeof buffer), "........");
    copy.Read(buffer, sizeof buffer);  // a short read
    EXPECT_EQ(std::string(buffer, sizeof buffer), "def.....");

    // POSIX lets a directory be opened for reading and fails only the read, so it is tried beside
    // a missing path.
    for (const std::string& unreadable : {dir.File("missing.txt"), dir.Path()}) {
        velk::CInputStream nothing = system->Open(CFileName(unreadable.c_str()));
        std::memset(buffer, '.', sizeof buffer);
        nothing.Read(buffer, sizeof buffer);
        EXPECT_EQ(std::string(buffer, sizeof buffer), "........") << unreadable;
        nothing.Close();
        nothing.Close();
    }
}

// Opened in a child process, so an open that waits for a writer to the
// pipe shows as "hung" instead of holding the test; /dev/zero would read
// on without end.
TEST(FileSystem, APipeOrADeviceGivesAStreamThatReadsNothing)
{
    velk::testing::TempDir dir;
    ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
    // The link puts the device under the temporary directory, so the kind of its target has to
    // decide, not that of the link.
    ASSERT_EQ(symlink("/dev/zero", dir.File("zero").c_str()), 0);
    for (const char* name : {"pipe", "zero"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.File(name);
        EXPECT_EQ(velk::testing::RunInChild([&path] {
                      velk::CInputStream stream =
                          CFileSystem::GetSingletonPtr()->Open(CFileName(path.c_str()));
                      char buffer[4];
                      std::memset(buffer, '.', sizeof buffer);
                      stream.Read(buffer, sizeof buffer);
                      return std::string(buffer, sizeof buffer) == "....";
                  }),
                  "true");
    }
}

TEST(FileSystem, WithoutImplementationNothingIsThere)
{
    // A separate instance, so the process-wide one stays as it is. The file below does exist on
    // disk, so a negative answer comes from the lack of an implementation.
    CFileSystem empty;
    velk::testing::TempDir dir;
    ASSERT_TRUE(velk::testing::WriteFile(dir.File("a.txt"), "a"));
    const CFileName file(dir.File("a.txt").c_str());
    EXPECT_FALSE(empty.GetFileInfo(file).exists);
    EXPECT_EQ(empty.GetFileName(file, file).GetFullPath(), velk::CPath().GetFullPath());
    velk::CInputStream stream = empty.Open(file);
    char byte = '.';
    stream.Read(&byte, 1);
    EXPECT_EQ(byte, '.');
}

// Knows one file, "/virtual/file", of 42 bytes.
struct CFakeFileSystem : velk::IFileSystemImpl
{
    CFileName GetFileName(const velk::CPath& path, const velk::CPath&) override { return path; }
    CFileInfo GetFileInfo(const CFileName& file) override
    {
        return file.GetFullPath() == "/virtual/file" ? CFileInfo{42, 7, true} : CFileInfo{};
    }
    // An empty handle, so Read and Close have no file to deal with.
    velk::CSmartPtr<velk::IAbstractObject> Open(const CFileName&) override { return {}; }
    void Read(const velk::CSmartPtr<velk::IAbstractObject>&, char*, std::size_t) override {}
    void Close(velk::CSmartPtr<velk::IAbstractObject>& handle) override { handle = nullptr; }
};

TEST(FileSystem, InstalledImplementationAnswers)
{
    {
        velk::CFileSystemImplInstaller installer(new CFakeFileSystem);
        EXPECT_TRUE(CFileName("/virtual/file").Exists());
        EXPECT_EQ(CFileSystem::GetSingletonPtr()->GetFileInfo("/virtual/file").size, 42u);
        EXPECT_FALSE(CFileName("/").Exists());
    }
    EXPECT_TRUE(velk::InstallDefaultFileSystem());
    // "/" exists for the basic implementation but not for the fake, so it shows which one answers.
    EXPECT_TRUE(CFileName("/").Exists());
}

}  // namespace
