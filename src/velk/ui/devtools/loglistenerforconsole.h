// CLogListenerForConsole: the developer console's memory of the log. It
// keeps every line of the run with its height in pixel rows (measured with
// the console's font) and draws any window of rows of the whole log, laid
// out from row 0, into a surface for the console's scrolling text sprite.
//
//     row 0  +---------------------+
//            | entry (first row 0) |
//     15     | entry (first row 15)|   window {x, y, w, h}: rows y .. y+h-1
//     ...    +---------------------+   drawn at (x, first row - y)
//
// The listener keeps the newest lines of the run: past kMaxEntries the
// oldest kDroppedEntries go at once and the rest move up, so a long run (or
// a replay that logs every event) cannot exhaust memory.
//
// One listener exists for the process (CreateInstance, called by a static
// initialiser); it is taken from the log and deleted at exit.
#ifndef VELK_UI_DEVTOOLS_LOGLISTENERFORCONSOLE_H
#define VELK_UI_DEVTOOLS_LOGLISTENERFORCONSOLE_H

#include <cstddef>
#include <map>
#include <string>

#include "velk/gfx/textsprite/lotsatextsprite.h"
#include "velk/utils/log/loglistener.h"
#include "velk/utils/rect/rect.h"

namespace velk {

class CFont;
class IPixel;

class CLogListenerForConsole : public ILogListener, public ILotsATextDrawer
{
public:
    struct CEntry
    {
        int height = 1;  // pixel rows
        int level = 1;
        std::string text;  // with its "\n"
    };

    static constexpr std::size_t kMaxEntries = 20000;
    static constexpr std::size_t kDroppedEntries = 5000;

    // No font (every line 1 row high), nothing kept, dirty.
    CLogListenerForConsole() = default;
    ~CLogListenerForConsole() override = default;
    CLogListenerForConsole(const CLogListenerForConsole&) = delete;
    CLogListenerForConsole& operator=(const CLogListenerForConsole&) = delete;

    // Makes the process's listener when there is none and adds it to the
    // log with every line the log has delivered so far, from its header on
    // (CLog::AddListenerFromStart), so it holds the whole log whatever order
    // the static initialisers run in; it lives until exit. Returns it.
    static CLogListenerForConsole* CreateInstance();
    // The process's listener, null before CreateInstance.
    static CLogListenerForConsole* GetInstance();

    // Keeps the line (levels below 0, the indent notices, are dropped) as
    // the entry after the last; its height is measured with the font. The
    // oldest lines go when there are too many (see kMaxEntries).
    void OnLog(const std::string& text, int level) override;
    // The font of every line (not owned; null: none). Re-measures all lines.
    void SetFont(CFont* font);

    // The row after the last entry.
    int GetLineCount() override { return mTotalHeight; }
    // Draws the entries within window into surface (cleared first; null:
    // measure only) at (window.x, first row - window.y), re-measuring when
    // the width changed or a drawn height differed from the kept one. With
    // nothing new, the same window and no force, draws nothing and gives
    // false. A window that starts above row 0 (a log shorter than the
    // sprite) is drawn from row 0, so a short log starts at the top.
    bool Draw(IPixel* surface, const CRect<int>& window, bool force) override;

    // Measures every entry again and lays them out from row 0; dirty.
    void Rewrap();

    const std::map<int, CEntry>& GetEntries() const { return mEntries; }
    // The entry that holds the row (first row <= row < first row + height),
    // or the end.
    std::map<int, CEntry>::const_iterator FindEntryForLine(int row) const;

private:
    // The rows the text takes with the font at the view width (1 without a
    // font, never less than 1).
    int Measure(const std::string& text) const;
    void RenumberLines();

    int mMinimumLevel = 0;
    bool mDirty = true;
    CRect<int> mView;
    CFont* mFont = nullptr;  // not owned
    std::map<int, CEntry> mEntries;  // by first row
    int mTotalHeight = 0;
};

}  // namespace velk

#endif
