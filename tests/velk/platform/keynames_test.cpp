/*
 * Checks KeyNameToKeyCode against SDL's own key names and against a fixed table of texts. The
 * first test turns each name SDL knows into the form "bind" uses and expects the symbol's code
 * back. The second pins single results, including the 0 for texts that name no key.
 */
#include "velk/platform/keynames.h"

#include <cctype>
#include <set>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// SDL's own name of a key symbol in the form "bind" uses, or "" when SDL
// does not define the symbol. SDL fills its name table when video starts.
std::string BindNameFromSdl(int code)
{
    std::string sdlName = SDL_GetKeyName(static_cast<SDLKey>(code));
    if (sdlName == "unknown key")
        return "";
    if (sdlName == "`")
        return "backquote";
    // "page up" becomes "page_up". The cast is needed because tolower does not accept negative
    // char values.
    for (char& c : sdlName) {
        if (c == ' ')
            c = '_';
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return sdlName;
}

TEST(KeyNames, EveryKeySymbolMatchesSdlsOwnName)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    std::set<std::string> names;
    for (int code = 0; code < SDLK_LAST; ++code) {
        std::string name = BindNameFromSdl(code);
        if (name.empty())
            continue;
        EXPECT_EQ(velk::KeyNameToKeyCode(name), code) << "name \"" << name << "\"";
        names.insert(name);
    }
    SDL_Quit();
    EXPECT_EQ(SDLK_LAST, 323);
    // Being a set, names shrinks if two symbols share a name, and also if symbols lose theirs and
    // are skipped.
    EXPECT_EQ(names.size(), 231u);
}

TEST(KeyNames, OtherTextsGiveZero)
{
    const struct
    {
        const char* text;
        int code;
    } cases[] = {
        {"a", 97},          {"f1", 282},     {"F1", 0},         {"A", 0},
        {"page_up", 280},   {"page up", 0},  {"backquote", 96}, {"`", 0},
        {"undo", 322},      {"world_95", 255}, {"world_96", 0}, {"", 0},
        {" a", 0},          {"a ", 0},       {"unknown key", 0}, {"%", 0},
        {"[0]", 256},       {"[10]", 0},     {"\"", 34},        {"\\", 92},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velk::KeyNameToKeyCode(c.text), c.code) << "text \"" << c.text << "\"";
    // The explicit length keeps the zero byte in the text; as a C string it would be "a" and give
    // 97.
    EXPECT_EQ(velk::KeyNameToKeyCode(std::string("a\0", 2)), 0);
}

}  // namespace
