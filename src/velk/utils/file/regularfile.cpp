// Asking the file system what stands at a path, and opening files for
// writing without waiting and without dying of the file-size limit.
#include "velk/utils/file/regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <system_error>

namespace velk {

namespace {

// A write past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the
// process on the spot (no teardown, the log cut mid-line). Ignored, the
// write fails with EFBIG and the writer treats it as any failed write.
// Looked at before every open for writing, so the first write of the
// process is covered, whoever makes it; a handler of the program's stays.
void KeepWritesPastTheSizeLimitFromKilling()
{
    struct sigaction current = {};
    if (sigaction(SIGXFSZ, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
        return;
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

// The descriptor of path opened for writing, or -1. O_NONBLOCK makes the
// open of a pipe without a reader fail at once instead of waiting for one;
// fstat then refuses whatever is not a regular file (a pipe with a reader,
// a device put there after MayWriteFile looked). When length is given it
// receives the file's length as fstat saw it just after the open.
int OpenDescriptorForWriting(const std::string& path, WriteMode mode, off_t* length = nullptr)
{
    KeepWritesPastTheSizeLimitFromKilling();
    if (path.empty() || !MayWriteFile(path))
        return -1;
    const int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                      (mode == WriteMode::Append ? O_APPEND : O_TRUNC);
    int descriptor = -1;
    do {
        descriptor = open(path.c_str(), flags, 0644);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0)
        return -1;
    struct stat status = {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return -1;
    }
    if (length != nullptr)
        *length = status.st_size;
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

bool WriteAll(int descriptor, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = write(descriptor, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Cuts the file back to length after a failed write. Should that fail as
// well, the file keeps what reached it.
void CutBack(int descriptor, off_t length)
{
    while (ftruncate(descriptor, length) != 0 && errno == EINTR) {
    }
}

}  // namespace

bool IsRegularFile(const std::string& path)
{
    // With an error_code the call returns false instead of throwing, so a path that cannot be
    // examined counts as not regular.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool MayWriteFile(const std::string& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // A missing path has the status not_found, for which exists is false, so a new file may be
    // created.
    return !std::filesystem::exists(status) || std::filesystem::is_regular_file(status);
}

std::FILE* OpenFileForWriting(const std::string& path, WriteMode mode)
{
    const int descriptor = OpenDescriptorForWriting(path, mode);
    if (descriptor < 0)
        return nullptr;
    std::FILE* file = fdopen(descriptor, mode == WriteMode::Append ? "ab" : "wb");
    if (file == nullptr)
        close(descriptor);
    return file;
}

bool CloseWrittenFile(std::FILE* file)
{
    if (file == nullptr)
        return false;
    const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0;
    return std::fclose(file) == 0 && flushed;
}

bool AppendToFile(const std::string& path, const std::string& text)
{
    off_t before = 0;
    const int descriptor = OpenDescriptorForWriting(path, WriteMode::Append, &before);
    if (descriptor < 0)
        return false;
    const bool appended = WriteAll(descriptor, text.data(), text.size());
    if (!appended)
        CutBack(descriptor, before);
    close(descriptor);
    return appended;
}

}  // namespace velk
