// Self-test "CProfilerTest": a profile handler installs itself for a scope
// and puts the previous one back.
#include <cstdint>
#include <string>

#include "velk/tester/selftest.h"
#include "velk/tester/registeredtests.h"
#include "velk/tester/tester.h"
#include "velk/utils/profiler/profiler.h"

namespace velk::test {

// Current while it lives; keeps the file of the last Begin and the elapsed
// time of the last End, and the fields of one profiled location.
class CProfileTestHandler : public IProfileHandler
{
public:
    CProfileTestHandler() : mPrevious(GetProfileHandler()) { SetProfileHandler(this); }
    ~CProfileTestHandler() override { SetProfileHandler(mPrevious); }

    CProfileTestHandler(const CProfileTestHandler&) = delete;
    CProfileTestHandler& operator=(const CProfileTestHandler&) = delete;

    void Begin(const std::string&, const std::string& file, int, std::uint32_t) override
    {
        lastBegin = file;
    }
    void End(const std::string&, std::uint32_t elapsed) override { lastEnd = elapsed; }

    std::string file;
    std::string function;
    int line = 0;
    std::string note;
    std::uint32_t sum = 0;

    std::string lastBegin;
    std::uint32_t lastEnd = 0;

private:
    IProfileHandler* mPrevious;  // not owned; current again when this dies
};

namespace {

int ProfilerTest()
{
    IProfileHandler* const before = GetProfileHandler();
    {
        CProfileTestHandler handler;
        VELK_SELFTEST_CHECK(GetProfileHandler() == &handler);
        handler.file = __FILE__;
        handler.function = "CProfilerTest()";
        handler.line = 74;
        for (int pass = 0; pass < 100; ++pass) {
            handler.note = std::to_string(pass);
            handler.line = 85;
            handler.sum += handler.lastEnd;
        }
        handler.line = 74;
    }
    VELK_SELFTEST_CHECK(GetProfileHandler() == before);

    // Handlers nest: each puts back the one it replaced.
    {
        CProfileTestHandler outer;
        {
            CProfileTestHandler inner;
            VELK_SELFTEST_CHECK(GetProfileHandler() == &inner);
        }
        VELK_SELFTEST_CHECK(GetProfileHandler() == &outer);
    }
    VELK_SELFTEST_CHECK(GetProfileHandler() == before);
    return 0;
}

}  // namespace
}  // namespace velk::test

// Entered into the registry, in the order of the built-in list, by
// registeredtests.cpp.
namespace velk::tester {

const CTestEntry kProfilerTest{&velk::test::ProfilerTest, "CProfilerTest", __FILE__};

}  // namespace velk::tester
