// The files that the README and docs/data-formats.md show in full: each copy
// is the file as it is, so the docs change when the example or the game's
// data does.
#include <string>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

struct Copy
{
    const char* file;   // below the top of the repository
    const char* fence;  // the code fence that opens its copy
};

// Each file must stand in the document whole, between its fence and "```".
void ExpectCopies(const char* document, std::initializer_list<Copy> copies)
{
    const std::string root = VELK_SOURCE_DIR;
    const std::string text = velk::testing::ReadFile(root + "/" + document);
    ASSERT_FALSE(text.empty()) << document;
    for (const Copy& copy : copies) {
        SCOPED_TRACE(copy.file);
        const std::string file = velk::testing::ReadFile(root + "/" + copy.file);
        ASSERT_FALSE(file.empty());
        EXPECT_NE(text.find(copy.fence + file + "```\n"), std::string::npos)
            << document << " has no copy of " << copy.file << " as it is: copy the file into "
            << "its block";
    }
}

TEST(DocumentCopies, TheReadmeShowsTheSmallestGameAsItIs)
{
    ExpectCopies("README.md", {
                                  {"examples/minimal/main.cpp", "```cpp\n"},
                                  {"examples/minimal/autoexec.txt", "```text\n"},
                                  {"examples/minimal/data/ball.xml", "```xml\n"},
                                  {"examples/minimal/CMakeLists.txt", "```cmake\n"},
                              });
}

TEST(DocumentCopies, TheDataFormatsShowTheGamesFilesAsTheyAre)
{
    ExpectCopies("docs/data-formats.md", {
                                             {"game/data/gfx/murr.xml", "```xml\n"},
                                             {"game/data/gfx/help_bubbles.xml", "```xml\n"},
                                             {"game/data/gui/text_input.xml", "```xml\n"},
                                             {"game/data/gfx/gfx_resources.xml", "```xml\n"},
                                             {"game/data/gfx/numbers.ogf", "```text\n"},
                                         });
}

}  // namespace
