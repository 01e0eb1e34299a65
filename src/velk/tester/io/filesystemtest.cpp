// Self-tests "CFileNameTest", "CFileSystemTest", "CFileSystemBasicImplTest",
// "CInputStreamTest" and "CPathTest": the path and file-system layer, with
// this source file as the file to look at and read. What the layer answers
// is compared with what the standard library finds on the disk, so run away
// from the source tree the file is missing, every answer is empty, and the
// tests still pass.
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "velk/io/filename.h"
#include "velk/io/filesystem.h"
#include "velk/io/filesystembasicimpl.h"
#include "velk/io/path.h"
#include "velk/tester/registeredtests.h"
#include "velk/tester/selftest.h"
#include "velk/tester/tester.h"

namespace velk::test {
namespace {

const std::size_t kHeadSize = 9;

// text as an absolute, normalised path, relative texts taken from the
// working directory of paths.
std::string Normal(const std::string& text)
{
    std::filesystem::path path(text);
    if (path.is_relative())
        path = std::filesystem::path(CPath::GetWorkingDirectory()) / path;
    std::string normal = path.lexically_normal().generic_string();
    if (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();  // what "." leaves
    return normal;
}

// This source file as the operating system sees it.
struct COwnFile
{
    COwnFile()
    {
        struct stat status;
        if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
            return;
        exists = true;
        size = static_cast<std::uint32_t>(status.st_size);
        modificationTime = static_cast<std::uint32_t>(status.st_mtime);
        std::ifstream in(path, std::ios::binary);
        in.read(head, kHeadSize);
    }

    std::string path = Normal(__FILE__);
    bool exists = false;
    std::uint32_t size = 0;
    std::uint32_t modificationTime = 0;
    char head[kHeadSize] = {};  // its first bytes
};

// Whether info tells what the disk says of the own file: all zero when it
// is missing.
bool DescribesOwnFile(const CFileInfo& info, const COwnFile& own)
{
    return info.exists == own.exists && info.size == own.size &&
           info.modificationTime == own.modificationTime;
}

// Whether buffer holds the own file's first count bytes, or is untouched
// (all zero) when the file is missing.
bool HoldsOwnHead(const char* buffer, std::size_t count, const COwnFile& own)
{
    return std::memcmp(buffer, own.head, count) == 0;
}

int FileNameTest()
{
    const COwnFile own;
    const CFileName name(__FILE__);
    VELK_SELFTEST_CHECK(name.GetFullPath() == own.path);
    VELK_SELFTEST_CHECK(name.Exists() == own.exists);
    VELK_SELFTEST_CHECK(CFileName(name.GetFullPath().c_str()) == name);
    return 0;
}

int FileSystemTest()
{
    const COwnFile own;
    CFileSystem& files = *CFileSystem::GetSingletonPtr();
    VELK_SELFTEST_CHECK(DescribesOwnFile(files.GetFileInfo(CFileName(__FILE__)), own));
    CFileName found;
    {
        const CPath elsewhere("/foo/bar");
        const CPath ownPath(__FILE__);
        found = files.GetFileName(ownPath, elsewhere);
    }
    VELK_SELFTEST_CHECK(found.GetFullPath() == own.path);
    VELK_SELFTEST_CHECK(DescribesOwnFile(files.GetFileInfo(found), own));

    CInputStream stream = files.Open(CFileName(__FILE__));
    char buffer[kHeadSize] = {};
    stream.Read(buffer, sizeof buffer);
    stream.Close();
    VELK_SELFTEST_CHECK(HoldsOwnHead(buffer, sizeof buffer, own));
    return 0;
}

int FileSystemBasicImplTest()
{
    const COwnFile own;
    // Sets the working directory of paths from the process's again.
    CFileSystemBasicImpl basic;
    VELK_SELFTEST_CHECK(DescribesOwnFile(basic.GetFileInfo(CFileName(__FILE__)), own));
    const CPath elsewhere("/foo/bar");
    const CPath ownPath(__FILE__);
    const CFileName found = basic.GetFileName(ownPath, elsewhere);
    VELK_SELFTEST_CHECK(found.GetFullPath() == own.path);
    VELK_SELFTEST_CHECK(DescribesOwnFile(basic.GetFileInfo(found), own));
    return 0;
}

int InputStreamTest()
{
    const COwnFile own;
    CFileSystem& files = *CFileSystem::GetSingletonPtr();
    for (int i = 0; i < 2; ++i) {
        CInputStream stream = files.Open(CFileName(__FILE__));
        char buffer[kHeadSize] = {};
        stream.Read(buffer, sizeof buffer);
        stream.Close();
        VELK_SELFTEST_CHECK(HoldsOwnHead(buffer, sizeof buffer, own));
    }

    // Two handles on one file read independently.
    CInputStream first = files.Open(CFileName(__FILE__));
    CInputStream second = files.Open(CFileName(__FILE__));
    char fromFirst[kHeadSize] = {};
    char fromSecond[kHeadSize] = {};
    first.Read(fromFirst, sizeof fromFirst);
    first.Close();
    second.Read(fromSecond, 8);
    VELK_SELFTEST_CHECK(HoldsOwnHead(fromFirst, sizeof fromFirst, own));
    VELK_SELFTEST_CHECK(HoldsOwnHead(fromSecond, 8, own));
    char afterClose[kHeadSize] = {};
    first.Read(afterClose, sizeof afterClose);
    VELK_SELFTEST_CHECK(afterClose[0] == 0);
    // The second stream goes on where it stopped.
    char next[kHeadSize] = {};
    second.Read(next, sizeof next);
    std::string expected(kHeadSize, '\0');
    if (own.exists) {
        std::ifstream in(own.path, std::ios::binary);
        in.seekg(8);
        in.read(&expected[0], static_cast<std::streamsize>(kHeadSize));
    }
    VELK_SELFTEST_CHECK(std::memcmp(next, expected.data(), kHeadSize) == 0);
    return 0;
}

int PathTest()
{
    const std::string given = "foo/bar/mixed/up/beyond/recognition";
    const CPath mixed(given);
    const CPath copy(mixed);
    VELK_SELFTEST_CHECK(mixed.GetFullPath() == Normal(given));
    VELK_SELFTEST_CHECK(mixed.GetRelativePath() == given);
    VELK_SELFTEST_CHECK(copy == mixed);
    const CPath working;
    CPath empty("");
    const CPath dot(".");
    VELK_SELFTEST_CHECK(working.GetFullPath() == Normal("."));
    VELK_SELFTEST_CHECK(dot == working && empty == working);
    empty = dot;
    VELK_SELFTEST_CHECK(empty == dot);
    const std::string dotText = ".";
    empty = CPath(dotText);
    VELK_SELFTEST_CHECK(empty == dot);
    empty = mixed;
    VELK_SELFTEST_CHECK(empty == copy && empty != dot);
    VELK_SELFTEST_CHECK(mixed.GetRelativePathTo(dot) == given);
    return 0;
}

}  // namespace
}  // namespace velk::test

// Entered into the registry, in the order of the built-in list, by
// registeredtests.cpp.
namespace velk::tester {

const CTestEntry kFileNameTest{&velk::test::FileNameTest, "CFileNameTest", __FILE__};
const CTestEntry kFileSystemTest{&velk::test::FileSystemTest, "CFileSystemTest", __FILE__};
const CTestEntry kFileSystemBasicImplTest{&velk::test::FileSystemBasicImplTest,
                                 "CFileSystemBasicImplTest", __FILE__};
const CTestEntry kInputStreamTest{&velk::test::InputStreamTest, "CInputStreamTest", __FILE__};
const CTestEntry kPathTest{&velk::test::PathTest, "CPathTest", __FILE__};

}  // namespace velk::tester
