// Feeds arbitrary bytes to the mail server reply reader: it must never read
// out of bounds, and a complete reply always carries a code of 200..599.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "velk/utils/mail/smtpreply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const velk::CSmtpReply reply = velk::ParseSmtpReply(text);
    if (reply.state == velk::ESmtpReplyState::complete && (reply.code < 200 || reply.code > 599))
        std::abort();
    if (reply.state != velk::ESmtpReplyState::complete && reply.code != 0)
        std::abort();
    return 0;
}
