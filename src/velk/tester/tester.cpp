// The self-test registry: registration and access by index.
#include "velk/tester/tester.h"

#include <ostream>

#include "velk/utils/log/log.h"

namespace velk::tester {

// Keeps the test records in the order they were added and answers for them by index. A
// registration object passes its record on to the singleton's list, not its own, and the entry
// constructor goes through the same path. The readers share one range check, so a negative or too
// large index never reaches the vector.
CTester::CTester(TestFunction function, const std::string& name, const std::string& file)
{
    GetSingletonPtr()->AddTest(function, name, file);
    *CLog::GetSingletonPtr() << "Registered test: " << name << std::endl;
}

CTester::CTester(const CTestEntry& entry) : CTester(entry.function, entry.name, entry.file)
{
}

void CTester::AddTest(TestFunction function, const std::string& name, const std::string& file)
{
    mTests.push_back(CTestRecord{function, name, file});
}

int CTester::GetNumberOfTests() const
{
    return static_cast<int>(mTests.size());
}

bool CTester::IsIndex(int index) const
{
    return index >= 0 && index < GetNumberOfTests();
}

std::string CTester::GetTestName(int index) const
{
    return IsIndex(index) ? mTests[static_cast<std::size_t>(index)].name : std::string();
}

std::string CTester::GetTestFile(int index) const
{
    return IsIndex(index) ? mTests[static_cast<std::size_t>(index)].file : std::string();
}

int CTester::RunTest(int index) const
{
    if (!IsIndex(index))
        return 1;
    const TestFunction function = mTests[static_cast<std::size_t>(index)].function;
    // A record with a null function counts as failed, since 0 would read as passed.
    return function == nullptr ? 1 : function();
}

}  // namespace velk::tester
