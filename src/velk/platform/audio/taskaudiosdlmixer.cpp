// The audio task: opening or sharing the device with its log report, the
// music state machine, and the effect cache that frees sounds once everything
// is silent. It plays through IAudioMixer; CAudioStartupParams reads what the
// device is opened with.
#include "velk/platform/audio/taskaudiosdlmixer.h"

#include <algorithm>

#include "velk/platform/audio/audioconsoleimpl.h"
#include "velk/platform/audio/audiomixersdl.h"
#include "velk/platform/audio/sdlmixereffectdata.h"
#include "velk/platform/audio/sdlmixermusicdata.h"
#include "velk/utils/log/log.h"

namespace velk {

namespace {

// The live object of that file name, first in list order.
template <class TData>
TData* FindByName(const std::string& file)
{
    // GetList is called in this file only after HasInstances has said yes; keep that order in new
    // code too.
    if (!TData::HasInstances())
        return nullptr;
    for (TData* data : TData::GetList())
        if (data->GetFileName() == file)
            return data;
    return nullptr;
}

template <class TData>
void DeleteEvery()
{
    if (!TData::HasInstances())
        return;
    // A copy, since each delete takes its object out of the live list while the loop runs.
    const typename TData::List live = TData::GetList();
    for (TData* data : live)
        delete data;
}

using CMusicState = CTaskAudioSDLMixer::CMusicState;

// Whether a live music state other than except passes the test. The live
// states are those of the tasks that hold the device open.
template <class TTest>
bool AnyOtherMusicState(const CMusicState* except, TTest test)
{
    if (!CMusicState::HasInstances())
        return false;
    const CMusicState::List& states = CMusicState::GetList();
    // The state in except is the caller's own. It may be null, before Init or after Release, and
    // then every live state counts as another task's.
    return std::any_of(states.begin(), states.end(), [&](const CMusicState* state) {
        return state != except && test(*state);
    });
}

// A state's mere existence is the test: Init creates it only once the device is open, and Release
// drops it.
bool IsDeviceHeldByAnotherTask(const CMusicState* except)
{
    return AnyOtherMusicState(except, [](const CMusicState&) { return true; });
}

// Comparing pointers is enough, as tasks that play the same file share the one object
// GetOrLoadMusic finds by name.
bool IsCurrentOfAnotherTask(const CSDLMixerMusicData* piece, const CMusicState* except)
{
    return AnyOtherMusicState(except,
                              [piece](const CMusicState& state) { return state.current == piece; });
}

// Playing or paused: the task uses the music slot.
bool IsMusicOfAnotherTaskGoing(const CMusicState* except)
{
    return AnyOtherMusicState(
        except, [](const CMusicState& state) { return state.state != CMusicState::kStopped; });
}

}  // namespace

std::string CTaskAudioSDLMixer::CMusicState::GetCurrentName() const
{
    return current != nullptr ? current->GetFileName() : "";
}

CTaskAudioSDLMixer::CTaskAudioSDLMixer() : CTaskAudioSDLMixer(*CAudioMixerSDL::GetInstance()) {}

CTaskAudioSDLMixer::CTaskAudioSDLMixer(IAudioMixer& mixer) : mMixer(&mixer) {}

CTaskAudioSDLMixer::~CTaskAudioSDLMixer()
{
    Release(false);
}

bool CTaskAudioSDLMixer::Init(const CConsoleArgs& params)
{
    // The parameters must be in mParams before Init runs, since both opening and sharing the
    // device read them.
    ParseStartupParams(params);
    return Init();
}

bool CTaskAudioSDLMixer::Init()
{
    if (IsDeviceHeldByAnotherTask(mMusicState.get()))
        ShareOpenDevice();
    else if (!OpenDevice())
        return false;
    // Created only now, because a live music state tells the other tasks that the device is open.
    // If the first Init fails, the states stay null, and playing, stopping and updating then
    // return at once.
    mMusicState = std::make_unique<CMusicState>();
    mEffectState = std::make_unique<CEffectState>();
    mConsole = std::make_unique<CAudioConsoleImpl>(this);
    return true;
}

bool CTaskAudioSDLMixer::OpenDevice()
{
    CLog& log = *CLog::GetSingletonPtr();
    log << "Initializing audio ";
    if (!mMixer->InitAudio()) {
        log << "[failed]" << std::endl;
        log.Indent();
        log.Error() << "Initializing SDL_Audio didn't seem to work." << std::endl;
        log.Error() << "Error description: " << mMixer->GetError() << std::endl;
        log.Unindent();
        return false;
    }
    log << "[OK]" << std::endl;
    log << "Initializing mixer API" << std::endl;
    log.Indent();
    const SDL_version linked = mMixer->LinkedVersion();
    log << "Compiled with SDL_mixer version: 1.2.6" << std::endl;
    log << "Running with SDL_mixer version: " << int(linked.major) << "." << int(linked.minor)
        << "." << int(linked.patch) << std::endl;

    const std::string requested =
        DescribeSpec(mParams.frequency, mParams.format, mParams.outputChannels) +
        ", chunksize: " + std::to_string(mParams.chunkSize);
    log << "Opening audio device with frequency: " << requested << "\t";
    if (!mMixer->OpenAudio(mParams.frequency, mParams.format, mParams.outputChannels,
                           mParams.chunkSize)) {
        log << "[failed]" << std::endl;
        log.Indent();
        log.Error() << "Mix_OpenAudio failed with parameters frequency: " << requested
                    << std::endl;
        log.Error() << "Error description: " << mMixer->GetError() << std::endl;
        log.Unindent();
        log.Unindent();
        return false;
    }
    log << "[OK]" << std::endl;

    ReportOpenDevice();
    log << "Using audiodriver: " << mMixer->AudioDriverName() << std::endl;
    log << "Number of audio channels allocated " << mParams.mixingChannels << std::endl;
    mMixer->AllocateChannels(mParams.mixingChannels);
    log.Unindent();
    log << "Mixer API initialized succesfully" << "\n\n";
    return true;
}

void CTaskAudioSDLMixer::ShareOpenDevice()
{
    // Opening again would close and reopen the device under the other tasks
    // when the format or the channels differ, so the device stays as it is.
    CLog& log = *CLog::GetSingletonPtr();
    log << "Sharing the audio device that another audio task opened" << std::endl;
    log.Indent();
    const std::string asked =
        DescribeSpec(mParams.frequency, mParams.format, mParams.outputChannels);
    const std::string open = ReportOpenDevice();
    // An empty text means the query failed, which is already logged, so there is nothing to
    // compare. The chunk size is not part of the comparison.
    if (!open.empty() && open != asked)
        log.Warning() << GetName() << " asked for frequency: " << asked
                      << ", the shared device keeps its own" << std::endl;
    log << "Using audiodriver: " << mMixer->AudioDriverName() << std::endl;
    // Fewer channels would cut off the effects the other tasks play on the
    // channels beyond the new count.
    int allocated = mMixer->AllocateChannels(-1);
    // The -1 above only asks for the count. With 8 allocated, a wish for 16 raises it to 16 and a
    // wish for 4 leaves it at 8.
    if (mParams.mixingChannels > allocated)
        allocated = mMixer->AllocateChannels(mParams.mixingChannels);
    log << "Number of audio channels allocated " << allocated << std::endl;
    log.Unindent();
    log << "Mixer API initialized succesfully" << "\n\n";
}

std::string CTaskAudioSDLMixer::ReportOpenDevice() const
{
    CLog& log = *CLog::GetSingletonPtr();
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    const int openCount = mMixer->QuerySpec(&frequency, &format, &channels);
    if (openCount == 0) {
        log.Warning() << "Error in executing Mix_QuerySpec: " << mMixer->GetError()
                      << std::endl;
        return "";
    }
    const std::string open = DescribeSpec(frequency, format, channels);
    log << "Audio device opened " << openCount << " times  with parameters frequency: " << open
        << std::endl;
    return open;
}

void CTaskAudioSDLMixer::Update()
{
    UpdateMusic();
    UpdateEffects();
}

void CTaskAudioSDLMixer::Exit()
{
    // Release tells whether this was the last task holding the device; only then is it closed. The
    // sounds are freed inside Release, while the mixer that has to free them is still open.
    if (Release(true)) {
        mMixer->CloseAudio();
        mMixer->QuitAudio();
    }
}

void CTaskAudioSDLMixer::OnPause()
{
    // Only music that is playing becomes paused, so OnResume cannot start music that was stopped
    // before the pause. In the paused state UpdateMusic leaves the music alone.
    if (mMusicState != nullptr && mMusicState->state == CMusicState::kPlaying) {
        mMusicState->state = CMusicState::kPaused;
        mMixer->PauseMusic();
    }
    if (mEffectState != nullptr)
        mMixer->Pause(-1);
}

void CTaskAudioSDLMixer::OnResume()
{
    if (mMusicState != nullptr && mMusicState->state == CMusicState::kPaused) {
        mMusicState->state = CMusicState::kPlaying;
        mMixer->ResumeMusic();
    }
    if (mEffectState != nullptr)
        mMixer->Resume(-1);
}

bool CTaskAudioSDLMixer::ExecuteCommand(const std::string& line)
{
    if (mConsole != nullptr)
        mConsole->Execute(line);
    return true;
}

void CTaskAudioSDLMixer::ParseStartupParams(const CConsoleArgs& params)
{
    mParams.Read(params, GetName());
}

// Finds or loads the piece, starts it, and only then lets go of the previous one. If loading fails
// the method returns early and the previous piece stays current.
void CTaskAudioSDLMixer::PlayMusic(const std::string& file)
{
    if (mMusicState == nullptr)
        return;
    CMusicState& music = *mMusicState;
    if (music.state == CMusicState::kPaused) {
        music.state = CMusicState::kPlaying;
        mMixer->ResumeMusic();
    }
    CSDLMixerMusicData* data = GetOrLoadMusic(file);
    if (data->GetMusic() == nullptr) {
        delete data;
        return;
    }
    int result = 0;
    // StopMusicFadeOut leaves fade set, so the next piece fades in over the same time; clearing it
    // here keeps the fade from applying to the pieces after that.
    if (music.fade) {
        result = mMixer->FadeInMusicPos(data->GetMusic(), 0, music.fadeTime, 0.0);
        music.fade = false;
    } else {
        result = mMixer->PlayMusic(data->GetMusic(), 0);
    }
    if (result < 0) {
        CLog& log = *CLog::GetSingletonPtr();
        log.Warning() << "Could not play music: " << file << std::endl;
        log.Warning() << "SDL_Mixer says: " << mMixer->GetError() << std::endl;
    }
    // A piece that would not start leaves the music stopped, so upkeep does
    // not retry it (and warn again) on every pass.
    music.state = result < 0 ? CMusicState::kStopped : CMusicState::kPlaying;
    // The old piece is freed unless it is the one just started (upkeep restarts it that way), is
    // marked kept, or is still another task's current one, which would be left with a dangling
    // pointer.
    if (music.current != nullptr && music.current != data && !music.current->IsKept() &&
        !IsCurrentOfAnotherTask(music.current, &music))
        delete music.current;
    music.current = data;
}

// Leaves current in place, so the piece stays loaded and a later PlayMusic of the same file needs
// no new load. The stopped state is what keeps UpdateMusic from starting it again.
void CTaskAudioSDLMixer::StopMusic()
{
    if (mMusicState == nullptr)
        return;
    CMusicState& music = *mMusicState;
    if (music.state == CMusicState::kPlaying) {
        if (music.fade)
            mMixer->FadeOutMusic(music.fadeTime);
        else
            mMixer->HaltMusic();
    }
    music.state = CMusicState::kStopped;
}

void CTaskAudioSDLMixer::StopMusicFadeOut(int milliseconds)
{
    if (mMusicState == nullptr)
        return;
    // Both fields are set before StopMusic, which reads them to choose fading over halting. With
    // 2000, playing music fades out over two seconds and the next PlayMusic fades in over two.
    mMusicState->fade = true;
    mMusicState->fadeTime = milliseconds;
    StopMusic();
}

void CTaskAudioSDLMixer::UpdateMusic()
{
    if (mMusicState == nullptr || mMusicState->state != CMusicState::kPlaying ||
        mMusicState->current == nullptr)
        return;
    // Pieces are started to play once, and this is what makes them loop: when the music has ended,
    // the current piece is played again by its name, found in the list and not loaded anew.
    if (mMixer->PlayingMusic() == 0)
        PlayMusic(mMusicState->GetCurrentName());
}

void CTaskAudioSDLMixer::PlayEffect(const std::string& file)
{
    if (mEffectState == nullptr)
        return;
    CSDLMixerEffectData* data = GetOrLoadEffect(file);
    if (data->GetEffect() == nullptr) {
        delete data;
        return;
    }
    if (mMixer->PlayChannelTimed(-1, data->GetEffect(), 0, -1) == -1) {
        CLog& log = *CLog::GetSingletonPtr();
        log.Warning() << "Could not play the effect: " << file << std::endl;
        log.Warning() << "SDL_Mixer says: " << mMixer->GetError() << std::endl;
    }
    // Set even if no channel could be had, because the loaded effect is in the cache now and
    // UpdateEffects releases the cache only while this is set.
    mEffectState->effectStarted = true;
}

// Also marks an effect that PlayEffect has already loaded. The mark protects it from
// ReleaseFinishedEffects but not from DeleteAllEffects, which runs when the last task lets go of
// the device.
void CTaskAudioSDLMixer::PreloadEffect(const std::string& file)
{
    if (mEffectState == nullptr)
        return;
    CSDLMixerEffectData* data = GetOrLoadEffect(file);
    if (data->GetEffect() == nullptr)
        delete data;
    else
        data->SetKeep(true);
}

// Which effect a channel plays is not tracked, so nothing is freed until all channels are silent;
// one busy channel holds back the whole cache. Clearing the flag spares the query until the next
// PlayEffect.
void CTaskAudioSDLMixer::UpdateEffects()
{
    if (mEffectState == nullptr || !mEffectState->effectStarted)
        return;
    if (mMixer->Playing(-1) == 0) {
        ReleaseFinishedEffects();
        mEffectState->effectStarted = false;
    }
}

void CTaskAudioSDLMixer::ReleaseFinishedEffects()
{
    if (!CSDLMixerEffectData::HasInstances())
        return;
    // The list is copied because the deletes below shorten the live one. It holds the effects of
    // all tasks, which is fine at this point since no channel is playing.
    const CSDLMixerEffectData::List live = CSDLMixerEffectData::GetList();
    for (CSDLMixerEffectData* data : live)
        if (!data->IsKept())
            delete data;
}

// The result is never null, but its handle is when loading failed; callers then delete the object,
// or later searches by name would find the failed one. The list it joins on construction is what
// keeps track of it.
CSDLMixerMusicData* CTaskAudioSDLMixer::GetOrLoadMusic(const std::string& file)
{
    CSDLMixerMusicData* found = FindMusicByName(file);
    return found != nullptr ? found : new CSDLMixerMusicData(file, *mMixer);
}

CSDLMixerEffectData* CTaskAudioSDLMixer::GetOrLoadEffect(const std::string& file)
{
    CSDLMixerEffectData* found = FindEffectByName(file);
    return found != nullptr ? found : new CSDLMixerEffectData(file, *mMixer);
}

CSDLMixerMusicData* CTaskAudioSDLMixer::FindMusicByName(const std::string& file)
{
    return FindByName<CSDLMixerMusicData>(file);
}

CSDLMixerEffectData* CTaskAudioSDLMixer::FindEffectByName(const std::string& file)
{
    return FindByName<CSDLMixerEffectData>(file);
}

void CTaskAudioSDLMixer::DeleteAllMusic()
{
    DeleteEvery<CSDLMixerMusicData>();
}

void CTaskAudioSDLMixer::DeleteAllEffects()
{
    DeleteEvery<CSDLMixerEffectData>();
}

// Describes both the wished and the open layout, so that ShareOpenDevice can compare the two as
// texts.
std::string CTaskAudioSDLMixer::DescribeSpec(int frequency, Uint16 format, int channels) const
{
    return std::to_string(frequency) + "Hz, format: " + CAudioStartupParams::FormatToName(format) +
           ", channels: " + std::to_string(channels);
}

// Say two tasks both play the same piece. Releasing the first neither halts nor deletes it and
// returns false; releasing the second finds no other state, deletes every sound and returns true.
bool CTaskAudioSDLMixer::Release(bool halt)
{
    const bool last = !IsDeviceHeldByAnotherTask(mMusicState.get());
    mConsole.reset();

    // Music: the slot plays one piece for every task, so it is halted only
    // when no other task's music is going; a piece goes when no other task
    // has it as current (for the last task: every piece).
    CSDLMixerMusicData* const current =
        mMusicState != nullptr ? mMusicState->current : nullptr;
    if (halt && !IsMusicOfAnotherTaskGoing(mMusicState.get()))
        mMixer->HaltMusic();
    if (mMusicState != nullptr) {
        mMusicState->current = nullptr;
        mMusicState->state = CMusicState::kStopped;
    }
    if (last)
        DeleteAllMusic();
    else if (current != nullptr && !IsCurrentOfAnotherTask(current, mMusicState.get()))
        delete current;
    // Dropped only after the checks above, which need its address to leave this task out.
    mMusicState.reset();

    // Effects: which channel plays whose effect is not known, so while other
    // tasks hold the device only the silent cache is released.
    if (last) {
        // Halted before the effects are freed, so that no channel is still playing one.
        if (halt)
            mMixer->HaltChannel(-1);
        DeleteAllEffects();
    } else {
        UpdateEffects();
    }
    // UpdateEffects above does nothing without this state, so it has to go after that call.
    mEffectState.reset();
    return last;
}

}  // namespace velk
