// A fresh, empty folder for one test, removed with everything in it when the
// object dies. Tests that write files (logs, XML, recordings) work inside one.
#ifndef VELK_TESTS_SUPPORT_TEMP_DIR_H
#define VELK_TESTS_SUPPORT_TEMP_DIR_H

#include <string>

namespace velk::testing {

class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Absolute path of the folder, without a trailing slash.
    const std::string& Path() const { return mPath; }
    // Path() + "/" + name.
    std::string File(const std::string& name) const;

private:
    std::string mPath;
};

// Makes the given folder the working directory for the object's lifetime and
// restores the previous one afterwards.
class ScopedWorkingDir
{
public:
    explicit ScopedWorkingDir(const std::string& path);
    ~ScopedWorkingDir();
    ScopedWorkingDir(const ScopedWorkingDir&) = delete;
    ScopedWorkingDir& operator=(const ScopedWorkingDir&) = delete;

private:
    std::string mPrevious;
};

// The whole content of a file, or "" when it cannot be read or is no
// regular file (the open of a pipe would wait for a writer).
std::string ReadFile(const std::string& path);
// Writes text to a file, replacing it; false when it cannot be written.
bool WriteFile(const std::string& path, const std::string& text);

}  // namespace velk::testing

#endif
