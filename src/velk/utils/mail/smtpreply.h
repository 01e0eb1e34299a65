// Reading the replies of a mail server: a reply is one or more lines that
// each start with the same three-digit code; every line but the last has a
// "-" after the code ("250-first", "250 last"). Lines end in "\r\n" (a bare
// "\n" is taken too).
#ifndef VELK_UTILS_MAIL_SMTPREPLY_H
#define VELK_UTILS_MAIL_SMTPREPLY_H

#include <string>

namespace velk {

enum class ESmtpReplyState
{
    incomplete,  // no last line yet: more bytes are needed
    complete,    // a well-formed reply up to its last line
    malformed    // a finished line that is no reply line, or mixed codes
};

struct CSmtpReply
{
    ESmtpReplyState state = ESmtpReplyState::incomplete;
    int code = 0;  // 200..599 when complete, else 0
};

// Examines text from its start. Bytes after the last line of a complete
// reply are ignored. Any text is accepted, never read out of bounds.
CSmtpReply ParseSmtpReply(const std::string& text);

}  // namespace velk

#endif
