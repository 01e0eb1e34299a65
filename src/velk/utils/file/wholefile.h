// Reading a data file whole into memory with as few calls to the system as
// the file allows: one open, one status query on the open file (which also
// tells whether it is a regular file and how large), one read and one close.
// No system headers here; the POSIX calls stay in wholefile.cpp.
#ifndef VELK_UTILS_FILE_WHOLEFILE_H
#define VELK_UTILS_FILE_WHOLEFILE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace velk {

// The bytes of a file, owned.
struct CFileBytes
{
    std::unique_ptr<char[]> data;
    std::size_t size = 0;

    std::string_view View() const { return std::string_view(data.get(), size); }
};

// Reads the file at path (links followed) to its end into bytes. False, and
// bytes left empty, when nothing can be opened there, or what stands there is
// no regular file (a folder, a pipe, a device, a socket), or the file is
// larger than maxBytes when opened; nothing is logged. A pipe does not block
// the open and is not read. A read error keeps what was read before it.
// When outcome is given it tells the cases apart, for a caller that treats
// them differently.
enum class WholeFileRead
{
    Whole,     // read to its end (true)
    CutShort,  // a read error stopped it; bytes hold what came before (true)
    TooLarge,  // a regular file, opened, larger than maxBytes (false)
    NotRead,   // nothing opened, or no regular file (false)
};
bool ReadWholeRegularFile(const std::string& path, std::uintmax_t maxBytes, CFileBytes& bytes,
                          WholeFileRead* outcome = nullptr);

}  // namespace velk

#endif
