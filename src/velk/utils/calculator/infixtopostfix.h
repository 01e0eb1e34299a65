// Turns infix text ("2*(1+x)") into postfix text ("2 1 x + *") with a
// shunting-yard pass over registered operators and round brackets. All
// operators associate to the left.
//
// The type of the last token read is one process-wide value shared by every
// converter (it decides whether "+" or "-" is a sign); Convert resets it, so
// conversions must not interleave.
#ifndef VELK_UTILS_CALCULATOR_INFIXTOPOSTFIX_H
#define VELK_UTILS_CALCULATOR_INFIXTOPOSTFIX_H

#include <cstddef>
#include <map>
#include <string>

namespace velk {

class CInfixToPostfix
{
public:
    enum class TokenType
    {
        None,
        Operator,
        OpenBracket,
        CloseBracket,
        Operand,
    };

    // Registers "+" and "-" with priority 0, "/" and "*" with priority 1.
    CInfixToPostfix();

    // Registers an operator; a name already registered keeps its first
    // priority. Higher priorities bind more tightly. Any name is taken: the
    // empty name is found first everywhere and stands for an empty token,
    // so every later conversion gives "" (a calculation 0).
    void AddOperator(const std::string& name, int priority);
    // The registered priority; 0 for a name that is not registered.
    int GetPriority(const std::string& name) const;
    // Whether the token is "+" or "-".
    bool IsSign(const std::string& token) const;

    // The first token of the text, and its type: the earliest registered
    // operator or bracket (of several at one position, the first by name),
    // or the trimmed text before it as an operand. A sign where an operand
    // may start (at the start, after an operator or an open bracket) joins
    // the operand behind it, blanks between dropped ("- 3" gives "-3").
    // The empty token, type None, when the text holds nothing.
    std::string GetNextToken(const std::string& text, TokenType& type);

    // The postfix form of the infix text, tokens separated by one blank.
    // Unmatched close brackets are dropped; an unmatched open bracket ends
    // up in the output, where evaluation skips it.
    std::string Convert(const std::string& infix);

private:
    struct Token
    {
        std::string text;
        TokenType type = TokenType::None;
        std::size_t end = 0;  // where the text after the token begins
    };
    struct Candidate
    {
        std::size_t position = std::string::npos;
        const std::string* name = nullptr;
        TokenType type = TokenType::None;
    };

    // The signs of a chain that was found to end without an operand: the
    // chain from any later sign of it ends the same way.
    struct FailedSignChain
    {
        std::size_t first = std::string::npos;
        std::size_t last = 0;
    };

    Token ReadToken(const std::string& text, std::size_t start,
                    FailedSignChain* failedChain = nullptr) const;
    Candidate FindCandidate(const std::string& text, std::size_t start) const;

    std::map<std::string, int> mPriorities;
    std::string mOpen = "(";
    std::string mClose = ")";
    std::string mSeparator = " ";
};

}  // namespace velk

#endif
