// Sound frames: the console line to the audio task and its XML.
#include "velk/gfx/animation/framesound.h"

#include <ostream>

#include "velk/console/applicationfactory.h"
#include "velk/console/console.h"
#include "velk/utils/log/log.h"
#include "velk/utils/xml/xmlserialize.h"

namespace velk {

// Plays a sound by sending a line of text to the console, and registers the type with the factory
// at start-up. Names arrive through SetSoundFile, from the constructor or from XML, and are
// checked there for the log and again in Apply before a line is built. The frame takes no time of
// its own.
const CFrameFactory::CRegistration<CFrameSound> RegisterFrameSound(IFrame::frame_sound);

namespace {

// The name as one log line: line breaks shown as \n and \r.
std::string Printable(const std::string& text)
{
    std::string printable;
    for (char c : text) {
        if (c == '\n')
            printable += "\\n";
        else if (c == '\r')
            printable += "\\r";
        else
            printable += c;
    }
    return printable;
}

}  // namespace

CFrameSound::CFrameSound(const std::string& soundFile)
{
    SetSoundFile(soundFile);
}

void CFrameSound::SetSoundFile(const std::string& soundFile)
{
    mSoundFile = soundFile;
    // A refused name is stored all the same, so GetSoundFile-style reads and writing the XML keep
    // it; only playing is barred.
    if (!IsSafeSoundFile(soundFile))
        CLog::GetSingletonPtr()->Error()
            << "[ERROR] CFrameSound: the sound file \"" << Printable(soundFile)
            << "\" holds a quote, a semicolon or a line break; the frame plays nothing"
            << std::endl;
}

bool CFrameSound::IsSafeSoundFile(const std::string& soundFile)
{
    // The name is put between quotes without escaping, so these characters could end the string or
    // the command early.
    return soundFile.find_first_of("\";\n\r") == std::string::npos;
}

std::string CFrameSound::MakePlayEffectLine(const std::string& soundFile)
{
    // For jump.wav the line is Audio::PlayEffect( "jump.wav" ); with the quotes included.
    return "Audio::PlayEffect( \"" + soundFile + "\" );";
}

bool CFrameSound::Apply(CSprite* sprite, unsigned elapsed)
{
    (void)sprite;
    (void)elapsed;
    // The console line may delete the sprite, and with it the animation and this frame, so nothing
    // of the object is used after it.
    if (!mSoundFile.empty() && IsSafeSoundFile(mSoundFile))
        CApplicationFactory::GetSingletonPtr()->GetConsole()->Execute(
            MakePlayEffectLine(mSoundFile), false);
    // Done at once, so the animation moves past the sound in the same update.
    return true;
}

unsigned CFrameSound::GetTimeToNext() const
{
    return mWrapped != nullptr ? mWrapped->GetTimeToNext() : GetLength();
}

unsigned CFrameSound::GetLength() const
{
    return mWrapped != nullptr ? mWrapped->GetLength() : 0;
}

void CFrameSound::Serialize(CXmlContext* context)
{
    if (context == nullptr || context->current == nullptr)
        return;
    context->SetSource(__FILE__, __LINE__);
    if (context->IsWriting()) {
        context->current->SetAttribute("type", GetTypeName(GetType()));
        context->current->SetAttribute("sound_file", mSoundFile);
        return;
    }
    // Without the attribute the present name stays; with it the setter runs, so a bad name in a
    // file is logged on loading.
    if (context->current->HasAttribute("sound_file"))
        SetSoundFile(context->current->GetAttribute("sound_file").GetString());
}

}  // namespace velk
