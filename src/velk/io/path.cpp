// Path normalisation, joining and relative forms.
#include "velk/io/path.h"

#include <algorithm>
#include <vector>

#include "velk/utils/string/stringhelpers.h"

namespace velk {

namespace {

// The texts paths are made of, made on first use (static initialisers reach
// them through the file system's installation).
const std::string& Separator()
{
    static const std::string text = "/";
    return text;
}
const std::string& ParentPart()
{
    static const std::string text = "..";
    return text;
}
const std::string& CurrentPart()
{
    static const std::string text = ".";
    return text;
}
// Returned by reference because SetWorkingDirectory assigns through it; the constructors copy the
// value, so a later change does not reach paths that already exist.
std::string& WorkingDirectory()
{
    static std::string directory = "/";
    return directory;
}

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool StartsWithDrive(const std::string& text)
{
    return text.size() >= 2 && IsLetter(text[0]) && text[1] == ':';
}

}  // namespace

CPath::CPath() : CPath(std::string()) {}

CPath::CPath(const char* path) : CPath(std::string(path != nullptr ? path : "")) {}

// mFullPath is computed from mBase, so mBase must stay declared before mFullPath in the class:
// members are initialised in declaration order, not in the order of this list.
CPath::CPath(const std::string& path)
    : mPath(path), mBase(WorkingDirectory()), mFullPath(MakeFullPath(path, mBase))
{
}

CPath& CPath::operator+=(const CPath& other)
{
    // The left side is already absolute, so the working directory passed here does not affect the
    // result. An absolute right side is appended too, not substituted: "/a" += "/b" goes through
    // "/a//b" to "/a/b".
    mFullPath = MakeFullPath(mFullPath + Separator() + other.mPath, WorkingDirectory());
    return *this;
}

CPath CPath::operator+(const CPath& other) const
{
    CPath joined(*this);
    joined += other;
    return joined;
}

bool CPath::operator==(const CPath& other) const
{
    return mFullPath == other.mFullPath;
}

bool CPath::operator!=(const CPath& other) const
{
    return !(*this == other);
}

std::string CPath::GetRelativePath() const
{
    return MakeRelative(mFullPath, mBase);
}

std::string CPath::GetFullPath() const
{
    return mFullPath;
}

std::string CPath::GetRelativePathTo(const CPath& other) const
{
    return MakeRelative(mFullPath, other.mFullPath);
}

void CPath::SetWorkingDirectory(const std::string& directory)
{
    WorkingDirectory() = BackslashesToSlashes(directory);
}

std::string CPath::GetWorkingDirectory()
{
    return WorkingDirectory();
}

std::string CPath::MakeFullPath(const std::string& path, const std::string& base)
{
    const std::string slashed = BackslashesToSlashes(path);
    if (IsAbsolute(slashed))
        return Normalize(slashed);
    // The base goes in front before ".." is resolved, so a relative path can climb out of it:
    // "../x" from "/home/me" becomes "/home/me/../x", then "/home/x".
    return Normalize(base + Separator() + slashed);
}

bool CPath::IsAbsolute(const std::string& path)
{
    const std::string trimmed = RemoveWhiteSpace(path);
    if (trimmed.empty())
        return false;
    return StartsWith(trimmed, Separator()) || StartsWithDrive(trimmed);
}

std::string CPath::Normalize(const std::string& path)
{
    std::vector<std::string> kept;
    // Counts named parts minus ".." parts and, unlike kept, can fall below zero. For "/a/../.." it
    // runs 1, 0, -1 while kept ends empty, which tells that path from plain "/".
    long long depth = 0;
    for (const std::string& piece : Split(Separator(), path)) {
        std::string component = RemoveWhiteSpace(piece);
        if (!IsKeptComponent(component))
            continue;
        if (component == ParentPart()) {
            if (!kept.empty())
                kept.pop_back();
            --depth;
        } else {
            kept.push_back(std::move(component));
            ++depth;
        }
    }
    std::string joined;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // A drive gets no "/" only as the first part: "C:" and "a" join to "C:/a", while "a" and
        // "C:" join to "/a/C:".
        if (i > 0 || !StartsWithDrive(kept[i]))
            joined += Separator();
        joined += kept[i];
    }
    if (!joined.empty())
        return joined;
    if (depth >= 0)
        return Separator();
    // Adds one "/.." per level below the root, so a depth of -2 gives "/../..".
    for (long long level = depth; level < 0; ++level)
        joined += Separator() + ParentPart();
    return joined;
}

std::string CPath::MakeRelative(const std::string& path, const std::string& base)
{
    // Offsets behind the shared leading parts of both texts.
    std::string::size_type inPath = 0;
    std::string::size_type inBase = 0;
    auto partEnd = [](const std::string& text, std::string::size_type from) {
        std::string::size_type end = text.find(Separator(), from);
        return end == std::string::npos ? text.size() : end;
    };
    auto behind = [](const std::string& text, std::string::size_type end) {
        return end == text.size() ? end : end + Separator().size();
    };
    while (inPath < path.size() && inBase < base.size()) {
        const std::string::size_type pathEnd = partEnd(path, inPath);
        const std::string::size_type baseEnd = partEnd(base, inBase);
        // Whole parts are compared, not characters, so "/data" and "/database" share only the
        // empty part before the first "/".
        if (path.compare(inPath, pathEnd - inPath, base, inBase, baseEnd - inBase) != 0)
            break;
        inPath = behind(path, pathEnd);
        inBase = behind(base, baseEnd);
    }
    std::size_t ups = 0;
    // Each "/" in the unshared rest of base separates two parts, hence the 1 added to the count.
    // Counting starts one character later so that the leading "/" of a wholly unshared base is not
    // counted. For path "/a/x" and base "/a/b/c" the rest is "b/c", so ups is 2 and the result
    // "../../x".
    if (inBase < base.size())
        ups = 1 + static_cast<std::size_t>(std::count(base.begin() + inBase + 1, base.end(), '/'));
    std::string relative;
    for (std::size_t i = 0; i < ups; ++i)
        relative += ParentPart() + Separator();
    relative.append(path, inPath, std::string::npos);
    return relative.empty() ? CurrentPart() : relative;
}

std::string CPath::BackslashesToSlashes(const std::string& path)
{
    std::string slashed = path;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    return slashed;
}

bool CPath::IsKeptComponent(const std::string& component)
{
    return !component.empty() && component != CurrentPart();
}

std::string CPath::GetFirstComponent(const std::string& path)
{
    // An absolute path gives "", as its first "/" is at position 0. Without a "/", find returns
    // npos and substr takes the whole text.
    return path.substr(0, path.find(Separator()));
}

}  // namespace velk
