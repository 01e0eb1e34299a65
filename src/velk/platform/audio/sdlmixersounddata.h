// What a loaded piece of music and a loaded sound effect share: a file name,
// the mixer's handle (null when loading failed), a keep flag, and the log
// lines of loading and freeing. Each kind lists its live objects in its own
// process-wide CAutoList, which the audio task searches by file name.
#ifndef VELK_PLATFORM_AUDIO_SDLMIXERSOUNDDATA_H
#define VELK_PLATFORM_AUDIO_SDLMIXERSOUNDDATA_H

#include <string>

#include "velk/platform/audio/audiomixer.h"
#include "velk/utils/containers/autolist.h"
#include "velk/utils/log/log.h"

namespace velk {

template <class TData, class THandle>
class CSDLMixerSoundData : public CAutoList<TData>
{
public:
    // The mixer's way of loading and freeing this kind of sound.
    struct SKind
    {
        const char* className;     // named in the debug lines
        const char* fileKindText;  // "music-file", "effect-file"
        THandle* (IAudioMixer::*load)(const std::string& file);
        void (IAudioMixer::*free)(THandle* handle);
    };

    // Logs "freed <class>" at debug level and frees the handle.
    ~CSDLMixerSoundData() override
    {
        CLog::GetSingletonPtr()->Debug() << "freed " << mKind.className << std::endl;
        (mMixer->*mKind.free)(mHandle);
    }

    CSDLMixerSoundData(const CSDLMixerSoundData&) = delete;
    CSDLMixerSoundData& operator=(const CSDLMixerSoundData&) = delete;

    const std::string& GetFileName() const { return mFileName; }
    bool IsKept() const { return mKeep; }
    void SetKeep(bool keep) { mKeep = keep; }

protected:
    // Logs "new <class>( <file> ) " at debug level and loads the file; a
    // failure is logged at error level with the mixer's reason and leaves
    // the handle null. The mixer must outlive the object.
    CSDLMixerSoundData(const SKind& kind, const std::string& file, IAudioMixer& mixer)
        : mKind(kind), mMixer(&mixer), mFileName(file)
    {
        CLog* log = CLog::GetSingletonPtr();
        log->Debug() << "new " << kind.className << "( " << file << " ) " << std::endl;
        mHandle = (mMixer->*kind.load)(file);
        if (mHandle == nullptr) {
            log->Error() << "Could not load " << kind.fileKindText << "  " << file << std::endl;
            log->Error() << "SDL_Mixer says: " << mMixer->GetError() << std::endl;
        }
    }

    THandle* GetHandle() const { return mHandle; }

private:
    const SKind& mKind;     // a constant of the derived class
    IAudioMixer* mMixer;    // not owned
    THandle* mHandle = nullptr;  // owned
    std::string mFileName;
    bool mKeep = false;
};

}  // namespace velk

#endif
