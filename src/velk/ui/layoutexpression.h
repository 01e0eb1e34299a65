// Layout expressions: calculator text over the rectangles of a widget and
// its parent, such as "parent.x + 2" or "parent.w * 0.9". The names
// parent.x, parent.y, parent.w, parent.h, this.x, this.y, this.w and this.h
// are replaced by the rectangles' values before the text is evaluated.
#ifndef VELK_UI_LAYOUTEXPRESSION_H
#define VELK_UI_LAYOUTEXPRESSION_H

#include <string>

namespace velk::ui {

class CWidget;

// The largest distance from 0, in pixels, of a widget's coordinates and
// sizes as layouts, moves, resizes and relayouts compute them: the values
// stay far enough inside int that sums of a few of them do not overflow.
constexpr int kLayoutLimit = 1 << 28;

// value cut to -kLayoutLimit .. kLayoutLimit.
int LimitToLayoutRange(long long value);
// value truncated toward zero and cut the same way; not a number gives 0.
int TruncateToLayoutRange(double value);

// False for a plain number: the text without surrounding blanks and tabs is
// empty, or (after one leading sign, when more follows) only of
// "1234567890.". So "", " 12 ", "-3", "+4", "1.5" and "1.2.3" are numbers,
// "-", "2*3" and "parent.x" are not.
bool IsNotANumber(const std::string& text);

// The value of expression with the rectangles of widget and parent (either
// may be null: its names then stay in the text), evaluated by the one
// process-wide double calculator and truncated toward zero. What the
// calculator makes of malformed text is the result; a result that is not a
// number gives 0, one beyond kLayoutLimit is cut to it.
int EvaluateLayoutExpression(const std::string& expression, const CWidget* widget,
                             const CWidget* parent);

// A plain number (see IsNotANumber) read as an int: a fraction is ignored,
// empty or blank text gives 0; cut to kLayoutLimit.
int ReadLayoutNumber(const std::string& text);

}  // namespace velk::ui

#endif
