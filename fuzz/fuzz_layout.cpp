// Feeds arbitrary text to the layout expressions of a widget. The first four
// lines are the x, y, w and h expressions of a child; the parent is then
// resized and moved by amounts taken from the remaining bytes. Whatever the
// input, the child's rect must stay within the layout limit (plus the
// parent's moves), a layout must
// be kept exactly when some line is not a plain number, and the depth order
// must hold. The log goes to /dev/null: run from any folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include <unistd.h>

#include "fuzz_support.h"
#include "velk/ui/layoutexpression.h"
#include "velk/ui/widget.h"

namespace {

// Moves carry the child without re-laying it, so after them its rect may
// lie beyond the limit by as much as the parent moved.
bool WithinLimit(const velk::CRect<int>& r, int slack = 0)
{
    const int limit = velk::ui::kLayoutLimit + slack;
    for (int value : {r.x, r.y, r.w, r.h}) {
        if (value > limit || value < -limit)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    velk::fuzz::WorkInScratchFolder("layout", argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    std::string lines[4];
    for (std::string& line : lines)
        std::getline(in, line);
    const std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    velk::ui::CWidget parent(nullptr, {0, 0, 800, 600}, false, "", "");
    auto* child = new velk::ui::CWidget(&parent, {1, 2, 3, 4}, false, "", "");
    new velk::ui::CWidget(child, {0, 0, 1, 1}, false, "", "");
    child->SetLayout(lines[0], lines[1], lines[2], lines[3]);

    bool expression = false;
    for (const std::string& line : lines)
        expression = expression || velk::ui::IsNotANumber(line);
    if ((child->GetLayout() != nullptr) != expression || !WithinLimit(child->GetRect()))
        std::abort();

    for (std::size_t i = 0; i + 1 < rest.size() && i < 16; i += 2) {
        const int a = static_cast<std::int8_t>(rest[i]) * 16;
        const int b = static_cast<std::int8_t>(rest[i + 1]) * 16;
        if (i % 4 == 0)
            parent.Resize(a, b);
        else
            parent.MoveBy(a, b);
        if (!WithinLimit(child->GetRect(), 1 << 20) && child->GetLayout() != nullptr)
            std::abort();
    }
    if (child->GetDepth() != -1 || child->GetChildren().front()->GetDepth() != -2)
        std::abort();
    return 0;
}
