// Paths in one normalised absolute form: "/" separators (backslashes are
// turned into them), "." and ".." parts resolved, blanks around parts
// dropped, and relative paths taken from the working directory. A drive
// ("C:") may start a path. Paths can be joined, compared and expressed
// relative to one another.
//
//     CPath data("data/gfx");           // /home/me/game/data/gfx
//     CPath sprite = data + "k.xml";    // /home/me/game/data/gfx/k.xml
//     sprite.GetRelativePathTo(data);   // "k.xml"
#ifndef VELK_IO_PATH_H
#define VELK_IO_PATH_H

#include <string>

namespace velk {

class CPath
{
public:
    // The working directory.
    CPath();
    CPath(const std::string& path);  // NOLINT: texts convert to paths freely
    CPath(const char* path);         // NOLINT: null is the empty text
    CPath(const CPath& other) = default;
    CPath& operator=(const CPath& other) = default;
    virtual ~CPath() = default;

    // Appends other's given text to the full path; the given text and the
    // base stay.
    virtual CPath& operator+=(const CPath& other);
    virtual CPath operator+(const CPath& other) const;
    // Exact comparison of the full paths.
    virtual bool operator==(const CPath& other) const;
    virtual bool operator!=(const CPath& other) const;

    // The full path relative to the working directory at construction.
    virtual std::string GetRelativePath() const;
    virtual std::string GetFullPath() const;
    // The full path relative to other's full path.
    virtual std::string GetRelativePathTo(const CPath& other) const;

    // The working directory for paths made from now on (backslashes turned
    // into "/"); "/" until the file system is installed, then the process's
    // current directory.
    static void SetWorkingDirectory(const std::string& directory);
    static std::string GetWorkingDirectory();

    // The normalised absolute form of path; relative paths start at base.
    static std::string MakeFullPath(const std::string& path, const std::string& base);
    // Starts with "/" or with a drive letter and ":", blanks aside.
    static bool IsAbsolute(const std::string& path);
    // Resolves ".", ".." and empty parts, trims blanks and tabs around parts
    // and joins them with "/" (no "/" before a leading drive). ".." above the
    // root is dropped once a part follows; with nothing else it stays, so
    // ".." gives "/..". Applying it twice changes nothing.
    static std::string Normalize(const std::string& path);
    // path as seen from base (both full paths): "../" once per part of base
    // not shared with path, then the rest of path; "." for the same path.
    static std::string MakeRelative(const std::string& path, const std::string& base);
    static std::string BackslashesToSlashes(const std::string& path);
    // A part that Normalize keeps: neither empty nor ".".
    static bool IsKeptComponent(const std::string& component);
    // The text before the first "/" (all of it when there is none).
    static std::string GetFirstComponent(const std::string& path);

private:
    std::string mPath;      // as given
    std::string mBase;      // the working directory at construction
    std::string mFullPath;  // normalised, absolute
};

}  // namespace velk

#endif
