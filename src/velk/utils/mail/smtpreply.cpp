// The reply-line grammar of the mailer's server dialogue.
#include "velk/utils/mail/smtpreply.h"

namespace velk {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

// Each call scans text from its start and keeps nothing between calls, so a caller can append
// received bytes and parse again. For "250-a\r\n250 b\r\n" the first line sets firstCode to 250
// and the loop goes on; the second line matches it and returns complete with code 250.
CSmtpReply ParseSmtpReply(const std::string& text)
{
    CSmtpReply reply;
    int firstCode = 0;
    std::string::size_type lineStart = 0;
    while (lineStart < text.size()) {
        const std::string::size_type lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            return reply;  // the line is not finished yet
        std::string line = text.substr(lineStart, lineEnd - lineStart);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lineStart = lineEnd + 1;

        // The first-digit range keeps every code within 200 to 599, so a firstCode of 0 can only
        // mean that no line has been read yet.
        const bool codeShape = line.size() >= 3 && line[0] >= '2' && line[0] <= '5' &&
                               IsDigit(line[1]) && IsDigit(line[2]);
        // A bare "250" counts as a last line.
        const char separator = line.size() > 3 ? line[3] : ' ';
        if (!codeShape || (separator != ' ' && separator != '-')) {
            reply.state = ESmtpReplyState::malformed;
            return reply;
        }
        const int code = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
        if (firstCode == 0) {
            firstCode = code;
        } else if (code != firstCode) {
            reply.state = ESmtpReplyState::malformed;
            return reply;
        }
        if (separator == ' ') {
            reply.state = ESmtpReplyState::complete;
            reply.code = code;
            return reply;
        }
    }
    return reply;
}

}  // namespace velk
