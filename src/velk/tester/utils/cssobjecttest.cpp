// Self-tests "CSSObjectTest" and "CSSObjectSerializeTest": connections to
// named objects made by slot name, described by name, and saved to and
// loaded from "temp/signal_test.xml".
#include <string>
#include <utility>

#include "velk/tester/selftest.h"
#include "velk/tester/registeredtests.h"
#include "velk/tester/tester.h"
#include "velk/utils/signalslot/cssobject.h"
#include "velk/utils/signalslot/signal.h"
#include "velk/utils/signalslot/signalxml.h"

namespace velk::test {

// A named object with one registered slot that notes being called.
class CCSSObjectTester : public CCSSObject<CCSSObjectTester>
{
public:
    explicit CCSSObjectTester(std::string objectName) : name(std::move(objectName)) {}

    std::string GetName() const override { return name; }
    void TestSlot() { called = true; }

    std::string name;
    bool called = false;
};

namespace {

int CSSObjectTest()
{
    CCSSObjectTester first("test1");
    CCSSObjectTester second("test2");
    CSlot* connections[2] = {};
    const char* const names[2] = {"test1", "test2"};
    for (int i = 0; i < 2; ++i) {
        ICCSSObject* found = css::FindObjectByName(names[i]);
        VELK_SELFTEST_CHECK(found != nullptr);
        connections[i] = found->CreateSlot("TestSlot");
        VELK_SELFTEST_CHECK(connections[i] != nullptr);
        connections[i]->GetEvent()->Call();
    }
    VELK_SELFTEST_CHECK(first.called && second.called);
    const auto firstDescription = css::GetSlotDescription(connections[0]);
    const auto secondDescription = css::GetSlotDescription(connections[1]);
    delete connections[0];
    delete connections[1];
    VELK_SELFTEST_CHECK(firstDescription == std::make_pair(std::string("test1"),
                                                            std::string("TestSlot")));
    VELK_SELFTEST_CHECK(secondDescription == std::make_pair(std::string("test2"),
                                                             std::string("TestSlot")));
    VELK_SELFTEST_CHECK(first.slots.GetCount() == 0 && second.slots.GetCount() == 0);
    return 0;
}

int CSSObjectSerializeTest()
{
    bool written = false;
    {
        CSignal signal;
        auto* target = new CCSSObjectTester("test1");
        signal.Connect(new CSlot(target, &CCSSObjectTester::TestSlot));
        written = css::SaveSignalToXml(signal, "temp/signal_test.xml", "rootelement");
        delete target;  // before the signal: the connection leaves it
        VELK_SELFTEST_CHECK(signal.GetConnectionCount() == 0);
    }
    CSignal signal;
    CCSSObjectTester target("test1");
    css::LoadSignalFromXml(signal, "temp/signal_test.xml", "rootelement");
    signal.Emit();
    if (written)
        VELK_SELFTEST_CHECK(target.called);
    return 0;
}

const bool gTesterSlotRegistered =
    css::RegisterNamedSlot("CCSSObjectTester", "TestSlot", &CCSSObjectTester::TestSlot);

}  // namespace
}  // namespace velk::test

// Entered into the registry, in the order of the built-in list, by
// registeredtests.cpp.
namespace velk::tester {

const CTestEntry kCSSObjectTest{&velk::test::CSSObjectTest, "CSSObjectTest", __FILE__};
const CTestEntry kCSSObjectSerializeTest{&velk::test::CSSObjectSerializeTest,
                                 "CSSObjectSerializeTest", __FILE__};

}  // namespace velk::tester
