// The bug-report mailer against a scripted mail server on loopback (through
// the platform's sockets, which the test program hands over) and through a
// byte stream handed over by the test.
#include "velk/utils/mail/mail.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "velk/utils/mail/bytestream.h"
#include "velk/utils/mail/smtpreply.h"
#include "fake_smtp_peer.h"
#include "support/scoped_hand_over.h"

namespace velk {
namespace {

using testing::FakeSmtpPeer;

// One reply per step, in the order of the dialogue: greeting, HELO, MAIL FROM, RCPT TO, DATA, end
// of message. QUIT has none, so the peer just reads on until the client closes. Tests cut this
// list by index or replace its last entry, so the order must stay.
const std::vector<std::string> kHappyReplies = {
    "220 fake ready\r\n", "250-fake greets\r\n250 HELP\r\n", "250 sender ok\r\n",
    "250 recipient ok\r\n", "354 go ahead\r\n", "250 queued\r\n"};

CMailSettings LoopbackSettings(int port)
{
    CMailSettings settings;
    settings.server = "127.0.0.1";
    settings.port = port;
    settings.heloHost = "velk.test";
    settings.timeoutMs = FakeSmtpPeer::kSafetyMs;
    return settings;
}

// Runs one delivery of the body to to@example.org against the peer; the
// mail object is gone (its connection closed) when this returns.
struct Delivery
{
    bool sent = false;
    std::string errors;
    std::string composed;
    std::string lastReply;
};

// Results are copied out while the mail object lives, since its block must end before the join.
// Closing the connection is what ends the peer's read loop; joining earlier would sit out the
// peer's time limit. After the join the peer's thread is finished, so tests may read Received.
Delivery Deliver(FakeSmtpPeer& peer, const std::string& body,
                 const std::string& subject = "report")
{
    Delivery delivery;
    {
        CMail mail(LoopbackSettings(peer.Port()));
        mail.SetFrom({"from@example.org", "Velk"});
        mail.AddRecipients(CMail::CRecipients("to@example.org", "Bugs"));
        mail.SetSubject(CMail::CSubject(subject));
        mail << body;
        delivery.sent = mail.Send();
        delivery.errors = mail.GetErrorText();
        delivery.composed = mail.GetComposedMessage();
        delivery.lastReply = mail.GetLastReply();
    }
    peer.Join();
    return delivery;
}

TEST(Mail, CarriesOutTheWholeDialogue)
{
    FakeSmtpPeer peer(kHappyReplies);
    const Delivery delivery = Deliver(peer, "a\nb");

    EXPECT_TRUE(delivery.sent) << delivery.errors;
    EXPECT_EQ(delivery.errors, "");
    // The composed text keeps the body's newlines as they were written, while the header lines
    // already end in \r\n. Only the wire form converts the body, and the closing dot line is added
    // behind it.
    const std::string message =
        "MIME-Version: 1.0\r\n"
        "From: Velk <from@example.org>\r\n"
        "To: Bugs <to@example.org>\r\n"
        "Subject: report\r\n"
        "Content-type: text/plain; charset=US-ASCII\r\n\r\n"
        "a\nb\r\n\r\n";
    EXPECT_EQ(delivery.composed, message);
    EXPECT_EQ(peer.Received(),
              "HELO velk.test\r\n"
              "MAIL FROM:<from@example.org>\r\n"
              "RCPT TO:<to@example.org>\r\n"
              "DATA\r\n" +
                  CMail::ToWireForm(message) + "\r\n.\r\nQUIT\r\n");
    // The answer to the message itself: the script holds nothing for QUIT, so this reply stays the
    // last one.
    EXPECT_EQ(delivery.lastReply, "250 queued\r\n");
}

TEST(Mail, GoesToTheRecipientsDomainWithoutAServerSetting)
{
    FakeSmtpPeer peer(kHappyReplies);
    bool sent;
    {
        CMailSettings settings = LoopbackSettings(peer.Port());
        settings.server = "";
        CMail mail(settings);
        mail.SetFrom({"from@example.org", ""});
        sent = mail.Send("bugs@127.0.0.1", "");
    }
    peer.Join();
    EXPECT_TRUE(sent);
    EXPECT_NE(peer.Received().find("RCPT TO:<bugs@127.0.0.1>\r\n"), std::string::npos);
}

TEST(Mail, WireFormEndsLinesInCrLfAndDoublesLeadingDots)
{
    // A lone \n, a lone \r and the pair \r\n each become one \r\n, and a dot gets a second one
    // only at the start of a line. In "x\r\n.end\r.\r\n" the lone \r starts a new line, so the dot
    // after it is doubled too, while the dot inside "a.b" stays single.
    const struct { const char* message; const char* wire; } cases[] = {
        {"a\nb", "a\r\nb"},
        {".\n", "..\r\n"},
        {"x\n.\ny", "x\r\n..\r\ny"},
        {"x\r\n.end\r.\r\n", "x\r\n..end\r\n..\r\n"},
        {"a.b\n..c", "a.b\r\n...c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMail::ToWireForm(c.message), c.wire) << c.message;
}

TEST(Mail, BodyDotLinesCannotEndTheMessageEarly)
{
    FakeSmtpPeer peer(kHappyReplies);
    const Delivery delivery = Deliver(peer, "first\n.\nQUIT\n");
    EXPECT_TRUE(delivery.sent) << delivery.errors;
    // The message unit the peer read ends at the real terminator only.
    EXPECT_NE(peer.Received().find("first\r\n..\r\nQUIT\r\n"), std::string::npos);
    // First and last occurrence are the same, so the terminator appears exactly once. An undoubled
    // dot line would end the message early and turn the body's QUIT into a command.
    EXPECT_EQ(peer.Received().find("\r\n.\r\n"), peer.Received().rfind("\r\n.\r\n"));
}

TEST(Mail, StopsAtABadReplyAndSaysGoodbye)
{
    // Index of the reply that is wrong, the command it answers.
    const struct { std::size_t step; const char* reply; const char* command; } cases[] = {
        {0, "554 go away\r\n", nullptr},
        {1, "500 what\r\n", "HELO velk.test"},
        {2, "550 no sender\r\n", "MAIL FROM:<from@example.org>"},
        {3, "550 no such user\r\n", "RCPT TO:<to@example.org>"},
        {4, "250 not ready for data\r\n", "DATA"},
        {5, "554 rejected\r\n", "."},
    };
    for (const auto& c : cases) {
        // The script is the first c.step good replies followed by the bad one: at step 3 the
        // greeting, HELO and MAIL FROM succeed and 550 answers RCPT TO. At step 4 the reply is a
        // positive 250, but DATA needs 354, so it counts as a failure as well.
        std::vector<std::string> replies(kHappyReplies.begin(),
                                         kHappyReplies.begin() + c.step);
        replies.push_back(c.reply);
        FakeSmtpPeer peer(replies);
        const Delivery delivery = Deliver(peer, "body\n");

        EXPECT_FALSE(delivery.sent) << c.reply;
        // A null command marks the greeting, which answers nothing; its error has its own wording.
        const std::string reported = c.command != nullptr
            ? std::string("answered ") + c.reply + " to " + c.command
            : std::string("greeted with ") + c.reply;
        EXPECT_NE(delivery.errors.find(reported.substr(0, reported.find('\r'))),
                  std::string::npos)
            << delivery.errors;
        const std::string& received = peer.Received();
        // Keeps the size() - 6 below from wrapping around on shorter input.
        ASSERT_GE(received.size(), 6u);
        // Received holds raw bytes, so QUIT shows up even at step 4, where the peer is waiting for
        // the end of a message and does not split off commands.
        EXPECT_EQ(received.substr(received.size() - 6), "QUIT\r\n") << received;
    }
}

TEST(Mail, FailsCleanlyWhenThePeerMisbehaves)
{
    // The place of CLOSE sets the moment of the break: instead of the greeting, after HELO, or
    // after the complete message. The last two replies arrive but cannot be read: one has no code,
    // the other changes from 220 to 221 within a single multi-line reply.
    const struct { std::vector<std::string> replies; const char* error; } cases[] = {
        {{"CLOSE"}, "closed the connection"},
        {{"220 hi\r\n", "CLOSE"}, "closed the connection"},
        {{"220 hi\r\n", "250 ok\r\n", "250 ok\r\n", "250 ok\r\n", "354 go\r\n", "CLOSE"},
         "closed the connection"},
        {{"hello there\r\n"}, "no valid reply"},
        {{"220-first\r\n221 second\r\n"}, "no valid reply"},
    };
    for (const auto& c : cases) {
        FakeSmtpPeer peer(c.replies);
        const Delivery delivery = Deliver(peer, "body\n");
        EXPECT_FALSE(delivery.sent) << c.error;
        EXPECT_NE(delivery.errors.find(c.error), std::string::npos) << delivery.errors;
    }
}

TEST(Mail, RefusedConnectionIsReported)
{
    // A port that was just free: bound without listening, then released.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in address is still 0, so the system picks a free one, and getsockname writes the
    // chosen number back. It stays in address after the socket is closed, when nothing listens
    // there any more.
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    socklen_t length = sizeof(address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);

    CMail mail(LoopbackSettings(ntohs(address.sin_port)));
    EXPECT_FALSE(mail.Send("to@example.org", ""));
    EXPECT_EQ(mail.GetErrorText(), "Error couldn't connect to host 127.0.0.1 \n");
    EXPECT_TRUE(mail.HasError());
}

TEST(Mail, RefusesAddressesThatAreNone)
{
    // No @ sign, a line break that would start another command, a blank, angle brackets, and
    // nothing at all.
    const char* addresses[] = {"nobody", "a@b\r\nRCPT TO:<x@y>", "a b@c", "<a@b>", ""};
    for (const char* address : addresses) {
        CMailSettings settings;
        // A name that cannot resolve. The error must not mention connecting, which shows that the
        // address is judged before any connection is tried.
        settings.server = "host.invalid";
        CMail mail(settings);
        EXPECT_FALSE(mail.Send(address, ""));
        EXPECT_EQ(mail.GetErrorText().find("The email address "), 0u) << mail.GetErrorText();
        EXPECT_NE(mail.GetErrorText().find("is not a valid email address\n"),
                  std::string::npos);
        EXPECT_EQ(mail.GetErrorText().find("connect"), std::string::npos);
        // The line break of the second address must not get into the error text.
        EXPECT_EQ(mail.GetErrorText().find('\r'), std::string::npos);
    }
}

TEST(Mail, HeaderFieldsStayOnTheirLine)
{
    FakeSmtpPeer peer(kHappyReplies);
    const Delivery delivery = Deliver(peer, "body\n", "hi\r\nBcc: victim@example.org");
    EXPECT_TRUE(delivery.sent);
    // The \r and the \n each become a blank, hence two spaces after "hi"; what follows stays part
    // of the subject and does not become a header of its own.
    EXPECT_NE(delivery.composed.find("Subject: hi  Bcc: victim@example.org\r\n"),
              std::string::npos);
    EXPECT_EQ(delivery.composed.find("\nBcc:"), std::string::npos);
}

TEST(Mail, LongReplyIsCutInTheLastReply)
{
    std::vector<std::string> replies = kHappyReplies;
    // 4 + 1500 + 2 = 1506 bytes. The delivery still succeeds, and only the stored copy is cut to
    // 1023.
    replies.back() = "250 " + std::string(1500, 'x') + "\r\n";
    FakeSmtpPeer peer(replies);
    const Delivery delivery = Deliver(peer, "body\n");
    EXPECT_TRUE(delivery.sent) << delivery.errors;
    EXPECT_EQ(delivery.lastReply.size(), 1023u);
}

// Having no recipient makes Send return false without noting an error, so a caller cannot rely on
// HasError alone to learn that nothing went out.
TEST(Mail, WithoutRecipientsNothingIsSent)
{
    CMail mail;
    mail << "a" << std::endl << "b";
    EXPECT_EQ(mail.GetBody(), "a\nb");
    EXPECT_FALSE(mail.Send());
    EXPECT_FALSE(mail.HasError());
}

TEST(Mail, WithoutAStreamItComposesButCannotDeliver)
{
    // With a null maker the mailer has no stream to open. Composing works all the same, and Send
    // reports both the failed creation and the failed connection, in that order.
    testing::ScopedHandOver<ByteStreamMaker> streams(&SetByteStreamMaker, nullptr);
    CMailSettings settings;
    settings.server = "127.0.0.1";
    CMail mail(settings);
    mail.SetFrom({"from@example.org", ""});
    mail << "body" << std::endl;
    EXPECT_EQ(mail.GetBody(), "body\n");
    EXPECT_FALSE(mail.Send("to@example.org", ""));
    EXPECT_EQ(mail.GetErrorText(),
              "Error on creating socket AF_INET\nError couldn't connect to host 127.0.0.1 \n");
}

// A server in memory: each Receive hands out the next scripted reply; what
// the mailer sends and where it connects are kept. The maker is a plain
// function, so the script is reached through a pointer the test sets.
struct StreamScript
{
    std::vector<std::string> replies;
    std::size_t next = 0;
    std::string sent;
    std::string host;
    int port = 0;
};
// The stream uses this without a null check, so it must be set before a mail object connects and
// stay set until that object is gone.
StreamScript* gStreamScript = nullptr;

class ScriptedStream : public IByteStream
{
public:
    bool Open() override { return mOpen = true; }
    bool IsOpen() const override { return mOpen; }
    bool Connect(const std::string& host, int port, int) override
    {
        gStreamScript->host = host;
        gStreamScript->port = port;
        // Connecting succeeds only on a stream that was opened before.
        return mOpen;
    }
    long Send(const std::string& bytes, int) override
    {
        gStreamScript->sent += bytes;
        // Claims the full length each time, so partial sends do not occur with this stream.
        return static_cast<long>(bytes.size());
    }
    long Receive(char* buffer, std::size_t size, int) override
    {
        // Once the script is used up, 0 bytes come back, which is how a socket reports a closed
        // connection.
        if (gStreamScript->next >= gStreamScript->replies.size())
            return 0;
        const std::string& reply = gStreamScript->replies[gStreamScript->next++];
        // One call uses up one reply. Whatever exceeds the buffer is not handed out later, so
        // scripted replies have to fit into it.
        const std::size_t count = std::min(size, reply.size());
        reply.copy(buffer, count);
        return static_cast<long>(count);
    }
    void Close() override { mOpen = false; }

private:
    bool mOpen = false;
};

std::unique_ptr<IByteStream> MakeScriptedStream()
{
    return std::make_unique<ScriptedStream>();
}

TEST(Mail, TalksThroughTheHandedOverStream)
{
    StreamScript script;
    script.replies = kHappyReplies;
    gStreamScript = &script;
    testing::ScopedHandOver<ByteStreamMaker> streams(&SetByteStreamMaker, &MakeScriptedStream);
    CMailSettings settings;
    settings.server = "mail.example.org";
    settings.port = 2525;
    settings.heloHost = "velk.test";
    // Declared outside the block so that the mail object ends before gStreamScript is cleared;
    // script is a local and stays readable for the checks.
    bool sent;
    {
        CMail mail(settings);
        mail.SetFrom({"from@example.org", ""});
        mail << "hi";
        sent = mail.Send("to@example.org", "");
    }
    gStreamScript = nullptr;
    EXPECT_TRUE(sent);
    EXPECT_EQ(script.host, "mail.example.org");
    EXPECT_EQ(script.port, 2525);
    EXPECT_EQ(script.sent.find("HELO velk.test\r\nMAIL FROM:<from@example.org>\r\n"), 0u)
        << script.sent;
    // Three line ends follow "hi": two close the composed message and the third belongs to the
    // terminator.
    EXPECT_NE(script.sent.find("\r\nhi\r\n\r\n\r\n.\r\nQUIT\r\n"), std::string::npos)
        << script.sent;
}

TEST(SmtpReply, ReadsCodesAndTellsWhenMoreIsNeeded)
{
    // A space or the line end after the code finishes a reply, a dash announces more lines, and
    // text without a line end is incomplete. What follows the final line is ignored, as "rest"
    // shows. The code stays 0 unless the reply is complete. Malformed are a code that changes
    // between lines, one with two digits, one starting with 6, a wrong character behind it, and an
    // empty line.
    const struct { const char* text; ESmtpReplyState state; int code; } cases[] = {
        {"", ESmtpReplyState::incomplete, 0},
        {"250 ok", ESmtpReplyState::incomplete, 0},
        {"250 ok\r\n", ESmtpReplyState::complete, 250},
        {"250\n", ESmtpReplyState::complete, 250},
        {"250-a\r\n250-b\r\n", ESmtpReplyState::incomplete, 0},
        {"250-a\r\n250 b\r\nrest", ESmtpReplyState::complete, 250},
        {"250-a\r\n251 b\r\n", ESmtpReplyState::malformed, 0},
        {"25 ok\r\n", ESmtpReplyState::malformed, 0},
        {"650 ok\r\n", ESmtpReplyState::malformed, 0},
        {"250xok\r\n", ESmtpReplyState::malformed, 0},
        {"\r\n", ESmtpReplyState::malformed, 0},
    };
    for (const auto& c : cases) {
        const CSmtpReply reply = ParseSmtpReply(c.text);
        EXPECT_EQ(reply.state, c.state) << c.text;
        EXPECT_EQ(reply.code, c.code) << c.text;
    }
}

}  // namespace
}  // namespace velk
