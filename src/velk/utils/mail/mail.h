// CMail: a small blocking mail client. It collects a sender, recipients, a
// subject and a text body, and delivers the message in one SMTP dialogue
// over a byte stream to the server (IByteStream, handed over by the
// platform). The assertion dialog mails its bug reports with it.
//
//     CMail mail(settings);
//     mail.SetFrom({"me@host", ""});
//     mail.AddRecipients(CMail::CRecipients("you@host", ""));
//     mail.SetSubject(CMail::CSubject("hello"));
//     mail << "text" << std::endl;
//     if (!mail.Send()) puts(mail.GetErrorText().c_str());
//
// Self-contained: it does not use the engine's log. The server host and
// every reply go to standard output (control bytes shown as "?"); errors
// collect in the object. Nothing secret is sent or shown: the dialogue has
// no authentication.
#ifndef VELK_UTILS_MAIL_MAIL_H
#define VELK_UTILS_MAIL_MAIL_H

#include <list>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>

namespace velk {

class IByteStream;

// Where and how the mailer delivers. Values, copied by the mail object.
struct CMailSettings
{
    std::string server;              // host to connect to; "" = the recipient's domain
    int port = 25;
    std::string heloHost = "localhost";  // the name this side gives in "HELO"
    int timeoutMs = 30000;           // longest wait for a connect, send or reply
};

class CMail
{
public:
    typedef std::pair<std::string, std::string> CAddress;  // (address, name)

    // One text, carried by type so that overloads tell texts apart.
    class CStringWarp
    {
    public:
        explicit CStringWarp(std::string text = "") : mText(std::move(text)) {}
        virtual ~CStringWarp() = default;
        const std::string& GetText() const { return mText; }

    private:
        std::string mText;
    };

    class CSubject : public CStringWarp
    {
    public:
        using CStringWarp::CStringWarp;
    };

    // (address, name) pairs in order.
    class CRecipients
    {
    public:
        CRecipients() = default;
        CRecipients(const std::string& address, const std::string& name)
        {
            mList.emplace_back(address, name);
        }
        void Add(const CRecipients& other)
        {
            mList.insert(mList.end(), other.mList.begin(), other.mList.end());
        }
        const std::list<CAddress>& GetList() const { return mList; }

    private:
        std::list<CAddress> mList;
    };

    // The receive buffer size: a kept reply is cut to one byte less.
    static constexpr int kReceiveBufferSize = 1024;
    // A reply longer than this ends the dialogue as a bad peer.
    static constexpr std::string::size_type kMaxReplyBytes = 65536;

    // Empty texts, no recipients; takes a stream from CreateByteStream and
    // opens it (Init).
    explicit CMail(const CMailSettings& settings = CMailSettings());
    // Close.
    ~CMail();

    CMail(const CMail&) = delete;
    CMail& operator=(const CMail&) = delete;

    // Opens the stream; "Error on creating socket AF_INET" when refused.
    bool Init();
    // Closes the stream (also the connection).
    void Close();

    void SetFrom(const CAddress& from) { mFrom = from; }
    void SetSubject(const CSubject& subject) { mSubject = subject.GetText(); }
    void AddRecipients(const CRecipients& recipients) { mRecipients.Add(recipients); }

    // Formats the value with a default string stream and appends it to the
    // body; std::endl appends "\n".
    template <class T>
    CMail& operator<<(const T& value)
    {
        std::ostringstream text;
        text << value;
        mBody += text.str();
        return *this;
    }
    CMail& operator<<(std::ostream& (*manipulator)(std::ostream&));

    // Send(address, name) to the first recipient; false without one.
    bool Send();
    // One SMTP dialogue with the recipient; true when the server accepted
    // the message. Every failure is in the error text and gives false: an
    // address that is not one (no "@", or a control byte, space or angle
    // bracket in it), no connection, a reply that is not the expected one,
    // a peer that closes or falls silent. After a bad reply "QUIT" is sent.
    bool Send(const std::string& address, const std::string& name);

    // Sends the line as it stands (callers add "\r\n"); with waitReply,
    // reads one whole reply into the last reply. False when sending fails
    // or the reply does not come.
    bool SendLine(bool waitReply, const std::string& line);
    bool SendLineF(bool waitReply, const char* format, ...)
        __attribute__((format(printf, 3, 4)));

    // error text += text + "\n", error flag := true; returns false.
    bool AddError(const std::string& text);
    bool Error(const char* format, ...) __attribute__((format(printf, 2, 3)));

    const std::string& GetBody() const { return mBody; }
    // The header block and body as built by the last Send.
    const std::string& GetComposedMessage() const { return mComposed; }
    const std::string& GetLastReply() const { return mLastReply; }
    // The code of the last reply, 0 when it was none.
    int GetLastReplyCode() const { return mLastReplyCode; }
    int GetLastStatus() const { return mLastStatus; }
    bool HasError() const { return mHasError; }
    const std::string& GetErrorText() const { return mErrorText; }

    // The message as it goes after "DATA": every line ends in "\r\n" (a lone
    // "\n" or "\r" becomes one) and a line that starts with "." gets a second
    // one, so no body line can end the message early.
    static std::string ToWireForm(const std::string& message);

private:
    // Reads one whole reply; false when the peer closes, falls silent or
    // talks no SMTP.
    bool ReadReply();
    // Sends the command and checks that the reply code is one of the two
    // accepted (second 0: only the first).
    bool Command(const std::string& line, int expected, int alsoAccepted = 0);
    // The host and replies are shown on standard output.
    static void Show(const std::string& text);

    CMailSettings mSettings;
    std::unique_ptr<IByteStream> mSocket;  // owned, never null
    std::string mLastReply;
    int mLastReplyCode = 0;
    CAddress mFrom;
    CRecipients mRecipients;
    std::string mSubject;
    std::string mBody;
    std::string mComposed;
    int mLastStatus = 0;
    bool mHasError = false;
    std::string mErrorText;
};

}  // namespace velk

#endif
