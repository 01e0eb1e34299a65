// The hand-over of the byte stream maker and the stream used without one.
#include "velk/utils/mail/bytestream.h"

#include "velk/designpatterns/handover.h"

namespace velk {

namespace {

CHandOver<std::unique_ptr<IByteStream>> gByteStreams;

// No network: every operation fails.
class CNoByteStream : public IByteStream
{
public:
    bool Open() override { return false; }
    bool IsOpen() const override { return false; }
    bool Connect(const std::string&, int, int) override { return false; }
    long Send(const std::string&, int) override { return -1; }
    long Receive(char*, std::size_t, int) override { return -1; }
    void Close() override {}
};

}  // namespace

ByteStreamMaker SetByteStreamMaker(ByteStreamMaker maker)
{
    return gByteStreams.Set(maker);
}

std::unique_ptr<IByteStream> CreateByteStream()
{
    return gByteStreams.Make(
        [] { return std::unique_ptr<IByteStream>(std::make_unique<CNoByteStream>()); });
}

}  // namespace velk
