/*
 * Pins down how paths are normalised, judged absolute, related to each other and joined. The
 * static functions work on plain strings and are checked with tables. CPath objects also depend on
 * the process-wide working directory at construction, so their tests use a fixture that sets a
 * known one and restores the old one. Constructors and SetWorkingDirectory turn backslashes into
 * slashes, while Normalize leaves them alone.
 */
#include "velk/io/path.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using velk::CPath;

// Paths made inside a test see this working directory.
class PathTest : public ::testing::Test
{
protected:
    void SetUp() override { CPath::SetWorkingDirectory("\\work\\dir"); }
    void TearDown() override { CPath::SetWorkingDirectory(saved); }
    // Initialised when the fixture is constructed, before SetUp runs, so it holds the directory
    // from before the test.
    std::string saved = CPath::GetWorkingDirectory();
};

TEST(Path, NormalizeResolvesParts)
{
    struct Case
    {
        const char* path;
        const char* normal;
    };
    // A name cancels against a following "..", and leading ".." parts survive only if no name
    // comes after them: "a/../.." gives "/..", but "a/../../b" gives "/b". Blanks are trimmed
    // around a part, not inside it. A drive counts only as the first part, where it replaces the
    // leading slash, and ".." removes it like a name.
    const Case cases[] = {
        {"", "/"},
        {".", "/"},
        {"/", "/"},
        {"..", "/.."},
        {"../..", "/../.."},
        {"a/..", "/"},
        {"a/../..", "/.."},
        {"../a", "/a"},
        {"a/../../b", "/b"},
        {"/a/./b/../c", "/a/c"},
        {"a/b", "/a/b"},
        {"//a///b/", "/a/b"},
        {" a /\tb\t/ . ", "/a/b"},
        {"a b/c", "/a b/c"},
        {"C:/a/b", "C:/a/b"},
        {"C:", "C:"},
        {"/C:/x", "C:/x"},
        {"x/C:", "/x/C:"},
        {"C:/..", "/"},
        {"a\\b", "/a\\b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CPath::Normalize(c.path), c.normal) << c.path;
        // A normal form must come back unchanged, so normalising twice does no harm.
        EXPECT_EQ(CPath::Normalize(c.normal), c.normal) << "again: " << c.path;
    }
}

TEST(Path, AbsolutePathsStartWithASlashOrADrive)
{
    struct Case
    {
        const char* path;
        bool absolute;
    };
    // Leading blanks are skipped. One letter from A to Z in either case plus a colon is enough,
    // with or without a slash after it; a digit, "Ä" or a backslash is not.
    const Case cases[] = {
        {"/a", true},  {" \t/a", true}, {"A:x", true},  {"Z:", true},   {"z:/", true},
        {"1:", false}, {":", false},    {"a", false},   {"", false},    {"  ", false},
        {"\\a", false}, {"a:b", true},  {"Ä:", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPath::IsAbsolute(c.path), c.absolute) << c.path;
}

TEST(Path, RelativeFormsOfOnePathFromAnother)
{
    struct Case
    {
        const char* path;
        const char* base;
        const char* relative;
    };
    // Shared leading parts drop out, and each part left in base becomes "../". From "/a/x" to
    // "/a/b/c", "a" is shared, x gives one "../" and "b/c" follows. A pure climb keeps its final
    // slash. Drives count as parts, so D:/a needs two steps up to reach C:/a.
    const Case cases[] = {
        {"/a/b/c", "/a/x", "../b/c"},
        {"/a/b", "/a/b", "."},
        {"/a/b", "/a", "b"},
        {"/a", "/a/b/c", "../../"},
        {"/x/y", "/a/b", "../../x/y"},
        {"/", "/a", "../"},
        {"C:/a", "C:/b", "../a"},
        {"C:/a", "D:/a", "../../C:/a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPath::MakeRelative(c.path, c.base), c.relative) << c.path << " from " << c.base;
}

TEST_F(PathTest, PathsStartAtTheWorkingDirectory)
{
    EXPECT_EQ(CPath::GetWorkingDirectory(), "/work/dir");
    struct Case
    {
        CPath path;
        const char* full;
        const char* relative;
    };
    // A null pointer acts like an empty path, and absolute paths ignore the working directory
    // except in their relative form.
    const Case cases[] = {
        {CPath(), "/work/dir", "."},
        {CPath("x\\y"), "/work/dir/x/y", "x/y"},
        {CPath("../up"), "/work/up", "../up"},
        {CPath("\\abs\\olute"), "/abs/olute", "../../abs/olute"},
        {CPath(static_cast<const char*>(nullptr)), "/work/dir", "."},
        {CPath(std::string("C:\\game")), "C:/game", "../../C:/game"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.path.GetFullPath(), c.full);
        EXPECT_EQ(c.path.GetRelativePath(), c.relative) << c.full;
    }

    // A path keeps the working directory it was made with, for its full and its relative form
    // alike; only paths made later see the new one.
    CPath early("old");
    CPath::SetWorkingDirectory("/elsewhere");
    EXPECT_EQ(early.GetFullPath(), "/work/dir/old");
    EXPECT_EQ(early.GetRelativePath(), "old");
    EXPECT_EQ(CPath("new").GetFullPath(), "/elsewhere/new");
}

TEST_F(PathTest, JoinCompareAndCopy)
{
    EXPECT_EQ(CPath("/foo/bar"), CPath("/foo/./baz/../bar"));
    EXPECT_NE(CPath("/Foo"), CPath("/foo"));
    EXPECT_EQ(CPath("/a/b").GetRelativePathTo(CPath("/a/b")), ".");
    EXPECT_EQ(CPath("/a/b/c").GetRelativePathTo(CPath("/a/x")), "../b/c");

    CPath data("data");
    // The joined text is normalised, so "gfx/.." cancels out, and the left operand stays as it
    // was.
    CPath sprite = data + "gfx/../sfx/k.wav";
    EXPECT_EQ(sprite.GetFullPath(), "/work/dir/data/sfx/k.wav");
    EXPECT_EQ(data.GetFullPath(), "/work/dir/data");
    // A leading separator on the right side does not make it absolute; it is still appended.
    data += "\\gfx";
    EXPECT_EQ(data.GetFullPath(), "/work/dir/data/gfx");
    EXPECT_EQ(data.GetRelativePath(), "data/gfx");

    // Starts as an unrelated path, so anything the assignment failed to replace would show in the
    // comparisons below.
    CPath copy("/somewhere/else");
    copy = sprite;
    EXPECT_EQ(copy, sprite);
    EXPECT_EQ(copy.GetRelativePath(), sprite.GetRelativePath());
    EXPECT_EQ(copy.GetRelativePathTo(data), sprite.GetRelativePathTo(data));
    EXPECT_EQ(CPath(sprite).GetFullPath(), sprite.GetFullPath());
}

}  // namespace
