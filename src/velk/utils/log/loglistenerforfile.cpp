// Writing "log.txt": marks, indentation and the header of a new file.
#include "velk/utils/log/loglistenerforfile.h"

#include <ctime>
#include <map>

#include "velk/utils/file/regularfile.h"

namespace velk {

namespace {

// Name of the last file that received a header in this process. Reached from
// static initialisers (the log is made by the first line), so made on first
// use and never destroyed.
std::string& LastHeaderFileName()
{
    static std::string* name = new std::string;
    return *name;
}

const char kRule[] = "--------------------------------------------------------------\n";

std::string LocalTimeText()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    char buffer[80] = "";
    if (localtime_r(&now, &local) != nullptr)
        std::strftime(buffer, sizeof buffer, "%a,%b %d,%I:%M %p", &local);
    return buffer;
}

}  // namespace

class CLogListenerForFile::CLogListenerForFileImpl
{
public:
    CLogListenerForFileImpl(const std::string& fileName, const std::string& versionText)
        : mFileName(fileName), mVersionText(versionText)
    {
        SetMark(1, "( ) ");
        SetMark(3, "<!> ");
        SetMark(2, "(!) ");
        SetMark(0, "(d) ");
        SetMark(-2, "(+) ");
        SetMark(-1, "(-) ");

        if (fileName != LastHeaderFileName()) {
            CloseWrittenFile(OpenFileForWriting(fileName, WriteMode::Replace));
            LastHeaderFileName() = fileName;
            WriteHeader();
        }
    }

    // The mark of a level ("" when it has none); levels -2 and -1 move the
    // indent depth one step in or out.
    std::string GetMark(int level)
    {
        if (level == -2)
            ++mIndentDepth;
        else if (level == -1)
            --mIndentDepth;
        auto found = mMarks.find(level);
        return found == mMarks.end() ? std::string() : found->second;
    }

    // Adds a mark; an existing entry for the level stays.
    void SetMark(int level, const std::string& mark) { mMarks.emplace(level, mark); }

    void WriteLine(const std::string& text, int level)
    {
        std::string line = GetMark(level);
        if (text.empty())
            return;
        if (mIndentDepth > 0) {
            for (int step = 0; step < mIndentDepth; ++step)
                line += kIndentUnit;
        } else {
            mIndentDepth = 0;
        }
        line += text;
        // Where a pipe, a folder or a device stands the line is lost, as it
        // is where the file cannot be written or has reached the size limit:
        // a line goes to the file whole or not at all.
        AppendToFile(mFileName, line);
    }

    const std::vector<std::string>& GetHeader() const { return mHeader; }

private:
    void WriteHeader()
    {
        const std::string built = std::string(__DATE__) + " " + __TIME__;
        mHeader = {kRule, "New log created on " + LocalTimeText() + "\n",
                   "Using " + mVersionText + "\n", "Build in Unknown compiler at " + built + "\n",
                   kRule};
        for (const std::string& line : mHeader)
            WriteLine(line, 1);
    }

    static constexpr const char* kIndentUnit = "  ";

    std::string mFileName;
    std::string mVersionText;
    int mIndentDepth = 0;
    std::map<int, std::string> mMarks;
    std::vector<std::string> mHeader;  // as written, empty when appending
};

CLogListenerForFile::CLogListenerForFile(const std::string& fileName,
                                         const std::string& versionText)
{
    CreateImpl(fileName, versionText);
}

CLogListenerForFile::~CLogListenerForFile() = default;

void CLogListenerForFile::OnLog(const std::string& text, int level)
{
    if (mImpl == nullptr)
        return;
    if (level >= 0 && level < mMinimumLevel)
        return;
    mImpl->WriteLine(text, level);
}

void CLogListenerForFile::CreateImpl(const std::string& fileName, const std::string& versionText)
{
    mImpl.reset();
    mImpl = std::make_unique<CLogListenerForFileImpl>(fileName, versionText);
}

void CLogListenerForFile::DeleteImpl()
{
    mImpl.reset();
}

std::vector<std::string> CLogListenerForFile::GetHeader() const
{
    return mImpl == nullptr ? std::vector<std::string>() : mImpl->GetHeader();
}

}  // namespace velk
