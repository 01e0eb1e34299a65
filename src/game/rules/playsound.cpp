// Sound requests through the main console.
#include "game/rules/playsound.h"

#include "velk/console/applicationfactory.h"
#include "velk/console/console.h"
#include "velk/gfx/animation/framesound.h"
#include "velk/utils/log/log.h"

namespace murrak {

// Turns a sound file name into one console statement and runs it. The check has to come first, as
// the statement is built around the name as given; a refused name ends in the log.
void PlaySound(const std::string& file)
{
    if (!velk::CFrameSound::IsSafeSoundFile(file)) {
        velk::CLog::GetSingletonPtr()->Error()
            << "[ERROR] PlaySound: the sound file name holds a quote, a semicolon or a "
               "line break; nothing played"
            << std::endl;
        return;
    }
    velk::CApplicationFactory::GetSingletonPtr()->GetConsole()->Execute(
        velk::CFrameSound::MakePlayEffectLine(file), false);
}

}  // namespace murrak
