// Feeds arbitrary text to the path normaliser and the relative form. The
// first half of the input is a path, the second a base. Normalising twice
// changes nothing, a path is "." from itself, and a path's relative form
// from a base leads back to it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "velk/io/path.h"
#include "velk/utils/string/stringhelpers.h"

namespace {

// A normalised path that starts at the root and has no ".." part left.
bool IsPlainAbsolute(const std::string& path)
{
    if (path.empty() || path[0] != '/')
        return false;
    for (const std::string& part : velk::Split("/", path)) {
        if (part == "..")
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string first = text.substr(0, size / 2);
    const std::string second = text.substr(size / 2);

    const std::string path = velk::CPath::MakeFullPath(first, "/base/dir");
    const std::string base = velk::CPath::Normalize(velk::CPath::BackslashesToSlashes(second));
    if (velk::CPath::Normalize(path) != path || velk::CPath::Normalize(base) != base)
        std::abort();
    if (!velk::CPath::IsAbsolute(path))
        std::abort();
    if (velk::CPath::MakeRelative(path, path) != ".")
        std::abort();
    const std::string relative = velk::CPath::MakeRelative(path, base);
    if (IsPlainAbsolute(path) && IsPlainAbsolute(base) &&
        velk::CPath::Normalize(base + "/" + relative) != path)
        std::abort();
    return 0;
}
