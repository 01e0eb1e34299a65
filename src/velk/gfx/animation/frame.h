// IFrame: one step of an animation. A frame either shows one rectangle of
// the sprite's sheet or plays a sound, and may wrap another frame whose
// timing it takes over. Frames are made by type through the frame factory;
// both built-in types register themselves there at start-up:
//
//     IFrame* frame = CFrameFactory::GetSingletonPtr()->Create(IFrame::frame_sound);
//
// In XML a frame is one element with the attribute "type" (the type name)
// and the content of its kind; ReadFrame makes and reads one from such an
// element.
#ifndef VELK_GFX_ANIMATION_FRAME_H
#define VELK_GFX_ANIMATION_FRAME_H

#include <string>

#include "velk/designpatterns/singletonfactory.h"

namespace velk {

class CSprite;
class CXmlNode;
struct CXmlContext;

class IFrame
{
public:
    enum frame_type
    {
        frame_rect = 0,
        frame_sound = 1,
    };

    virtual ~IFrame() = default;

    virtual frame_type GetType() const = 0;
    // Puts the frame on the sprite; elapsed is the time since the
    // animation's previous update. True when the frame is done and the
    // animation moves on at once.
    virtual bool Apply(CSprite* sprite, unsigned elapsed) = 0;
    // How long after an update the next one is due while this frame is the
    // current one.
    virtual unsigned GetTimeToNext() const = 0;
    // How long the frame lasts.
    virtual unsigned GetLength() const = 0;
    // Reading takes the frame's content from the context's element (the
    // "type" attribute was read by whoever made the frame); writing sets
    // "type" and writes the content.
    virtual void Serialize(CXmlContext* context) = 0;

    // 0 for "frame_rect", 1 for "frame_sound", 0 for any other text.
    static frame_type GetTypeFromName(const std::string& name);
    // "frame_rect", "frame_sound"; "" for other values.
    static std::string GetTypeName(int type);
};

using CFrameFactory = CSingletonFactory<IFrame::frame_type, IFrame>;

// Frames wrapped deeper than this are not read (a "[ERROR] " line says so),
// so a hostile file cannot make the reader recurse without end.
constexpr int kMaxFrameWrapDepth = 16;

// A new frame (the caller owns it) of the element's "type", read from the
// element; an unknown type name gives a rect frame. Null for a null
// element or one without "type".
IFrame* ReadFrame(CXmlNode* element);

// How deep the element lies in a chain of wrapped frames: the number of
// elements named "Wrapped" from it upwards, itself included, up to the
// first one of another name.
int GetFrameWrapDepth(const CXmlNode* element);

}  // namespace velk

#endif
