// The log listener that writes a text file: each line gets a four-character
// level mark and two blanks per indent step. The first listener on a file
// name in a process truncates the file and writes a header.
#ifndef VELK_UTILS_LOG_LOGLISTENERFORFILE_H
#define VELK_UTILS_LOG_LOGLISTENERFORFILE_H

#include <memory>
#include <string>
#include <vector>

#include "velk/utils/log/loglistener.h"

namespace velk {

class CLogListenerForFile : public ILogListener
{
public:
    // Makes the writer on fileName (see CreateImpl). The minimum level is 1.
    CLogListenerForFile(const std::string& fileName, const std::string& versionText);
    ~CLogListenerForFile() override;

    CLogListenerForFile(const CLogListenerForFile&) = delete;
    CLogListenerForFile& operator=(const CLogListenerForFile&) = delete;

    // Writes the line unless there is no writer or 0 <= level < minimum
    // level; the indent levels (negative) always pass. The line is on disk
    // when this returns, whole or not at all: where the file cannot be
    // opened (or a pipe, a folder or a device stands in its place) and where
    // the write fails (a full disk, the file-size limit) the line is lost
    // silently. Nothing here waits for a reader of a pipe.
    void OnLog(const std::string& text, int level) override;

    void SetMinimumLevel(int level) { mMinimumLevel = level; }

    // Replaces the writer. When fileName differs from the name that last got
    // a header in this process, the file is truncated and a five-line header
    // (date, versionText, build) opens it; otherwise lines are appended.
    void CreateImpl(const std::string& fileName, const std::string& versionText);
    // Drops the writer; later lines are ignored until CreateImpl.
    void DeleteImpl();

    // The header lines the writer opened its file with, each with its "\n"
    // and without its mark; empty when it appended or there is no writer.
    std::vector<std::string> GetHeader() const;

private:
    class CLogListenerForFileImpl;

    std::unique_ptr<CLogListenerForFileImpl> mImpl;  // owned; may be null
    int mMinimumLevel = 1;
};

}  // namespace velk

#endif
