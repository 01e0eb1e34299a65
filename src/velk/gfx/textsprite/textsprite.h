// CTextSprite: a sprite that shows a string drawn with a bitmap font into
// its own image, over an optional backdrop sprite whose picture is copied
// under the text. Every change of text, font, backdrop or size renders the
// image again and reports the change to the layer, which redraws it.
//
// Sprite XML files of type "sprite_text" make one through the sprite
// factory; it then writes and reads the children "FontStartPosition",
// "FontRect", "Text", "BackdropFile" and "FontFile" after the sprite's own.
#ifndef VELK_GFX_TEXTSPRITE_TEXTSPRITE_H
#define VELK_GFX_TEXTSPRITE_TEXTSPRITE_H

#include <cstdint>
#include <string>

#include "velk/gfx/sprite/sprite.h"

namespace velk {

class CFont;

class CTextSprite : public CSprite
{
public:
    // No image, font or backdrop; empty text; positions and font rect zero.
    CTextSprite();
    // Draws with font (owned from now on; null allowed) into a new w x h
    // buffer with alpha, laid out in {0, 0, w, h}. Nothing is rendered yet.
    CTextSprite(CFont* font, int w, int h);
    // The same over a colour-keyed w x h buffer, with backdrop (owned from
    // now on; null allowed) resized to w x h under the text; renders at once.
    CTextSprite(CFont* font, int w, int h, CSprite* backdrop);
    // Deletes the font and the backdrop.
    ~CTextSprite() override;

    int GetSpriteType() const override { return sprite_text; }
    // No font, or no image.
    bool IsEmpty() const override;
    // Reading deletes the font and backdrop held so far, loads the backdrop
    // named by "BackdropFile" through the sprite factory (which also puts it
    // on the screen layer; a backdrop file already being read further out,
    // one that leads back to itself, is logged and not loaded), gives a
    // non-empty "FontFile" the built-in font
    // (whatever the file), makes the surfaces again at the rect's size and
    // renders. Writing stores the backdrop's name and the font's file name,
    // each only when there is one.
    void Serialize(CXmlContext* context) override;
    // New surfaces at the new size; a font rect that filled the old size in
    // a direction fills the new one; renders. The background buffer follows
    // at the next save.
    void SetSize(int w, int h) override;
    // Only a different text reports and renders.
    void SetText(const std::string& text) override;

    virtual std::string GetText() const { return mText; }
    virtual int GetTextLength() const { return static_cast<int>(mText.size()); }
    // Valid until the text changes.
    virtual const char* GetTextCString() const { return mText.c_str(); }
    // Each edit reports and renders, unless it changes nothing: an empty s,
    // a pos outside 0..length, a count of 0 or less, an empty text.
    virtual void InsertText(int pos, const std::string& s);
    virtual void AppendText(const std::string& s);
    // Erases up to count characters from pos (fewer at the end).
    virtual void EraseText(int pos, int count);
    virtual void EraseLastChar();

    // The font, owned by the sprite, or null.
    virtual CFont* GetFont() const { return mFont; }
    // Deletes the old font and keeps font (owned from now on).
    virtual void SetFont(CFont* font);
    // The backdrop, owned by the sprite, or null.
    virtual CSprite* GetBackdrop() const { return mBackdrop; }
    // Deletes the old backdrop and keeps backdrop (owned from now on; null
    // leaves none), resized to the sprite's size.
    virtual void SetBackdrop(CSprite* backdrop);
    // Draws the text into the base image, cleared first and then covered
    // with the backdrop's picture, so nothing of the previous picture stays
    // (also under a translucent backdrop); a derived image (from alpha or
    // rotation) is dropped, so the text shows without it until that is set
    // again. Nothing without a font or an image.
    virtual void Render();

    // Where the text starts when the font has no aligner; not rendered.
    void SetFontStartPosition(const CPoint<int>& start) { mFontStartPosition = start; }
    CPoint<int> GetFontStartPosition() const { return mFontStartPosition; }
    // The part of the image the text is laid out in; not rendered.
    void SetFontRect(const CRect<int>& rect) { mFontRect = rect; }
    CRect<int> GetFontRect() const { return mFontRect; }
    // Where the last rendering ended.
    CPoint<int> GetEndPosition() const { return mEndPosition; }

    // Changes with every change of the text; no two texts of any text
    // sprites of the run share a value. Whoever noted the value after its
    // own change knows the text is still what it left while it stays.
    std::uint64_t GetTextStamp() const { return mTextStamp; }

private:
    // Keep the count of '\n', the line's advance and the stamp in step
    // with the text: after the whole text was replaced, after count bytes
    // were inserted at pos, before count bytes are erased from pos.
    void TextReplaced();
    void TextInserted(std::size_t pos, std::size_t count);
    void TextErasing(std::size_t pos, std::size_t count);
    // Where drawing the text (one line, no aligner) from the font start
    // position ends.
    CPoint<int> EndOfLine();

    // A new base image of w x h (colour-keyed with a backdrop, else with
    // alpha), the backdrop resized, the font rect following the size, then
    // the rect's size and a rendering.
    void RemakeSurfaces(int w, int h);

    CPoint<int> mFontStartPosition;
    CPoint<int> mEndPosition;
    CRect<int> mFontRect;
    CSprite* mBackdrop = nullptr;  // owned
    CFont* mFont = nullptr;        // owned
    std::string mText;
    std::uint64_t mTextStamp;
    std::size_t mNewlines = 0;  // the '\n' in the text
    // The pen's advance over the text while it is one line, measured with
    // the font's metrics version mAdvanceMetrics (0: not measured).
    long long mLineAdvance = 0;
    std::uint64_t mAdvanceMetrics = 0;
};

}  // namespace velk

#endif
