// CPixelSDL: a surface over one SDL 1.2 surface, with a movable view (clip
// rectangle), a cached copy of the viewed region for scaling and rotating,
// a raw-copy mode and the name of the file it was loaded from. Pixel access,
// views and blits are in pixelsdl.cpp; the copies it makes (the view's copy,
// Resize, Rotate, Clone, CloneWithAlpha) in pixelsdlcopies.cpp; the raw
// pixel helpers it works with in pixelmemory.h.
//
// Surfaces are never locked: all direct pixel access assumes software
// surfaces.
#ifndef VELK_GFX_SURFACE_PIXELSDL_H
#define VELK_GFX_SURFACE_PIXELSDL_H

#include <cstdint>
#include <string>

#include <SDL.h>

#include "velk/gfx/surface/pixel.h"

namespace velk {

class CPixelSDL : public IPixel
{
public:
    // Tuning parameters of SetParam.
    enum Param
    {
        // This surface, bool: as a blit DESTINATION it receives pixels
        // verbatim (alpha included) instead of through SDL's blending.
        ParamRawCopy = 0,
        // All surfaces, int: smoothing given to the scaler by Resize (0).
        ParamZoomSmoothing = 1,
        // All surfaces, int: smoothing given to the rotator by Rotate (1).
        ParamRotateSmoothing = 2,
    };

    // No surface; both rectangles zero.
    CPixelSDL();
    // Takes over one texture-cache reference to surface (null leaves the
    // object empty); the view is the whole image.
    explicit CPixelSDL(SDL_Surface* surface);
    // The same, remembering the file and setting key as the surface's colour
    // key (on the shared surface: the last key set wins for all its holders).
    CPixelSDL(SDL_Surface* surface, CColor key, std::string file);
    // Frees the clipped copy and gives the surface back to the texture cache
    // (a cached surface loses one reference, an uncached one is freed).
    ~CPixelSDL() override;

    CPixelSDL(const CPixelSDL&) = delete;
    CPixelSDL& operator=(const CPixelSDL&) = delete;

    int GetType() const override { return 1; }
    bool Empty() const override { return mSurface == nullptr; }

    // Colour with alpha 255 is written as SDL_MapRGB gives it; lower alpha
    // blends each channel in as old + (new - old) * alpha / 256.
    void PutPixel(int x, int y, CColor color) override;
    // Read through the surface's format (SDL_GetRGBA): a put-then-get round
    // trip gives the colour back on the display format.
    CColor GetPixel(int x, int y) override;
    // Only surfaces of 4 bytes per pixel are cleared; others stay as they are.
    void ClearRect(const CRect<int>& rect) override;

    int GetWidth() const override { return mClipRect.w; }
    int GetHeight() const override { return mClipRect.h; }

    // Scaled or rotated view. A failing scaler, an empty view or a size
    // below 1 gives a CPixelSDL without surface (not the null object).
    IPixel* Resize(int w, int h) override;
    IPixel* Rotate(float degrees) override;
    // A full-size copy in the display format with alpha, showing the view's
    // pixels (alpha included) at the same place, with the same view, in
    // raw-copy mode. File name and colour key are not copied. Without a
    // video mode (no display format) the copy has no surface.
    IPixel* Clone() override;
    // Clone, then every pixel that is not 0 has its alpha scaled: a becomes
    // trunc(a / 255 * alpha / 255 * 255).
    IPixel* CloneWithAlpha(std::uint8_t alpha) override;

    // src is taken in this view, cut at its far edges to it; dst in dest's
    // view, cut to that view on every side (a start before the view moves
    // src on with it), so nothing lands outside dest's view. The copy is as
    // large as the smaller of the two. A raw-copy destination gets the pixels
    // through BlitRaw32, others as SDL_UpperBlit gives them (through
    // BlitCopyingOpaqueRows, which copies the opaque rows of a picture with
    // alpha itself). False when dest is no SDL surface or the copy failed.
    bool Blit(IPixel* dest, const CRect<int>& src, const CRect<int>& dst) override;
    // This view to {dest cx, dest cy, min(w, dest w), min(h, dest h)}.
    bool BlitTo(IPixel* dest) override;
    // Placed as Blit places it, but always verbatim (CopyVerbatim), whatever
    // dest's raw-copy mode: what lands in dest is exactly what was here.
    bool BlitVerbatim(IPixel* dest, const CRect<int>& src, const CRect<int>& dst);

    // Stored unchanged; may reach beyond the image (pixel access stays
    // inside the image).
    void SetClipRect(const CRect<int>& rect) override { mClipRect = rect; }
    CRect<int> GetClipRect() const override { return mClipRect; }
    bool IsClipped() const override { return mClipRect != mFullRect; }
    int GetFullWidth() const override { return mFullRect.w; }
    int GetFullHeight() const override { return mFullRect.h; }
    int GetClipX() const override { return mClipRect.x; }
    int GetClipY() const override { return mClipRect.y; }

    // Ids of Param; the value is read with its bool or int cast, so text
    // such as "1" works too.
    void SetParam(int id, const CAnyContainer& value) override;
    // A name of three characters or more ending in "tga" (exact case) is
    // written as an uncompressed TGA, any other as BMP. The whole image is
    // written, not the view. False on failure (reason in SDL_GetError),
    // also where a pipe, a folder or a device stands in the file's place
    // (nothing is opened there) and when a write fails part way.
    bool SaveToFile(const std::string& name) override;
    std::string GetFilename() const override { return mFilename; }

    // r moved by the view's origin, its far edges cut to the view (the near
    // edges are not clamped). Computed in 64 bits, so r may hold any ints;
    // what lies beyond the int range is clamped to it.
    virtual CRect<int> ClipRect(const CRect<int>& rect) const;
    // The viewed region as a surface: the surface itself when not clipped,
    // else a copy (alpha kept) cached until the view changes. Owned by this
    // object; null when empty.
    virtual SDL_Surface* GetClippedSurface();
    // The surface (one cache reference is held by this object).
    virtual SDL_Surface* GetSurface() const { return mSurface; }
    // Takes over surface (one cache reference) as the image; the old one is
    // given back to the cache when releaseOld. The view becomes the whole
    // image.
    virtual void SetSurface(SDL_Surface* surface, bool releaseOld);

    bool IsRawCopy() const { return mRawCopy; }

protected:
    // Drops the held surface pointer without giving it back (the screen
    // forgets the video surface, which it never owned).
    void ForgetSurface();

private:
    void FreeClippedCopy();
    // The image point of view point (x, y); false when it lies outside the
    // view or the image (or there is no image).
    bool ToImagePoint(int x, int y, int& imageX, int& imageY) const;
    // Copies from (image coordinates of this surface) to to (image
    // coordinates of target), as large as the smaller of the two; verbatim
    // also when target is not in raw-copy mode.
    bool CopyTo(CPixelSDL* target, const CRect<int>& from, const CRect<int>& to,
                bool verbatim = false);

    SDL_Surface* mSurface = nullptr;       // one texture-cache reference
    SDL_Surface* mClippedCopy = nullptr;   // owned unless it is mSurface
    CRect<int> mClippedCopyRect;           // the view mClippedCopy shows
    bool mRawCopy = false;
    // The last blit of this surface looked at all of it and found no row
    // whose pixels are all opaque: until the pixels change through this
    // object, blits go to SDL without the search (BlitCopyingOpaqueRows).
    bool mNoOpaqueRow = false;
    CRect<int> mClipRect;
    CRect<int> mFullRect;
    std::string mFilename;

    inline static int sZoomSmoothing = 0;
    inline static int sRotateSmoothing = 1;
};

// The argument as an SDL surface object, or null when it is none.
CPixelSDL* CastToPixelSDL(IPixel* pixel);
const CPixelSDL* CastToPixelSDL(const IPixel* pixel);

// The rectangle narrowed to SDL's 16-bit fields; x and y are clamped to the
// signed range, a negative width or height becomes 0.
SDL_Rect ToSDLRect(const CRect<int>& rect);

}  // namespace velk

#endif
