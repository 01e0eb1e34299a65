// POSIX reading of whole data files.
#include "velk/utils/file/wholefile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velk {

namespace {

// Closes the descriptor when it goes out of scope.
class CDescriptor
{
public:
    explicit CDescriptor(int descriptor) : mDescriptor(descriptor) {}
    ~CDescriptor()
    {
        if (mDescriptor >= 0)
            close(mDescriptor);
    }
    CDescriptor(const CDescriptor&) = delete;
    CDescriptor& operator=(const CDescriptor&) = delete;

    int Get() const { return mDescriptor; }

private:
    int mDescriptor;
};

}  // namespace

bool ReadWholeRegularFile(const std::string& path, std::uintmax_t maxBytes, CFileBytes& bytes,
                          WholeFileRead* outcome)
{
    bytes.data.reset();
    bytes.size = 0;
    WholeFileRead unused;
    WholeFileRead& result = outcome != nullptr ? *outcome : unused;
    result = WholeFileRead::NotRead;
    // Without blocking, a pipe opens at once (and is then refused below);
    // for a regular file the flag changes nothing.
    const CDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.Get() < 0)
        return false;
    struct stat status;
    if (fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0)
        return false;
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        result = WholeFileRead::TooLarge;
        return false;
    }

    // Room for one byte more than the file holds: a read that comes back
    // short of it has met the end, so a file that keeps its size takes one
    // read. A file that grows meanwhile is read on to its end.
    const std::size_t expected = static_cast<std::size_t>(status.st_size);
    std::size_t capacity = expected + 1;
    std::unique_ptr<char[]> data(new char[capacity]);
    std::size_t size = 0;
    result = WholeFileRead::Whole;
    for (;;) {
        if (size == capacity) {
            std::unique_ptr<char[]> larger(new char[capacity * 2]);
            std::memcpy(larger.get(), data.get(), size);
            data = std::move(larger);
            capacity *= 2;
        }
        const std::size_t wanted = capacity - size;
        const ssize_t got = read(file.Get(), data.get() + size, wanted);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            result = WholeFileRead::CutShort;
        if (got <= 0)
            break;
        size += static_cast<std::size_t>(got);
        if (static_cast<std::size_t>(got) < wanted && size >= expected)
            break;
    }
    bytes.data = std::move(data);
    bytes.size = size;
    return true;
}

}  // namespace velk
