// Free functions on std::string that the console language, the XML reader,
// the calculator, paths and the font loaders build on: quote-aware search and
// split, replace, trim, upper-case, prefix and suffix tests, and a packing of
// non-negative integers into printable characters. None changes its
// arguments.
//
// Positions are byte indexes; a failed search gives std::string::npos. The
// quote is the double quote alone, without escaping: a double-quoted section
// of a console line is one word.
#ifndef VELK_UTILS_STRING_STRINGHELPERS_H
#define VELK_UTILS_STRING_STRINGHELPERS_H

#include <string>
#include <string_view>
#include <vector>

namespace velk {

// std::string::find of what in text from start, skipping matches that begin
// strictly inside a double-quoted section. Quotes are paired from start on;
// a section whose closing quote is missing runs to the end of the text. A
// match that begins on a quote character counts as outside.
std::string::size_type StringFind(const std::string& what, const std::string& text,
                                  std::string::size_type start = 0);

// The same over std::string::find_first_of: the first of the characters
// that lies outside every quoted section.
std::string::size_type StringFindFirstOf(const std::string& characters,
                                         const std::string& text,
                                         std::string::size_type start = 0);

// Replaces occurrences of what from the left, at most count of them, all of
// them when count is negative (-1 by convention). The search goes on behind
// each inserted replacement, so a replacement containing what is not
// replaced again. An empty what, or a text without it, comes back unchanged.
std::string StringReplace(const std::string& what, const std::string& replacement,
                          const std::string& text, int count = -1);

// The text without leading and trailing blanks and tabs; inner ones stay.
std::string RemoveWhiteSpace(const std::string& text);

// Letters a to z made A to Z; every other byte unchanged (no locale).
std::string Uppercase(const std::string& text);

// Whether text begins (ends) with prefix (suffix), byte for byte: the case
// counts, and an empty prefix (suffix) is in every text. A test that should
// ignore the case compares Uppercase of the text with an upper-case suffix.
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);

// The pieces of text between occurrences of separator, from the left. Empty
// pieces are dropped, so neighbouring separators and separators at either end
// give nothing, and an empty text gives no piece. An empty separator gives
// the whole text as one piece.
std::vector<std::string> Split(const std::string& separator, const std::string& text);

// The same with at most count - 1 cuts: the rest of the text behind the last
// cut, separators and all, is the last piece. A cut that gives an empty
// (dropped) piece still counts. A count of 1 or less gives the whole text as
// one piece.
std::vector<std::string> Split(const std::string& separator, const std::string& text,
                               int count);

// As Split, but separators inside double-quoted sections do not cut (they
// are found with StringFind); the quotes stay in the pieces. Quote pairing
// starts afresh behind every cut.
std::vector<std::string> SplitWithQuotes(const std::string& separator,
                                         const std::string& text);
std::vector<std::string> SplitWithQuotes(const std::string& separator,
                                         const std::string& text, int count);

// Packs a non-negative value as one "~" per full 94, then the character of
// code 32 + value % 94 (the blank to "}"). Negative values pack as 0.
std::string NumberToPrintable(int value);

// NumberToPrintable of every value, concatenated in order.
std::string NumbersToPrintable(const std::vector<int>& values);

// The inverse packing, read from the left: each "~" adds 94 to the number
// being built; any other byte adds its code (0 to 255) minus 32 and
// completes the number. A trailing run of "~" gives one last number with the
// value it reached. Numbers stop growing at the largest int.
std::vector<int> PrintableToNumbers(const std::string& text);

}  // namespace velk

#endif
