// Rectangles printed as "{x, y, w, h}" in the messages of failed checks.
#ifndef VELK_TESTS_SUPPORT_RECT_PRINT_H
#define VELK_TESTS_SUPPORT_RECT_PRINT_H

#include <ostream>

#include "velk/utils/rect/rect.h"

namespace velk {

template <class T>
std::ostream& operator<<(std::ostream& out, const CRect<T>& r)
{
    return out << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
}

}  // namespace velk

#endif
