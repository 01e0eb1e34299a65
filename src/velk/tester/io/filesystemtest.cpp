// Self-tests "CFileNameTest", "CFileSystemTest", "CFileSystemBasicImplTest",
// "CInputStreamTest" and "CPathTest": the path and file-system layer, with
// this source file as the file to look at and read. Run away from the
// source tree, the file is missing and every step still completes.
#include <cstring>
#include <string>

#include "velk/io/filename.h"
#include "velk/io/filesystem.h"
#include "velk/io/filesystembasicimpl.h"
#include "velk/io/path.h"
#include "velk/tester/selftest.h"
#include "velk/tester/registeredtests.h"
#include "velk/tester/tester.h"

namespace velk::test {
namespace {

int FileNameTest()
{
    const CFileName own(__FILE__);
    return 0;
}

int FileSystemTest()
{
    CFileSystem& files = *CFileSystem::GetSingletonPtr();
    files.GetFileInfo(CFileName(__FILE__));
    CFileName found;
    {
        const CPath elsewhere("/foo/bar");
        const CPath own(__FILE__);
        found = files.GetFileName(own, elsewhere);
    }
    files.GetFileInfo(found);

    CInputStream stream = files.Open(CFileName(__FILE__));
    char buffer[9] = {};
    stream.Read(buffer, sizeof buffer);
    stream.Close();
    return 0;
}

int FileSystemBasicImplTest()
{
    // Sets the working directory of paths from the process's again.
    CFileSystemBasicImpl basic;
    basic.GetFileInfo(CFileName(__FILE__));
    const CPath elsewhere("/foo/bar");
    const CPath own(__FILE__);
    basic.GetFileInfo(basic.GetFileName(own, elsewhere));
    return 0;
}

int InputStreamTest()
{
    CFileSystem& files = *CFileSystem::GetSingletonPtr();
    for (int i = 0; i < 2; ++i) {
        CInputStream stream = files.Open(CFileName(__FILE__));
        char buffer[9] = {};
        stream.Read(buffer, sizeof buffer);
        stream.Close();
    }

    // Two handles on one file read independently.
    CInputStream first = files.Open(CFileName(__FILE__));
    CInputStream second = files.Open(CFileName(__FILE__));
    char fromFirst[9] = {};
    char fromSecond[9] = {};
    first.Read(fromFirst, sizeof fromFirst);
    first.Close();
    second.Read(fromSecond, 8);
    VELK_SELFTEST_CHECK(std::memcmp(fromFirst, fromSecond, 8) == 0);
    char afterClose[9] = {};
    first.Read(afterClose, sizeof afterClose);
    VELK_SELFTEST_CHECK(afterClose[0] == 0);
    second.Read(fromSecond, sizeof fromSecond);
    return 0;
}

int PathTest()
{
    const CPath mixed("foo/bar/mixed/up/beyond/recognition");
    const CPath copy(mixed);
    CPath working;
    CPath empty("");
    const CPath dot(".");
    empty = dot;
    const std::string dotText = ".";
    empty = CPath(dotText);
    empty = mixed;
    VELK_SELFTEST_CHECK(empty == copy);
    (void)working;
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
