// CSprite: a rectangle on the screen backed by an image surface, kept in a
// layer ordered by depth (z; smaller is nearer). A sprite draws itself with
// a save-under scheme: before drawing it copies what lies under it into its
// background buffer; to disappear or move it puts that copy back. Its layer
// decides when sprites are erased and redrawn; the sprite supplies the steps
// (save, draw, restore, erase, update) and reports each visible change to
// its layer (Invalidate) BEFORE it stores the new value, so the layer can
// still erase the old picture at the old place.
//
// Ownership: a sprite owns its image, its base image, its background buffer
// and its scroll rect, and frees surfaces through Gfx::FreeImage; a sprite
// over the screen surface (Gfx::Screen) never frees it and keeps no
// background. Layers do not own their sprites: the code that made a sprite
// deletes it, and a deleted sprite leaves its layer.
//
// The class is built from three sources: sprite.cpp (the setters, drawing
// and change reports), spriteimages.cpp (the image and the copies derived
// from it) and spritexml.cpp (Serialize); where a picture lands on its
// target is worked out in spriteplacement.h.
#ifndef VELK_GFX_SPRITE_SPRITE_H
#define VELK_GFX_SPRITE_SPRITE_H

#include <cstdint>
#include <memory>
#include <string>

#include "velk/utils/color/color.h"
#include "velk/utils/rect/rect.h"

namespace velk {

class IPixel;
class CSpriteLayer;
struct CXmlContext;

// The colour key of every surface a sprite makes or loads.
inline CColor SpriteColorKey()
{
    return CColor(255, 0, 255, 255);
}

class CSprite
{
public:
    enum sprite_type
    {
        sprite_base = 0,
        sprite_layer = 1,
        sprite_screenlayer = 2,
        sprite_text = 3,
        sprite_animated = 4,
    };

    // Called with every sprite as it is destroyed, before it leaves its
    // layer (the animation updator deletes the animators bound to it).
    using DestructionHook = void (*)(CSprite* sprite);
    // Installs the one hook (null removes it); the hook must stay callable
    // until the last sprite is gone.
    static void SetDestructionHook(DestructionHook hook);

    // No image, rect zero, z 100, alpha 255, clean, no parent.
    CSprite();
    // Over image (owned from now on): the rect is its view; a background
    // buffer of its size is made unless image is null or the screen.
    explicit CSprite(IPixel* image);
    virtual ~CSprite();

    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    virtual int GetSpriteType() const { return sprite_base; }
    // No image.
    virtual bool IsEmpty() const;
    // The sprite as one element (whose name the caller chooses): attribute
    // "type", children "ImageFilename" (when there is an image),
    // "ScrollRect" (when there is one), "ImageRect", "Z" and "Alpha".
    // Reading (into a fresh sprite) loads the image file, takes the rect and
    // z as they are and applies the alpha clamped to 0..255; missing
    // children leave their fields alone.
    virtual void Serialize(CXmlContext* context);

    virtual std::string GetName() const { return mName; }
    virtual void SetName(const std::string& name) { mName = name; }

    // Setters report a change only when the value differs.
    virtual void SetX(int x);
    virtual void SetY(int y);
    // With a parent the layer erases everything up to the deeper of the two
    // depths, re-sorts and erases again.
    virtual void SetZ(int z);
    virtual void SetRect(const CRect<int>& rect);
    virtual int GetX() const { return mRect.x; }
    virtual int GetY() const { return mRect.y; }
    virtual int GetZ() const { return mZ; }
    virtual CRect<int> GetRect() const { return mRect; }

    // Shows the part rect of the image (its view); the sprite takes the
    // view's size.
    virtual void SetSourceRect(const CRect<int>& rect);
    virtual CRect<int> GetSourceRect() const;
    // Clips drawing to rect (in the target's coordinates). The change is
    // reported only when whether the scroll rect lies within the sprite's
    // rect changes.
    virtual void SetScrollRect(const CRect<int>& rect);
    // All zeros without a scroll rect.
    virtual CRect<int> GetScrollRect() const;

    // Draws the part of the sprite inside area (in the target's parent
    // coordinates, like the rect).
    virtual bool DrawPart(CSprite* target, const CRect<int>& area);
    // Blits the image onto the target's image at the rect.
    virtual bool Draw(CSprite* target);
    // Puts the background buffer back at the last drawn rect.
    virtual bool RestoreBackground(CSprite* target);
    // Copies what lies under the rect into the background buffer, which is
    // kept while it is at most 20 pixels larger than needed.
    virtual bool SaveBackground(CSprite* target);
    // Makes the sprite disappear: restores its background and marks it to
    // be drawn again at the next update.
    virtual bool Erase(CSprite* target);
    // Saves the background and draws, when the sprite must be drawn.
    virtual bool Update(CSprite* target);

    // Hides the sprite (it leaves its layer's drawing list and remembers the
    // layer) or shows it again in that layer.
    virtual void SetVisible(bool visible);

    // Derived images: each is made from the base image alone, so the last
    // call wins. The size and rotation change the rect's w and h (x and y
    // stay); alpha keeps the rect.
    virtual void SetSize(int w, int h);
    // Ignored when the angle differs from the current one by 0.5 degrees or
    // less.
    virtual void SetRotation(float degrees);
    virtual void SetAlpha(std::uint8_t alpha);
    virtual std::uint8_t GetAlpha() const { return mAlpha; }
    virtual void SetPosition(int x, int y);

    // For animated and text sprites; nothing here.
    virtual void PlayAnimation(const std::string& name) { (void)name; }
    virtual void SetText(const std::string& text) { (void)text; }

    // Moves the sprite into layer (inserted by z): it leaves its old layer
    // first, also when layer is null, which detaches it.
    virtual void SetParent(CSpriteLayer* layer);
    virtual void SetUseBackground(bool use) { mUseBackground = use; }
    // Reports a change to the layer, once between two updates.
    virtual void Invalidate();
    // Replaces the image (owned from now on); the base image given again
    // drops the derived copy.
    virtual void SetImage(IPixel* image);

    // Screen areas this sprite changed since its last update: 0 when it has
    // reported nothing, 1 when it stayed in place, 2 when it moved.
    // GetDirtyRect(1) is the last drawn rect, any other index the rect.
    virtual int GetDirtyRectCount() const;
    virtual CRect<int> GetDirtyRect(int index) const;
    // The image of another sprite (layers draw onto their target's image).
    virtual IPixel* GetImageOf(CSprite* sprite) const;
    // Called with the alpha before each blit and with 255 after it.
    virtual void PrepareAlpha(std::uint8_t alpha) { (void)alpha; }

    CSpriteLayer* GetParent() const { return mParent; }
    CSpriteLayer* GetHiddenParent() const { return mHiddenParent; }
    float GetRotation() const { return mRotation; }
    bool UsesBackground() const { return mUseBackground; }
    IPixel* GetImage() const { return mImage; }
    IPixel* GetBaseImage() const { return mBaseImage; }
    const IPixel* GetBackgroundBuffer() const { return mBackground; }
    bool MustDraw() const { return mDrawState == DrawStateMustDraw; }

protected:
    enum DrawState
    {
        DrawStateClean = 0,
        DrawStateMustDraw = 2,
    };

    // Lets a layer drop its link to a sprite without the sprite being told
    // through SetParent (used while the layer itself dies).
    static void ClearParentLink(CSprite* sprite) { sprite->mParent = nullptr; }
    static void ClearHiddenParentLink(CSprite* sprite) { sprite->mHiddenParent = nullptr; }
    // Drops the sprite's images without freeing them (the screen layer's
    // sprite over the screen, which it never owned).
    static void ForgetImages(CSprite* sprite);
    // For a layer about to erase sprite and draw it again (its Erase, then
    // its Update) with nothing else drawn in between (on), and done with
    // that (off). Meanwhile a sprite still where it was drawn leaves out the
    // restore when its drawing covers its place, and its save keeps the
    // buffer: restoring and saving the same place would only copy the buffer
    // onto itself.
    static void SetRedrawingInPlace(CSprite* sprite, bool on) { sprite->mRedrawingInPlace = on; }
    // Where the picture of a drawn sprite may lie on its target: its rect,
    // grown to take in the rect it was last saved at when that differs.
    // Read straight from the fields: layers ask it of many children a frame.
    static CRect<int> FootprintOf(const CSprite* sprite);

    // Frees the image and the base image (never the screen) and forgets both.
    void FreeImages();
    // Frees the derived image, if the image is one.
    void FreeDerivedImage();
    // Frees the background buffer and makes one of the image's size.
    void RemakeBackground();

    CSpriteLayer* mParent = nullptr;        // not owned
    CSpriteLayer* mHiddenParent = nullptr;  // not owned; set while hidden
    IPixel* mImage = nullptr;               // owned (unless the screen)
    IPixel* mBaseImage = nullptr;           // owned (unless the screen)
    IPixel* mBackground = nullptr;          // owned
    bool mUseBackground = false;
    CRect<int> mRect;
    std::unique_ptr<CRect<int>> mScrollRect;
    int mZ = 100;
    std::uint8_t mAlpha = 255;
    float mRotation = 0.0f;
    int mDrawState = DrawStateClean;
    CRect<int> mLastDrawnRect;
    bool mChangeReported = false;
    std::string mName;

private:
    // Frees surface through Gfx::FreeImage unless it is null, and clears it.
    static void FreeSurface(IPixel*& surface);
    // Whether drawing the image covers the sprite's place on target in full
    // (IsSolid and BlitReplaces); whether the image is solid is remembered
    // for the image and its view until the next change is reported.
    bool CoversItsPlace(CSprite* target);

    struct SolidCheck
    {
        const IPixel* image = nullptr;  // none: not checked
        CRect<int> view;
        bool solid = false;
    };

    bool mRedrawingInPlace = false;  // see SetRedrawingInPlace
    SolidCheck mSolidCheck;
};

inline CRect<int> CSprite::FootprintOf(const CSprite* sprite)
{
    return sprite->mLastDrawnRect == sprite->mRect
               ? sprite->mRect
               : CRect<int>::Enclosing(sprite->mRect, sprite->mLastDrawnRect);
}

}  // namespace velk

#endif
