// The SMTP dialogue of the bug-report mailer: greeting, HELO, MAIL FROM,
// RCPT TO, DATA, the message, QUIT; every reply is read whole and its code
// checked before the next command goes out.
#include "velk/utils/mail/mail.h"

#include <cstdarg>
#include <cstdio>
#include <iostream>
#include <vector>

#include "velk/utils/mail/bytestream.h"
#include "velk/utils/mail/smtpreply.h"

namespace velk {

namespace {

// Formats in two passes: the first measures, the second fills a buffer of exactly that size plus
// the closing NUL. The first pass uses a copy because vsnprintf consumes its va_list. A formatting
// failure and an empty result both give "".
std::string FormatV(const char* format, va_list arguments)
{
    va_list measure;
    va_copy(measure, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0)
        return "";
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

// A header field or command argument on one line: CR and LF become blanks,
// so no text can start a header or a command of its own.
std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

// An address fit for the envelope: no control byte, blank or angle bracket.
bool IsCleanAddress(const std::string& address)
{
    // Read as unsigned char so that bytes above 0x7f do not turn negative and fail the 0x21 test.
    // An empty address passes, as the loop never runs.
    for (unsigned char c : address)
        if (c < 0x21 || c == 0x7f || c == '<' || c == '>')
            return false;
    return true;
}

// The text up to its first line end, for error messages.
std::string FirstLine(const std::string& text)
{
    // Without a line end find_first_of gives npos, and substr then returns the whole text.
    return text.substr(0, text.find_first_of("\r\n"));
}

}  // namespace

CMail::CMail(const CMailSettings& settings)
    : mSettings(settings), mSocket(CreateByteStream())
{
    Init();
}

CMail::~CMail()
{
    Close();
}

bool CMail::Init()
{
    // A refusal is only recorded when the constructor calls this; the object still exists, and a
    // later Send fails at Connect because the stream is not open.
    if (!mSocket->Open())
        return Error("Error on creating socket AF_INET");
    return true;
}

void CMail::Close()
{
    mSocket->Close();
}

CMail& CMail::operator<<(std::ostream& (*manipulator)(std::ostream&))
{
    std::ostringstream text;
    manipulator(text);
    mBody += text.str();
    return *this;
}

bool CMail::Send()
{
    if (mRecipients.GetList().empty())
        return false;
    // Only the first recipient is mailed; the others in the list are not used here.
    const CAddress& first = mRecipients.GetList().front();
    return Send(first.first, first.second);
}

bool CMail::Send(const std::string& address, const std::string& name)
{
    // Both addresses are checked before connecting because they go unchanged into commands and
    // headers. The recipient also needs an '@', since the host may be taken from the text after
    // it.
    if (address.find('@') == std::string::npos || !IsCleanAddress(address))
        return Error("The email address %s is not a valid email address",
                     OneLine(address).c_str());
    if (!IsCleanAddress(mFrom.first))
        return Error("The email address %s is not a valid email address",
                     OneLine(mFrom.first).c_str());

    const std::string host =
        mSettings.server.empty() ? address.substr(address.find('@') + 1) : mSettings.server;
    Show(host);
    if (!mSocket->Connect(host, mSettings.port, mSettings.timeoutMs))
        return Error("Error couldn't connect to host %s ", OneLine(host).c_str());

    // An SMTP server speaks first, so the greeting must be read before HELO; otherwise it would be
    // taken for the answer to HELO and every later reply would be one step behind.
    if (!ReadReply())
        return false;
    if (mLastReplyCode != 220) {
        Error("Error: the mail server greeted with %s", FirstLine(mLastReply).c_str());
        SendLine(false, "QUIT\r\n");
        return false;
    }
    // The || chain stops at the first command that fails, and Command or SendLine has recorded the
    // error by then. RCPT TO also accepts 251, the code for a recipient the server will forward
    // to.
    if (!Command("HELO " + OneLine(mSettings.heloHost) + "\r\n", 250) ||
        !Command("MAIL FROM:<" + mFrom.first + ">\r\n", 250) ||
        !Command("RCPT TO:<" + address + ">\r\n", 250, 251) ||
        !Command("DATA\r\n", 354))
        return false;

    mComposed = "MIME-Version: 1.0\r\n";
    mComposed += "From: " + OneLine(mFrom.second) + " <" + mFrom.first + ">\r\n";
    mComposed += "To: " + OneLine(name) + " <" + address + ">\r\n";
    mComposed += "Subject: " + OneLine(mSubject) + "\r\n";
    // The second line end makes the blank line that separates the headers from the body.
    mComposed += "Content-type: text/plain; charset=US-ASCII\r\n\r\n";
    mComposed += mBody;
    mComposed += "\r\n\r\n";
    // The message goes out without waiting, as the server replies only after the closing dot. That
    // dot is sent apart from the message because ToWireForm would double it, and the line end
    // added before it puts it on a line of its own.
    if (!SendLine(false, ToWireForm(mComposed + "\r\n")) || !Command(".\r\n", 250))
        return false;

    // The reply to QUIT is not read, so mLastReply still holds the server's acceptance of the
    // message for Show. The mail is already accepted, so a failure to send QUIT does not change
    // the result.
    SendLine(false, "QUIT\r\n");
    Show(mLastReply);
    return true;
}

bool CMail::Command(const std::string& line, int expected, int alsoAccepted)
{
    // False here means the stream failed or no valid reply came; the error is already recorded and
    // no QUIT is tried. A valid but unexpected code does get a QUIT below.
    if (!SendLine(true, line))
        return false;
    if (mLastReplyCode == expected || (alsoAccepted != 0 && mLastReplyCode == alsoAccepted))
        return true;
    Error("Error: the mail server answered %s to %s", FirstLine(mLastReply).c_str(),
          FirstLine(line).c_str());
    SendLine(false, "QUIT\r\n");
    return false;
}

bool CMail::SendLine(bool waitReply, const std::string& line)
{
    mLastStatus = static_cast<int>(mSocket->Send(line, mSettings.timeoutMs));
    if (mLastStatus < 0)
        return Error("Error on sending line: %s", FirstLine(line).c_str());
    if (!waitReply)
        return true;
    return ReadReply();
}

// The format must bring its own "\r\n", since no line end is added on the way to the stream.
bool CMail::SendLineF(bool waitReply, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::string line = FormatV(format, arguments);
    va_end(arguments);
    return SendLine(waitReply, line);
}

bool CMail::ReadReply()
{
    // Cleared first, so after a failed read the code is 0 and not that of the previous command.
    mLastReply.clear();
    mLastReplyCode = 0;
    std::string received;
    char buffer[kReceiveBufferSize];
    for (;;) {
        // One Receive may bring just part of a reply, so the pieces collect in received and the
        // whole is parsed again each time. The timeout applies to each wait, not to the reply as a
        // whole.
        const long count = mSocket->Receive(buffer, sizeof(buffer) - 1, mSettings.timeoutMs);
        mLastStatus = static_cast<int>(count);
        if (count < 0)
            return Error("Error on receiving a reply: the mail server did not answer");
        if (count == 0)
            return Error("Error: the mail server closed the connection");
        received.append(buffer, static_cast<std::size_t>(count));
        // Only the copy kept for display and error texts is cut; the parser sees everything
        // received.
        mLastReply = received.substr(0, kReceiveBufferSize - 1);
        const CSmtpReply reply = ParseSmtpReply(received);
        if (reply.state == ESmtpReplyState::complete) {
            mLastReplyCode = reply.code;
            Show(mLastReply);
            return true;
        }
        // The size limit ends the loop when a server keeps sending without completing its reply.
        // It is tested after completeness, so a complete reply is accepted even when it is longer.
        if (reply.state == ESmtpReplyState::malformed || received.size() > kMaxReplyBytes)
            return Error("Error: the mail server sent no valid reply: %s",
                         FirstLine(mLastReply).c_str());
    }
}

// The constant false lets callers record an error and fail in one statement, as in "return
// Error(...)".
bool CMail::AddError(const std::string& text)
{
    mErrorText += text + "\n";
    mHasError = true;
    return false;
}

bool CMail::Error(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::string text = FormatV(format, arguments);
    va_end(arguments);
    return AddError(text);
}

// Turns "\r\n", a lone "\r" and a lone "\n" into "\r\n" and doubles a dot that starts a line. For
// example "a\n.b\r\rc" becomes "a\r\n..b\r\n\r\nc".
std::string CMail::ToWireForm(const std::string& message)
{
    std::string wire;
    wire.reserve(message.size() + message.size() / 16);
    bool lineStart = true;
    for (std::string::size_type i = 0; i < message.size(); ++i) {
        const char c = message[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < message.size() && message[i + 1] == '\n')
                ++i;
            wire += "\r\n";
            lineStart = true;
            continue;
        }
        // SMTP ends the message at a line holding a single dot, and the receiver strips one
        // leading dot from other lines. Without the doubling, a body line "." would cut the mail
        // short.
        if (lineStart && c == '.')
            wire += '.';
        wire += c;
        lineStart = false;
    }
    return wire;
}

void CMail::Show(const std::string& text)
{
    std::string shown = text;
    for (char& c : shown) {
        // Compared as unsigned so that bytes above 0x7f, negative in a signed char, are printed as
        // they are. Control bytes other than CR, LF and tab become '?', so an escape sequence in a
        // reply does not act on the terminal.
        const unsigned char byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\r' && c != '\n' && c != '\t') || byte == 0x7f)
            c = '?';
    }
    std::cout << shown << std::endl;
}

}  // namespace velk
