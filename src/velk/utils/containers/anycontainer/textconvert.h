// Conversions between values and their text forms through the standard
// stream operators with default formatting. Parsing never half-writes a
// target: a failed read leaves it as it was.
#ifndef VELK_UTILS_CONTAINERS_ANYCONTAINER_TEXTCONVERT_H
#define VELK_UTILS_CONTAINERS_ANYCONTAINER_TEXTCONVERT_H

#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

namespace velk {

template <class T, class = void>
struct IsTextFormattable : std::false_type {};
template <class T>
struct IsTextFormattable<T, std::void_t<decltype(std::declval<std::ostream&>()
                                                 << std::declval<const T&>())>>
    : std::true_type {};

template <class T, class = void>
struct IsTextParsable : std::false_type {};
template <class T>
struct IsTextParsable<T, std::void_t<decltype(std::declval<std::istream&>()
                                              >> std::declval<T&>())>>
    : std::true_type {};

// The value printed with operator<<; "" for types that cannot be printed.
template <class T>
std::string FormatText(const T& value)
{
    if constexpr (IsTextFormattable<T>::value) {
        std::ostringstream out;
        out << value;
        return out.str();
    } else {
        return "";
    }
}

// Reads a T from the front of text with operator>> (a std::string takes the
// whole text). Returns whether a value was read; target is written only then.
template <class T>
bool ParseText(const std::string& text, T& target)
{
    if constexpr (std::is_same_v<T, std::string>) {
        target = text;
        return true;
    } else if constexpr (IsTextParsable<T>::value) {
        std::istringstream in(text);
        T value{};
        if (!(in >> value))
            return false;
        target = std::move(value);
        return true;
    } else {
        return false;
    }
}

// The T read from text, or T's default value when nothing can be read.
template <class T>
T ParseTextOr(const std::string& text, T fallback = T{})
{
    ParseText(text, fallback);
    return fallback;
}

}  // namespace velk

#endif
