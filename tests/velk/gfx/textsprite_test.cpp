/*
 * Drives text sprites through edits, resizing, backdrops, XML and timed redraws, and checks what
 * they report and what they render. GetDirtyRectCount tells whether a change was reported, and the
 * pixels of GetImage tell what was rendered. A dirty count says something about one change only if
 * the screen layer was updated just before, because the update empties it. The random test near
 * the end applies the same edits to a sprite and to a plain string, and after each step compares
 * the sprite with a full drawing of that string by the font.
 */
#include "velk/gfx/textsprite/textsprite.h"

#include <climits>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "gfx_test_helpers.h"
#include "sprite_test_helpers.h"
#include "support/fake_clock.h"
#include "support/log_recorder.h"
#include "support/screen_fixture.h"
#include "support/temp_dir.h"
#include "velk/gfx/font/font.h"
#include "velk/gfx/font/systemfontloader.h"
#include "velk/gfx/sprite/screenlayer.h"
#include "velk/gfx/sprite/spritefactory.h"
#include "velk/gfx/textsprite/lotsatextsprite.h"
#include "velk/utils/xml/xmlserialize.h"

namespace {

using velk::CColor;
using velk::CFont;
using velk::CLotsATextSprite;
using velk::CPoint;
using velk::CRect;
using velk::CSprite;
using velk::CTextSprite;
using velk::IPixel;
using velk::testing::Rgba;
using velk::testing::ToRgba;

// Makes a new font on each call, so a test may change its spacing or glyph widths without touching
// the font of another sprite. The tests pass the result to a text sprite and do not delete it
// themselves.
CFont* SystemFont()
{
    auto* font = new CFont;
    velk::CSystemFontLoader(font, "");
    return font;
}

// Pixels of the image that are not transparent.
int InkOf(IPixel* image)
{
    // Only alpha is looked at, so black text counts as ink, and so would a backdrop. The tests
    // that use this count have sprites without one.
    int ink = 0;
    for (int y = 0; y < image->GetHeight(); ++y)
        for (int x = 0; x < image->GetWidth(); ++x)
            ink += image->GetPixel(x, y).a != 0;
    return ink;
}

// Looks at the direct children only; a match deeper in the tree is not found.
bool HasChild(const velk::CXmlNode& node, const std::string& name)
{
    for (int i = 0; i < node.GetChildCount(); ++i)
        if (node.GetChild(i)->GetName() == name)
            return true;
    return false;
}

class TextSpriteTest : public velk::testing::ScreenTest
{
protected:
    // A text sprite on the screen layer, drawn once, so that only later
    // changes are reported.
    std::unique_ptr<CTextSprite> Shown(const std::string& text)
    {
        auto sprite = std::make_unique<CTextSprite>(SystemFont(), 100, 20);
        sprite->SetText(text);
        sprite->SetParent(velk::CScreenLayer::GetSingletonPtr());
        // Setting the text and the parent leaves the sprite with changes to report. Without this
        // update they would be counted together with the edit under test.
        velk::CScreenLayer::GetSingletonPtr()->UpdateScreen();
        EXPECT_EQ(sprite->GetDirtyRectCount(), 0);
        return sprite;
    }
};

TEST_F(TextSpriteTest, OnlyANewTextReportsAndRenders)
{
    auto sprite = Shown("");
    EXPECT_EQ(InkOf(sprite->GetImage()), 0);
    // The text is the one the sprite already has, so nothing may be reported.
    sprite->SetText("");
    EXPECT_EQ(sprite->GetDirtyRectCount(), 0);

    sprite->SetText("Hi");
    EXPECT_EQ(sprite->GetDirtyRectCount(), 1);
    EXPECT_GT(InkOf(sprite->GetImage()), 0);
    // Two glyphs of 8 pixels each move the pen from 0 to 16; the line does not change, so y stays
    // 0.
    EXPECT_EQ(sprite->GetEndPosition(), CPoint<int>(16, 0));
    EXPECT_EQ(sprite->GetSpriteType(), CSprite::sprite_text);
}

TEST_F(TextSpriteTest, EditsInsideTheTextOnly)
{
    struct Case
    {
        std::string before;
        std::function<void(CTextSprite&)> edit;
        std::string after;
        bool reported;
    };
    // An insertion may go anywhere from 0 to the length: in "abc" position 3 appends, while 4 and
    // -1 leave the text alone. An erase that runs too far is cut at the end, so 10 characters from
    // position 1 leave "a". Calls that change no character must not report anything either.
    const Case cases[] = {
        {"abc", [](CTextSprite& s) { s.InsertText(1, "X"); }, "aXbc", true},
        {"abc", [](CTextSprite& s) { s.InsertText(3, "X"); }, "abcX", true},
        {"abc", [](CTextSprite& s) { s.InsertText(4, "X"); }, "abc", false},
        {"abc", [](CTextSprite& s) { s.InsertText(-1, "X"); }, "abc", false},
        {"abc", [](CTextSprite& s) { s.InsertText(0, ""); }, "abc", false},
        {"abc", [](CTextSprite& s) { s.AppendText("de"); }, "abcde", true},
        {"abc", [](CTextSprite& s) { s.AppendText(""); }, "abc", false},
        {"abc", [](CTextSprite& s) { s.EraseText(1, 10); }, "a", true},
        {"abc", [](CTextSprite& s) { s.EraseText(0, 2); }, "c", true},
        {"abc", [](CTextSprite& s) { s.EraseText(4, 1); }, "abc", false},
        {"abc", [](CTextSprite& s) { s.EraseText(-1, 1); }, "abc", false},
        {"abc", [](CTextSprite& s) { s.EraseText(1, 0); }, "abc", false},
        {"ab", [](CTextSprite& s) { s.EraseLastChar(); }, "a", true},
        {"", [](CTextSprite& s) { s.EraseLastChar(); }, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.before + "\" to \"" + c.after + "\"");
        auto sprite = Shown(c.before);
        c.edit(*sprite);
        EXPECT_EQ(sprite->GetText(), c.after);
        EXPECT_EQ(sprite->GetTextLength(), static_cast<int>(c.after.size()));
        EXPECT_EQ(std::string(sprite->GetTextCString()), c.after);
        EXPECT_EQ(sprite->GetDirtyRectCount(), c.reported ? 1 : 0);
        // The sprite is destroyed and the layer updated without it, so that no sprite of an
        // earlier row is left on the layer for the next one.
        sprite.reset();
        velk::CScreenLayer::GetSingletonPtr()->UpdateScreen();
    }
}

TEST_F(TextSpriteTest, RenderingDropsTheAlphaCopyButKeepsTheValue)
{
    auto sprite = Shown("Hi");
    sprite->SetAlpha(128);
    // With an alpha of 128 the sprite shows a separate copy of its picture. That copy still holds
    // "Hi" once "Ho" is rendered, so it has to go, and GetImage gives the base image again.
    EXPECT_NE(sprite->GetImage(), sprite->GetBaseImage());
    sprite->SetText("Ho");
    EXPECT_EQ(sprite->GetImage(), sprite->GetBaseImage());
    EXPECT_EQ(sprite->GetAlpha(), 128);
}

TEST_F(TextSpriteTest, ResizingKeepsASmallerFontRect)
{
    struct Case
    {
        CRect<int> fontRect;
        CRect<int> resized;
    };
    // Each side is treated on its own: one that equals the sprite's side follows the new size, a
    // smaller one stays. In the last row the width 200 matches the sprite and becomes 300, but the
    // height 20 is less than 50 and is kept.
    const Case cases[] = {
        {{0, 0, 200, 50}, {0, 0, 300, 60}},
        {{10, 10, 100, 20}, {10, 10, 100, 20}},
        {{0, 5, 200, 20}, {0, 5, 300, 20}},
    };
    for (const Case& c : cases) {
        CTextSprite sprite(SystemFont(), 200, 50);
        sprite.SetFontRect(c.fontRect);
        sprite.SetText("resize");
        sprite.SetSize(300, 60);
        EXPECT_EQ(sprite.GetFontRect(), c.resized);
        EXPECT_EQ(sprite.GetRect(), CRect<int>(0, 0, 300, 60));
        EXPECT_EQ(sprite.GetImage()->GetWidth(), 300);
        EXPECT_EQ(sprite.GetImage()->GetHeight(), 60);
        // The new image has to hold the text again, although SetText is not called after the
        // resize.
        EXPECT_GT(InkOf(sprite.GetImage()), 0);
    }
}

// A sprite that says when it dies.
struct Backdrop : CSprite
{
    Backdrop(IPixel* image, bool* deleted) : CSprite(image), deleted(deleted) {}
    ~Backdrop() override { *deleted = true; }
    bool* deleted;
};

TEST_F(TextSpriteTest, TextIsDrawnOverTheBackdrop)
{
    const CColor blue(0, 0, 255, 255);
    bool firstDeleted = false;
    auto* backdrop = new Backdrop(velk::testing::SolidImage(10, 10, blue), &firstDeleted);
    CTextSprite sprite(SystemFont(), 40, 15, backdrop);
    // The 10 x 10 backdrop is brought to the size of the text sprite as soon as it is handed over.
    EXPECT_EQ(backdrop->GetRect(), CRect<int>(0, 0, 40, 15));
    sprite.SetText("|");  // a stroke in column 3 of its 8, rows 1 to 13
    EXPECT_EQ(ToRgba(sprite.GetImage()->GetPixel(3, 7)), Rgba(255, 255, 255, 255));
    // Column 20 lies beyond the only glyph, which ends at column 8, so the backdrop's blue shows
    // there.
    EXPECT_EQ(ToRgba(sprite.GetImage()->GetPixel(20, 7)), Rgba(0, 0, 255, 255));

    bool secondDeleted = false;
    // The text sprite owns its backdrop: setting another one, or null, deletes the one before,
    // which is what the two flags record.
    sprite.SetBackdrop(new Backdrop(velk::testing::SolidImage(4, 4, blue), &secondDeleted));
    EXPECT_TRUE(firstDeleted);
    EXPECT_EQ(sprite.GetBackdrop()->GetRect(), CRect<int>(0, 0, 40, 15));
    // Taking the backdrop out here also matters for the flag: secondDeleted is declared after the
    // sprite and so dies before it, while the backdrop's destructor writes to it.
    sprite.SetBackdrop(nullptr);
    EXPECT_TRUE(secondDeleted);
    EXPECT_EQ(sprite.GetBackdrop(), nullptr);
}

// Each rendering starts from the backdrop alone: nothing of an earlier text
// shows through a translucent backdrop.
TEST_F(TextSpriteTest, TheBackdropReplacesTheEarlierPicture)
{
    // x + y is at most 39 + 14 = 53, so alpha runs from 40 to 93. No pixel is opaque, and remains
    // of an earlier text could not hide beneath the backdrop.
    const auto translucent = [] {
        return new CSprite(velk::testing::MakeImage(40, 15, [](int x, int y) {
                               return CColor(0, 0, 255, std::uint8_t(40 + (x + y) % 100));
                           }).release());
    };
    // Raw pixels of a text sprite's image.
    const auto pixels = [](CTextSprite& sprite) {
        std::vector<std::uint32_t> raw;
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 40; ++x)
                raw.push_back(velk::testing::RawAt(sprite.GetImage(), x, y));
        return raw;
    };
    // The second text has less ink than the first, or only adds a space, so pixels of the first
    // would stand out.
    const std::pair<std::string, std::string> cases[] = {{"Hi", ""}, {"WW", "ii"}, {"ab", "ab "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first + " then " + c.second);
        CTextSprite fresh(SystemFont(), 40, 15, translucent());
        fresh.SetText(c.second);
        CTextSprite changed(SystemFont(), 40, 15, translucent());
        changed.SetText(c.first);
        changed.SetText(c.second);
        // The fresh sprite has never held the first text, which makes its pixels the reference.
        EXPECT_EQ(pixels(changed), pixels(fresh));
    }
}

TEST_F(TextSpriteTest, WithoutAFontNothingIsRendered)
{
    CTextSprite sprite(nullptr, 20, 20);
    EXPECT_TRUE(sprite.IsEmpty());
    sprite.SetText("x");
    EXPECT_EQ(InkOf(sprite.GetImage()), 0);
    EXPECT_TRUE(CTextSprite().IsEmpty());
}

TEST_F(TextSpriteTest, XmlRoundTrip)
{
    struct Case
    {
        std::string fontFile;  // "-": no font
        bool fontWritten;
        bool fontRead;
    };
    const Case cases[] = {
        {"-", false, false},
        {"", true, false},  // the built-in font has no file: read back without one
        {"data/gfx/numbers.ogf", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fontFile);
        CTextSprite written(c.fontFile == "-" ? nullptr : SystemFont(), 120, 30);
        // Only the name is changed; the glyphs stay those of the system font. The name alone makes
        // the difference between the last two rows when the sprite is read back.
        if (written.GetFont() != nullptr)
            written.GetFont()->SetFileName(c.fontFile);
        written.SetFontStartPosition(CPoint<int>(3, 4));
        written.SetFontRect(CRect<int>(2, 2, 100, 20));
        written.SetText("score 12");
        written.SetPosition(7, 9);
        std::unique_ptr<velk::CXmlNode> node(velk::XmlSaveToNode(written, "TextSprite"));
        EXPECT_EQ(node->GetAttribute("type").GetString(), "sprite_text");
        EXPECT_EQ(HasChild(*node, "FontFile"), c.fontWritten);
        EXPECT_FALSE(HasChild(*node, "BackdropFile"));

        // Starts without font, size or text, so whatever is found below came from the node.
        CTextSprite read;
        velk::XmlLoadFromNode(node.get(), read);
        EXPECT_EQ(read.GetText(), "score 12");
        EXPECT_EQ(read.GetFontStartPosition(), CPoint<int>(3, 4));
        EXPECT_EQ(read.GetFontRect(), CRect<int>(2, 2, 100, 20));
        EXPECT_EQ(read.GetRect(), CRect<int>(7, 9, 120, 30));
        EXPECT_EQ(read.GetFont() != nullptr, c.fontRead);
        // The text is there in every row, so IsEmpty depends on the font here and not on the text.
        EXPECT_EQ(read.IsEmpty(), !c.fontRead);
        if (c.fontRead) {
            EXPECT_GT(InkOf(read.GetImage()), 0);
        }
    }
}

TEST_F(TextSpriteTest, TheFactoryMakesTextSpritesFromXml)
{
    velk::testing::TempDir dir;
    const std::string file = dir.File("score.xml");
    ASSERT_TRUE(velk::testing::WriteFile(
        file, "<Sprite type=\"sprite_text\"><ImageRect x=\"5\" y=\"6\" w=\"50\" h=\"15\"/>"
              "<Text>42</Text><FontFile>any.ogf</FontFile></Sprite>"));
    std::unique_ptr<CSprite> sprite(velk::CSpriteFactory::GetSingletonPtr()->LoadSprite(file));
    // The type is asserted before the static_cast, which is valid only for a text sprite.
    ASSERT_EQ(sprite->GetSpriteType(), CSprite::sprite_text);
    auto* text = static_cast<CTextSprite*>(sprite.get());
    EXPECT_EQ(text->GetText(), "42");
    ASSERT_NE(text->GetFont(), nullptr);
    EXPECT_EQ(text->GetFont()->GetLineHeight(), 15);
    EXPECT_EQ(text->GetRect(), CRect<int>(5, 6, 50, 15));
    EXPECT_GT(InkOf(text->GetImage()), 0);
}

// A backdrop file that names itself, or leads back to the file naming it,
// is read once more and no further.
TEST_F(TextSpriteTest, BackdropsThatLeadBackToThemselvesAreNotLoadedAgain)
{
    velk::testing::TempDir dir;
    const std::string self = dir.File("self.xml");
    const std::string a = dir.File("a.xml");
    const std::string b = dir.File("b.xml");
    const auto textSprite = [](const std::string& backdrop) {
        return "<Sprite type=\"sprite_text\"><ImageRect x=\"0\" y=\"0\" w=\"20\" h=\"10\"/>"
               "<BackdropFile>" + backdrop + "</BackdropFile></Sprite>";
    };
    ASSERT_TRUE(velk::testing::WriteFile(self, textSprite(self)));
    ASSERT_TRUE(velk::testing::WriteFile(a, textSprite(b)));
    ASSERT_TRUE(velk::testing::WriteFile(b, textSprite(a)));
    for (const std::string& file : {self, a}) {
        SCOPED_TRACE(file);
        // A new recorder for each file, so that the count of one message below covers this load
        // alone.
        velk::testing::LogRecorder log;
        std::unique_ptr<CSprite> sprite(velk::CSpriteFactory::GetSingletonPtr()->LoadSprite(file));
        ASSERT_EQ(sprite->GetSpriteType(), CSprite::sprite_text);
        // The file, its backdrop (read once more), and that one without one.
        auto* outer = static_cast<CTextSprite*>(sprite.get());
        // From self.xml the chain is self, self, and then the next self is refused. From a.xml it
        // is a, b, a, and then b is refused, because b has already been read as a backdrop in this
        // chain. The file given to LoadSprite does not count as a backdrop, which is why it can
        // appear twice.
        auto* inner = static_cast<CTextSprite*>(outer->GetBackdrop());
        ASSERT_NE(inner, nullptr);
        ASSERT_EQ(inner->GetSpriteType(), CSprite::sprite_text);
        auto* innermost = static_cast<CTextSprite*>(inner->GetBackdrop());
        if (file == a) {
            ASSERT_NE(innermost, nullptr);
            EXPECT_EQ(innermost->GetName(), a);
            innermost = static_cast<CTextSprite*>(innermost->GetBackdrop());
        }
        EXPECT_EQ(innermost, nullptr);
        const std::string refused = file == a ? b : self;
        EXPECT_EQ(log.Count("[ERROR] CTextSprite: the backdrop " + refused +
                            " leads back to itself; it is not loaded again"),
                  1);
    }
}

// Reports a text of lineCount rows and counts what it is asked to draw.
struct CountingDrawer : velk::ILotsATextDrawer
{
    int GetLineCount() override { return lineCount; }
    // Returns the preset answer instead of drawing. True tells the sprite that its picture
    // changed, false that there is nothing to report.
    bool Draw(IPixel* surface, const CRect<int>& window, bool force) override
    {
        EXPECT_NE(surface, nullptr);
        lastWindow = window;
        ++draws;
        forced += force;
        return drawn;
    }
    int lineCount = 0;
    bool drawn = true;
    int draws = 0;
    int forced = 0;
    CRect<int> lastWindow;
};

TEST_F(TextSpriteTest, ScrollingWindowEndsAtTheEndOfTheText)
{
    CountingDrawer drawer;
    CLotsATextSprite sprite(200, 400);
    sprite.SetDrawer(&drawer);
    // The window starts at the line count minus the sprite's height: 500 - 400 = 100. A text
    // shorter than the sprite gives a negative start, 300 - 400 = -100, so the text ends at the
    // bottom edge with empty space above it.
    const std::pair<int, CRect<int>> cases[] = {
        {500, {0, 100, 200, 400}},
        {300, {0, -100, 200, 400}},
        {400, {0, 0, 200, 400}},
    };
    for (const auto& c : cases) {
        drawer.lineCount = c.first;
        EXPECT_EQ(sprite.GetScrollWindow(), c.second) << c.first;
    }
}

TEST_F(TextSpriteTest, ScrollingSpriteRedrawsEvery100Milliseconds)
{
    velk::testing::ScopedFakeClock clock(1000);
    CountingDrawer drawer;
    drawer.lineCount = 50;
    CLotsATextSprite sprite(80, 20);
    sprite.SetParent(velk::CScreenLayer::GetSingletonPtr());
    // Empties the dirty list, so that the count of 1 further down comes from the timed redraw.
    velk::CScreenLayer::GetSingletonPtr()->UpdateScreen();

    velk::RunFakeThreads(0);  // no drawer yet: nothing
    sprite.SetDrawer(&drawer);
    // The sprite was made at 1000, so its first redraw is due at 1100; 1099 is the last moment at
    // which nothing may happen.
    for (std::uint32_t now : {1050u, 1099u}) {
        clock.Set(now);
        velk::RunFakeThreads(0);
    }
    EXPECT_EQ(drawer.draws, 0);
    clock.Set(1100);
    velk::RunFakeThreads(0);
    EXPECT_EQ(drawer.draws, 1);
    EXPECT_EQ(drawer.forced, 0);
    // 50 rows less the height of 20 puts the start of the window at 30.
    EXPECT_EQ(drawer.lastWindow, CRect<int>(0, 30, 80, 20));
    EXPECT_EQ(sprite.GetDirtyRectCount(), 1);

    // Nothing drawn: nothing reported.
    velk::CScreenLayer::GetSingletonPtr()->UpdateScreen();
    drawer.drawn = false;
    clock.Set(1200);
    velk::RunFakeThreads(0);
    // The drawer is still asked once the time is up; only its answer keeps the sprite from
    // reporting.
    EXPECT_EQ(drawer.draws, 2);
    EXPECT_EQ(sprite.GetDirtyRectCount(), 0);

    // A resize draws at once, without waiting for the next 100 milliseconds, and forces the
    // drawer, because the new image holds nothing yet. The window now starts at 50 - 40 = 10.
    sprite.SetSize(80, 40);
    EXPECT_EQ(drawer.forced, 1);
    EXPECT_EQ(drawer.lastWindow, CRect<int>(0, 10, 80, 40));
    EXPECT_EQ(sprite.GetImage()->GetHeight(), 40);
    EXPECT_EQ(sprite.GetBackgroundBuffer()->GetHeight(), 40);
    // The drawer still answers false, yet the sprite is drawn into the target after its resize.
    EXPECT_TRUE(sprite.Update(velk::CScreenLayer::GetSingletonPtr()->GetTarget()));
}

// Fonts that lay text out differently: the built-in one (every glyph 8
// wide), one of glyphs of several widths with spacing, one whose glyphs
// move the pen back (and its spaces far on), and the built-in one with a
// left aligner.
CFont* Proportional()
{
    CFont* font = SystemFont();
    // Covers the printable characters after the space. Widths run from 2 to 8: 'i' is 105, a
    // multiple of 7, and gets 2, while 'a' is 97 and gets 2 + 6 = 8. No glyph becomes wider than
    // the 8 pixels it had, so none reaches into its neighbour.
    for (int c = 33; c < 127; ++c) {
        CRect<int> glyph = font->GetCharRect(static_cast<unsigned char>(c));
        glyph.w = 2 + c % 7;
        font->SetCharRect(static_cast<unsigned char>(c), glyph);
    }
    font->SetCharSpacing(1);
    font->SetSpaceWidth(3);
    return font;
}

CFont* MovingBack()
{
    CFont* font = SystemFont();
    // A glyph moves the pen by 8 - 9 = -1, so letters pile up leftwards and a later one can draw
    // over earlier ones. The wide space then carries the pen far to the right.
    font->SetCharSpacing(-9);
    font->SetSpaceWidth(20);
    return font;
}

CFont* LeftAligned()
{
    CFont* font = SystemFont();
    font->SetAlign(0);
    return font;
}

// What the sprite shows is what its font draws of the whole text into a
// cleared image, however the text got there and however long it is; the
// end position is where that drawing ended.
TEST_F(TextSpriteTest, ShowsWhatTheFontDrawsOfTheWholeText)
{
    struct Case
    {
        const char* name;
        std::function<CFont*()> font;
        CPoint<int> start;
    };
    // The last two starts put the text partly or wholly outside the image: from -37 the first
    // glyphs are cut off, and from 130 the pen begins beyond the width of 100.
    const Case cases[] = {
        {"built-in", SystemFont, {2, 2}},
        {"proportional", Proportional, {2, 2}},
        {"pen moves back", MovingBack, {2, 2}},
        {"aligned", LeftAligned, {2, 2}},
        {"starting left of the image", SystemFont, {-37, 1}},
        {"starting right of the image", SystemFont, {130, 1}},
    };
    // Besides letters of different widths there are a space, a tab and a control character, which
    // a font may treat unlike ordinary glyphs.
    const std::string letters = "abmiW~ \t\x01";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixed seed repeats the same edits on every run, so the step number in a failure
        // leads back to the same edit.
        std::mt19937 random(7);
        // Gives a number from 0 to n - 1. n must not be 0, since the remainder would then divide
        // by zero; this is why the text's size is passed with 1 added.
        const auto pick = [&random](int n) { return static_cast<int>(random() % unsigned(n)); };
        CTextSprite sprite(c.font(), 100, 20);
        sprite.SetFontStartPosition(c.start);
        velk::testing::PixelPtr drawn(velk::Gfx::NewBuffer(100, 20));
        CPoint<int> end;
        std::string text;
        std::size_t longest = 0;
        for (int step = 0; step < 400; ++step) {
            // Mostly typing, so the line grows well past the image.
            std::string piece(1 + pick(3) * pick(2), letters[pick(int(letters.size()))]);
            if (pick(40) == 0)
                piece += '\n';
            // The position may equal the length but not pass it, because std::string throws for a
            // larger one in erase and insert. A count that runs over the end is cut by both the
            // string and the sprite.
            const int pos = pick(int(text.size()) + 1);
            const int count = 1 + pick(4);
            // Seven of the thirty values pick a special edit, the rest append, so the text grows
            // on average.
            switch (pick(30)) {
            case 0:
            case 1: sprite.EraseText(pos, count); text.erase(pos, count); break;
            case 2: sprite.EraseLastChar(); if (!text.empty()) text.pop_back(); break;
            case 3:
            case 4: sprite.InsertText(pos, piece); text.insert(pos, piece); break;
            case 5: text = text.substr(0, pos); sprite.SetText(text); break;
            case 6:  // a font changed under the sprite counts from the next rendering
                // The width changes without the sprite being told. The piece appended next is
                // never empty, so the sprite renders again, and both its picture and the reference
                // below use the new width.
                sprite.GetFont()->SetSpaceWidth(pick(2) == 0 ? 8 : 5);
                sprite.AppendText(piece);
                text += piece;
                break;
            default: sprite.AppendText(piece); text += piece; break;
            }
            if (step % 7 == 0 && sprite.GetText().find('\n') != std::string::npos)
                sprite.SetText(text = "");  // back to one line, mostly
            ASSERT_EQ(sprite.GetText(), text);
            longest = std::max(longest, text.size());
            // The same buffer serves all steps, and DrawText only adds to it, so the previous
            // step's picture must be wiped first.
            drawn->ClearRect(CRect<int>(0, 0, 100, 20));
            end = sprite.GetFont()->DrawText(drawn.get(), text, sprite.GetFontRect(), c.start);
            ASSERT_EQ(sprite.GetEndPosition(), end) << "step " << step << ": " << text.size();
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 100; ++x)
                    ASSERT_EQ(velk::testing::RawAt(sprite.GetImage(), x, y),
                              velk::testing::RawAt(drawn.get(), x, y))
                        << "step " << step << " at " << x << ", " << y;
        }
        // Guards the test itself: 90 glyphs of 8 pixels are 720 pixels in a 100 pixel image. Had
        // the text stayed short, the steps above would have said nothing about long lines.
        EXPECT_GE(longest, 90u);  // far wider than the image
    }
}

// A text sprite file may put the text's start anywhere in the int range;
// what falls outside the image is simply not drawn.
TEST_F(TextSpriteTest, AStartPositionAtTheEndsOfIntDrawsNothing)
{
    velk::testing::TempDir dir;
    const struct
    {
        long long x, y;
        bool ink;
    } cases[] = {{2, 2, true},
                 {INT_MAX - 3, 2, false},
                 {2, INT_MAX - 3, false},
                 {INT_MAX, INT_MAX, false},
                 {INT_MIN, INT_MIN, false},
                 {-20, INT_MIN + 5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        const std::string file = dir.File("far.xml");
        ASSERT_TRUE(velk::testing::WriteFile(
            file, "<Sprite type=\"sprite_text\"><ImageRect x=\"0\" y=\"0\" w=\"60\" h=\"20\"/>"
                  "<FontStartPosition x=\"" + std::to_string(c.x) + "\" y=\"" +
                      std::to_string(c.y) + "\"/><Text>abc\tde\nfg</Text>"
                      "<FontFile>any.ogf</FontFile></Sprite>"));
        std::unique_ptr<CSprite> sprite(velk::CSpriteFactory::GetSingletonPtr()->LoadSprite(file));
        ASSERT_EQ(sprite->GetSpriteType(), CSprite::sprite_text);
        auto* text = static_cast<CTextSprite*>(sprite.get());
        // The start is kept exactly as the file gives it; it is not pulled into the image.
        EXPECT_EQ(text->GetFontStartPosition(), CPoint<int>(int(c.x), int(c.y)));
        EXPECT_EQ(InkOf(text->GetImage()) > 0, c.ink);
        // Draws the layer once more before the sprite of this row is destroyed.
        velk::CScreenLayer::GetSingletonPtr()->UpdateScreen();
    }
}

}  // namespace
