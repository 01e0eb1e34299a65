// The input string stream through which every text-to-value conversion of
// the engine reads, and the two conversion helpers built on it. Conversions
// use the standard stream operators with default formatting: bool is "1" or
// "0", floats have six significant digits.
#ifndef VELK_UTILS_STRING_STRINGSTREAM_H
#define VELK_UTILS_STRING_STRINGSTREAM_H

#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

namespace velk {

namespace stl {

// An input stream over its own copy of the text, so it may be built from a
// temporary. A failed extraction sets the fail state.
class stringstream : public std::istringstream
{
public:
    explicit stringstream(const std::string& text) : std::istringstream(text) {}
};

}  // namespace stl

template <class T, class = void>
struct HasStreamExtraction : std::false_type
{
};
template <class T>
struct HasStreamExtraction<
    T, std::void_t<decltype(std::declval<std::istream&>() >> std::declval<T&>())>>
    : std::true_type
{
};

template <class T, class = void>
struct HasStreamInsertion : std::false_type
{
};
template <class T>
struct HasStreamInsertion<
    T, std::void_t<decltype(std::declval<std::ostream&>() << std::declval<const T&>())>>
    : std::true_type
{
};

// Reads value from text with the extraction operator. Returns whether the
// extraction succeeded; on failure value keeps what it had (the standard
// streams would write 0). Leading blanks are skipped and anything behind
// the value is ignored, as the stream does. A std::string takes the whole
// text, blanks included. A type without an extraction operator is not read
// and gives false.
template <class T>
bool ConvertFromString(const std::string& text, T& value)
{
    if constexpr (std::is_same_v<T, std::string>) {
        value = text;
        return true;
    } else if constexpr (HasStreamExtraction<T>::value) {
        stl::stringstream stream(text);
        T parsed{};
        if (!(stream >> parsed))
            return false;
        value = std::move(parsed);
        return true;
    } else {
        (void)text;
        (void)value;
        return false;
    }
}

// The text form of value from the insertion operator with default
// formatting; "" for a type without one.
template <class T>
std::string ConvertToString(const T& value)
{
    if constexpr (HasStreamInsertion<T>::value) {
        std::ostringstream stream;
        stream << value;
        return stream.str();
    } else {
        (void)value;
        return std::string();
    }
}

}  // namespace velk

#endif
