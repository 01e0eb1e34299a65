// Which paths the readers and writers of data files may open: a pipe blocks
// the open until another process takes the other end, a device such as
// /dev/zero reads without end, and a folder opens but reads nothing and
// tells no true length, so data is read only from regular files and written
// only where no other kind of file stands. The writers open through
// OpenFileForWriting or AppendToFile, which never wait in the open and keep
// the process alive when a write passes its file-size limit. No SDL, no
// platform headers; the standard library's file system and POSIX files.
#ifndef VELK_UTILS_FILE_REGULARFILE_H
#define VELK_UTILS_FILE_REGULARFILE_H

#include <cstdio>
#include <string>

namespace velk {

// True when path names a regular file (links followed); false for a missing
// path, a folder, a device, a pipe or a socket.
bool IsRegularFile(const std::string& path);

// True when opening path for writing neither blocks nor writes into a
// device: nothing stands there yet, or a regular file does.
bool MayWriteFile(const std::string& path);

// What opening for writing does to a regular file that stands there.
enum class WriteMode
{
    Replace,  // truncated to nothing
    Append,   // kept; what is written goes after its end
};

// Opens path for writing (created when missing) where MayWriteFile allows
// it, and never waits: the open itself does not block, and what it opened
// is kept only when it is a regular file, so a pipe or a device put in the
// file's place after the check is not written either. Null when the file
// cannot be opened so. The caller closes the stream with CloseWrittenFile.
//
// From the first call on, a write past the process's file-size limit fails
// (the write returns an error) instead of ending the process: SIGXFSZ is
// set to be ignored wherever it is found at its default action (a handler
// the program installed stays).
std::FILE* OpenFileForWriting(const std::string& path, WriteMode mode);

// Flushes and closes a stream from OpenFileForWriting; true when everything
// written to it reached the file (false for null).
bool CloseWrittenFile(std::FILE* file);

// Appends text to path (created when missing) as OpenFileForWriting opens
// it, whole or not at all: when the write fails part way (a full disk, the
// file-size limit) the file is cut back to its length before, so no part of
// the text stays. False when the text was not appended.
bool AppendToFile(const std::string& path, const std::string& text);

}  // namespace velk

#endif
