// Keeping, measuring and drawing the log for the developer console.
#include "velk/ui/devtools/loglistenerforconsole.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "velk/gfx/font/font.h"
#include "velk/gfx/surface/pixel.h"
#include "velk/utils/log/log.h"

namespace velk {

namespace {

// Height of the area a line is measured and drawn in: a wrapped line is at
// most this many rows high.
const int kMaxEntryHeight = 200;

// Owns the process's listener and takes it from the log at exit (when the
// log still exists; its owner may have deleted it first).
struct CInstanceHolder
{
    ~CInstanceHolder()
    {
        if (listener != nullptr && CLog::Exists())
            CLog::GetSingletonPtr()->RemoveListener(listener.get());
    }
    std::unique_ptr<CLogListenerForConsole> listener;
};

CInstanceHolder& Holder()
{
    static CInstanceHolder holder;
    return holder;
}

// Made before the program's entry runs. Whether the log was made before it
// (by the self-tests' registrations) or by it, the listener joins with the
// whole log so far, header included.
[[maybe_unused]] const CLogListenerForConsole* const kConsoleLogListener =
    CLogListenerForConsole::CreateInstance();

}  // namespace

CLogListenerForConsole* CLogListenerForConsole::CreateInstance()
{
    CInstanceHolder& holder = Holder();
    if (holder.listener == nullptr) {
        holder.listener = std::make_unique<CLogListenerForConsole>();
        CLog::GetSingletonPtr()->AddListenerFromStart(holder.listener.get());
    }
    return holder.listener.get();
}

CLogListenerForConsole* CLogListenerForConsole::GetInstance()
{
    return Holder().listener.get();
}

int CLogListenerForConsole::Measure(const std::string& text) const
{
    if (mFont == nullptr)
        return 1;
    const CPoint<int> end =
        mFont->DrawTextAt(nullptr, text, CRect<int>(0, 0, mView.w, kMaxEntryHeight));
    // A text without a line end measures 0; every entry keeps a row of its own.
    return std::max(1, end.y);
}

void CLogListenerForConsole::OnLog(const std::string& text, int level)
{
    if (level < mMinimumLevel)
        return;
    CEntry entry;
    entry.height = Measure(text);
    entry.level = level;
    entry.text = text;
    if (mTotalHeight >= mView.y && mTotalHeight <= mView.y + mView.h)
        mDirty = true;
    mEntries[mTotalHeight] = entry;
    mTotalHeight += entry.height;
    if (mEntries.size() > kMaxEntries) {
        auto keptFrom = mEntries.begin();
        std::advance(keptFrom, static_cast<std::ptrdiff_t>(kDroppedEntries));
        mEntries.erase(mEntries.begin(), keptFrom);
        RenumberLines();
        mDirty = true;
    }
}

void CLogListenerForConsole::SetFont(CFont* font)
{
    mFont = font;
    Rewrap();
}

void CLogListenerForConsole::Rewrap()
{
    for (auto& entry : mEntries)
        entry.second.height = Measure(entry.second.text);
    RenumberLines();
    mDirty = true;
}

void CLogListenerForConsole::RenumberLines()
{
    std::map<int, CEntry> renumbered;
    int row = 0;
    for (auto& entry : mEntries) {
        const int height = entry.second.height;
        renumbered[row] = std::move(entry.second);
        row += height;
    }
    mEntries.swap(renumbered);
    mTotalHeight = row;
}

std::map<int, CLogListenerForConsole::CEntry>::const_iterator
CLogListenerForConsole::FindEntryForLine(int row) const
{
    auto found = mEntries.upper_bound(row);
    if (found == mEntries.begin())
        return mEntries.end();
    --found;
    return row < found->first + found->second.height ? found : mEntries.end();
}

bool CLogListenerForConsole::Draw(IPixel* surface, const CRect<int>& window, bool force)
{
    if (window.w != mView.w) {
        mView.w = window.w;
        Rewrap();
    } else if (!mDirty && window == mView && !force) {
        return false;
    }
    if (surface != nullptr)
        surface->ClearRect(CRect<int>(0, 0, surface->GetWidth(), surface->GetHeight()));
    mView = window;

    const int top = std::max(0, window.y);
    bool changed = false;
    int row = top;
    for (auto entry = FindEntryForLine(top); entry != mEntries.end() && row < top + window.h;
         ++entry) {
        row = entry->first + entry->second.height;
        if (mFont == nullptr)
            continue;
        const CRect<int> area(window.x, entry->first - top, window.w, kMaxEntryHeight);
        const CPoint<int> end = mFont->DrawTextAt(surface, entry->second.text, area);
        const int drawn = std::max(1, end.y - area.y);
        row = end.y + top;
        if (drawn != entry->second.height)
            changed = true;
    }
    mDirty = false;
    if (changed)
        Rewrap();
    return true;
}

}  // namespace velk
