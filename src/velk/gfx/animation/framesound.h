// CFrameSound: the frame that plays a sound effect. It sends the main
// console the line
//
//     Audio::PlayEffect( "<sound file>" );
//
// which the console routes to the task named "Audio"; when no such task
// runs nothing plays and nothing is logged here. The frame is done at once
// and lasts 0 ms unless it wraps a frame, whose timing it then takes.
//
// The console has no escaping, so a file name holding a double quote, a
// semicolon or a line break could end the quoted argument and run commands
// of its own: such a name is refused with an "[ERROR] " line when it is set
// or read, and the frame then plays nothing (the name is kept, so writing
// the frame back loses nothing).
//
// XML content: attribute "sound_file".
#ifndef VELK_GFX_ANIMATION_FRAMESOUND_H
#define VELK_GFX_ANIMATION_FRAMESOUND_H

#include <memory>
#include <string>

#include "velk/gfx/animation/frame.h"

namespace velk {

class CFrameSound : public IFrame
{
public:
    // No sound file, nothing wrapped.
    CFrameSound() = default;
    // Refuses an unsafe name as SetSoundFile does.
    explicit CFrameSound(const std::string& soundFile);

    frame_type GetType() const override { return frame_sound; }
    // Sends the sound line (echo off, the answer ignored) unless the file is
    // empty or was refused. Always true; the wrapped frame is not asked.
    bool Apply(CSprite* sprite, unsigned elapsed) override;
    // Of the wrapped frame when there is one, else the length.
    unsigned GetTimeToNext() const override;
    // Of the wrapped frame when there is one, else 0.
    unsigned GetLength() const override;
    void Serialize(CXmlContext* context) override;

    const std::string& GetSoundFile() const { return mSoundFile; }
    // Logs an "[ERROR] " line for a name that is not safe to send.
    void SetSoundFile(const std::string& soundFile);
    // The wrapped frame, owned by this one, or null.
    IFrame* GetWrapped() const { return mWrapped.get(); }
    // Deletes the frame wrapped so far and keeps wrapped (owned from now on).
    void SetWrapped(IFrame* wrapped) { mWrapped.reset(wrapped); }

    // Whether the name can go between the quotes of a console line: it holds
    // no double quote, semicolon, line feed or carriage return.
    static bool IsSafeSoundFile(const std::string& soundFile);
    // The console line that plays the file.
    static std::string MakePlayEffectLine(const std::string& soundFile);

private:
    std::string mSoundFile;
    std::unique_ptr<IFrame> mWrapped;  // owned
};

}  // namespace velk

#endif
