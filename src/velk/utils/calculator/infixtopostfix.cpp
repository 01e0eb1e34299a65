// Tokenizer and shunting-yard pass of the calculator.
#include "velk/utils/calculator/infixtopostfix.h"

#include <vector>

#include "velk/utils/string/stringhelpers.h"

namespace velk {

namespace {

// Convert feeds the text through ReadToken, each read starting where the token before it ended:
// operands go straight to the output, while operators and open brackets wait on a stack. A waiting
// operator is written out when one of equal or lower priority, a close bracket or the end of the
// text arrives. ReadToken consults gLastTokenType to tell a sign from a subtraction but never
// writes it, so its callers store the type of each token before the next read. FindCandidate
// supplies the nearest operator or bracket, which also bounds the operand in front of it.
constexpr const char* kBlanks = " \t";

// The type of the last token read by any converter; constant-initialised.
CInfixToPostfix::TokenType gLastTokenType = CInfixToPostfix::TokenType::None;

bool SignMayStartOperand(CInfixToPostfix::TokenType last)
{
    return last == CInfixToPostfix::TokenType::None ||
           last == CInfixToPostfix::TokenType::Operator ||
           last == CInfixToPostfix::TokenType::OpenBracket;
}

}  // namespace

CInfixToPostfix::CInfixToPostfix()
{
    AddOperator("+", 0);
    AddOperator("-", 0);
    AddOperator("/", 1);
    AddOperator("*", 1);
}

void CInfixToPostfix::AddOperator(const std::string& name, int priority)
{
    mPriorities.emplace(name, priority);
}

int CInfixToPostfix::GetPriority(const std::string& name) const
{
    auto found = mPriorities.find(name);
    return found == mPriorities.end() ? 0 : found->second;
}

bool CInfixToPostfix::IsSign(const std::string& token) const
{
    return token == "+" || token == "-";
}

CInfixToPostfix::Candidate CInfixToPostfix::FindCandidate(const std::string& text,
                                                          std::size_t start) const
{
    Candidate best;
    auto consider = [&](const std::string& name, TokenType type) {
        std::size_t position = text.find(name, start);
        // The strict comparison lets the name considered first win a tie and keeps a name that is
        // not found (npos) from being chosen. With "a" and "ab" both registered, "a" wins, as the
        // map lists it first.
        if (position < best.position)
            best = {position, &name, type};
    };
    for (const auto& entry : mPriorities)
        consider(entry.first, TokenType::Operator);
    consider(mOpen, TokenType::OpenBracket);
    consider(mClose, TokenType::CloseBracket);
    return best;
}

CInfixToPostfix::Token CInfixToPostfix::ReadToken(const std::string& text, std::size_t start,
                                                  FailedSignChain* failedChain) const
{
    if (start >= text.size())
        return {};
    const Candidate candidate = FindCandidate(text, start);

    // Text before the candidate (or anywhere, without one) is an operand.
    auto operandBefore = [&text](std::size_t from, std::size_t limit, Token& operand) {
        std::size_t first = text.find_first_not_of(kBlanks, from);
        // A limit of 0 is rejected here too, so limit - 1 below cannot wrap around. For "12 + 3"
        // the limit is 3 and the operand "12" ends at 2.
        if (first == std::string::npos || first >= limit)
            return false;
        std::size_t last = text.find_last_not_of(kBlanks, limit - 1);
        operand = {text.substr(first, last + 1 - first), TokenType::Operand, last + 1};
        return true;
    };
    Token operand;
    if (operandBefore(start, candidate.position, operand))
        return operand;
    if (candidate.name == nullptr)
        return {};

    const std::size_t afterCandidate = candidate.position + candidate.name->size();
    // In "2*---(1)" the sign at 2 fails and records the chain 2 to 4; the signs at 3 and 4 then
    // return as operators without scanning the chain again.
    const bool inFailedChain = failedChain && failedChain->first < candidate.position &&
                               candidate.position <= failedChain->last;
    if (candidate.type == TokenType::Operator && SignMayStartOperand(gLastTokenType) &&
        IsSign(*candidate.name) && !inFailedChain) {
        // A chain of signs that ends in an operand is one operand ("--3");
        // otherwise the first sign stands alone.
        std::string signs = *candidate.name;
        std::size_t lastSign = candidate.position;
        std::size_t after = afterCandidate;
        while (after < text.size()) {
            const Candidate next = FindCandidate(text, after);
            if (operandBefore(after, next.position, operand)) {
                // The end stays as operandBefore set it, behind the operand, so the signs joined
                // here are not read twice.
                operand.text = signs + operand.text;
                return operand;
            }
            // The type is tested first because name is null when no candidate was found.
            if (next.type != TokenType::Operator || !IsSign(*next.name))
                break;
            signs += *next.name;
            lastSign = next.position;
            after = next.position + next.name->size();
        }
        if (failedChain)
            *failedChain = {candidate.position, lastSign};
    }
    return {*candidate.name, candidate.type, afterCandidate};
}

std::string CInfixToPostfix::GetNextToken(const std::string& text, TokenType& type)
{
    Token token = ReadToken(text, 0);
    gLastTokenType = token.type;
    type = token.type;
    return token.text;
}

std::string CInfixToPostfix::Convert(const std::string& infix)
{
    gLastTokenType = TokenType::None;
    const std::string text = RemoveWhiteSpace(infix);
    std::string output;
    std::vector<std::string> operators;
    auto emit = [&](const std::string& token) {
        output += token;
        output += mSeparator;
    };

    FailedSignChain failedChain;
    Token token = ReadToken(text, 0, &failedChain);
    // Testing the text rather than the type also stops at an operator with an empty name, whose
    // end equals its position and would never advance.
    while (!token.text.empty()) {
        gLastTokenType = token.type;
        switch (token.type) {
        case TokenType::Operand:
            emit(token.text);
            break;
        case TokenType::OpenBracket:
            operators.push_back(token.text);
            break;
        case TokenType::CloseBracket:
            while (!operators.empty() && operators.back() != mOpen) {
                emit(operators.back());
                operators.pop_back();
            }
            if (!operators.empty())
                operators.pop_back();
            break;
        case TokenType::Operator:
            // Popping on equal priority makes operators associate to the left: "8-3-2" becomes "8
            // 3 - 2 -", which is 3. An open bracket shields the operators below it.
            while (!operators.empty() && operators.back() != mOpen &&
                   GetPriority(token.text) <= GetPriority(operators.back())) {
                emit(operators.back());
                operators.pop_back();
            }
            operators.push_back(token.text);
            break;
        case TokenType::None:
            break;
        }
        token = ReadToken(text, token.end, &failedChain);
    }
    gLastTokenType = token.type;
    while (!operators.empty()) {
        emit(operators.back());
        operators.pop_back();
    }
    if (!output.empty())
        output.pop_back();
    return output;
}

}  // namespace velk
