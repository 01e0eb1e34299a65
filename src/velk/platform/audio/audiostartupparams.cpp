// Reading the audio task's start-up parameters, with the warning texts of
// each position, and the table of sample format names.
#include "velk/platform/audio/audiostartupparams.h"

#include <iterator>

#include "velk/console/consoleargs.h"
#include "velk/utils/log/log.h"
#include "velk/utils/string/stringhelpers.h"

namespace velk {

namespace {

struct SFormatName
{
    const char* name;
    Uint16 format;
};

// Names stand in upper case because FindFormatName upper-cases only the text it looks up; a
// lower-case entry here would never match.
constexpr SFormatName kFormatNames[] = {
    {"U8", AUDIO_U8},         {"S8", AUDIO_S8},         {"U16LSB", AUDIO_U16LSB},
    {"S16LSB", AUDIO_S16LSB}, {"U16MSB", AUDIO_U16MSB}, {"S16MSB", AUDIO_S16MSB},
};

// Gives a pointer into the static table, or null for an unknown name, which lets IsFormatName tell
// an unknown name from a real "S16LSB".
const SFormatName* FindFormatName(const std::string& name)
{
    const std::string upper = Uppercase(name);
    for (const SFormatName& entry : kFormatNames)
        if (upper == entry.name)
            return &entry;
    return nullptr;
}

}  // namespace

void CAudioStartupParams::Read(const CConsoleArgs& params, const std::string& taskName)
{
    // The format (position 1) is a name; the others are numbers.
    struct SParam
    {
        // Null marks the format's position, which Read stores through NameToFormat instead.
        int* numberField;
        const char* wrongText;
    };
    // The order is that of the arguments and also of the checks: the format must be settled before
    // the output channels, and the frequency before the chunk size, as those checks read the
    // fields.
    const SParam byPosition[] = {
        {&frequency, " 1st start-up parameter (frequency) is of wrong type, should be a number"},
        {nullptr, " 2nd start-up parameter (format) is of wrong type, should be a string"},
        {&outputChannels,
         " 3rd start-up parameter (num_of_channels) is of wrong type, should be a number "
         "(1 = mono, 2 = stereo)"},
        {&chunkSize, " 4th start-up parameter (chunk_size) is of wrong type, should be a number"},
        {&mixingChannels,
         " 5th start-up parameter (number_of_audio_channels) is of wrong type, should be a "
         "number"},
    };
    // Positions without an argument keep their values and give no warning; arguments past the
    // fifth are ignored.
    for (std::size_t i = 0; i < std::size(byPosition) && i < params.Count(); ++i) {
        const SParam& param = byPosition[i];
        bool right = false;
        if (param.numberField == nullptr) {
            // IsFormatName has to be asked first: NameToFormat turns an unknown name into
            // AUDIO_S16LSB, which would pass as playable.
            right = params.IsType(i, CVariable::kTypeString) &&
                    IsFormatName(params.GetString(i)) &&
                    IsPlayableFormat(NameToFormat(params.GetString(i)));
            if (right)
                format = NameToFormat(params.GetString(i));
        } else {
            right = params.IsType(i, CVariable::kTypeNumber);
            if (right && param.numberField == &frequency) {
                const int value = params.GetInt(i);
                right = value >= kMinFrequency && value <= kMaxFrequency;
            }
            // If the format was refused, this weighs the count against the format kept. After
            // "U8", 4 channels are refused and the field stays as it was.
            if (right && param.numberField == &outputChannels)
                right = IsPlayableLayout(format, params.GetInt(i));
            if (right && param.numberField == &chunkSize) {
                const int value = params.GetInt(i);
                right = value >= kMinChunkSize && value <= kMaxChunkSize &&
                        IsQuickToClose(frequency, value);
            }
            if (right)
                *param.numberField = params.GetInt(i);
        }
        if (!right)
            CLog::GetSingletonPtr()->Warning() << taskName << param.wrongText << std::endl;
    }
    // The loop stores any number for this field, so the range is checked here, after the store:
    // 70000 ends as 8, not as the earlier value.
    if (mixingChannels < 0 || mixingChannels > kMaxMixingChannels) {
        CLog::GetSingletonPtr()->Error()
            << "[ERROR] " << taskName << " 5th start-up parameter (number_of_audio_channels) "
            << mixingChannels << " is out of range 0 to " << kMaxMixingChannels << ", using 8"
            << std::endl;
        mixingChannels = 8;
    }
}

Uint16 CAudioStartupParams::NameToFormat(const std::string& name)
{
    const SFormatName* entry = FindFormatName(name);
    return entry != nullptr ? entry->format : AUDIO_S16LSB;
}

std::string CAudioStartupParams::FormatToName(Uint16 format)
{
    for (const SFormatName& entry : kFormatNames)
        if (entry.format == format)
            return entry.name;
    return "";
}

bool CAudioStartupParams::IsFormatName(const std::string& name)
{
    return FindFormatName(name) != nullptr;
}

bool CAudioStartupParams::IsPlayableFormat(Uint16 format)
{
    return format != AUDIO_U16LSB && format != AUDIO_U16MSB;
}

bool CAudioStartupParams::IsPlayableLayout(Uint16 format, int channels)
{
    // The low byte of an SDL format is its sample size in bits: 0x08 for AUDIO_S8 (0x8008), 0x10
    // for AUDIO_S16MSB (0x9010).
    const bool eightBit = (format & 0xFF) == 8;
    return channels <= 2 || !eightBit;
}

bool CAudioStartupParams::IsQuickToClose(int frequency, int chunkSize)
{
    // Multiplying both sides avoids a division's rounding, and the wide type keeps the products
    // from overflowing. At 22050 Hz the limit is 45158400, so 45158 frames pass and 45159 do not.
    return static_cast<long long>(chunkSize) * 1000 <=
           static_cast<long long>(frequency) * kMaxChunkMilliseconds;
}

}  // namespace velk
