// Self-test "SignalSlotTest": signals with zero, one and two arguments
// between member and free functions, connections dropped from either side,
// and a slot that connects to a signal of an object it makes.
#include <memory>

#include "velk/tester/selftest.h"
#include "velk/tester/registeredtests.h"
#include "velk/tester/tester.h"
#include "velk/utils/signalslot/signal.h"
#include "velk/utils/signalslot/slot.h"
#include "velk/utils/signalslot/slotlist.h"

namespace velk::test {

// A value that announces each change.
class Foo
{
public:
    void SetValue(int newValue)
    {
        if (newValue == value)
            return;
        value = newValue;
        changed.Emit(newValue);
    }

    CSlotList slots;
    CSignal changed;  // (new value)
    int value = 0;
};

// Two pairs of values set by slots.
class SignalTestObject
{
public:
    void SetValues(int a, int b)
    {
        first = a;
        second = b;
    }
    void SetMoreValues(int a, int b)
    {
        third = a;
        fourth = b;
    }

    CSlotList slots;
    int first = 0;
    int second = 0;
    int third = 0;
    int fourth = 0;
};

// Where StaticSlot stores its arguments.
struct CStaticSlotValues
{
    int a = 0;
    int b = 0;
};

CStaticSlotValues& StaticSlotValues()
{
    static CStaticSlotValues values;
    return values;
}

void StaticSlot(int a, int b)
{
    StaticSlotValues().a = a;
    StaticSlotValues().b = b;
}

// A position that announces each change.
template <class T>
class CCoordinates
{
public:
    virtual ~CCoordinates() = default;

    virtual void SetPosition(T newX, T newY)
    {
        if (newX == x && newY == y)
            return;
        x = newX;
        y = newY;
        moved.Emit(x, y);
    }

    CSlotList slots;
    CSignal moved;  // (x, y)
    T x = 0;
    T y = 0;
};

// Makes a Foo of its own when its slot runs and listens to it.
class SignalInheritanceTest
{
public:
    void CreateAndConnect()
    {
        sub = std::make_unique<Foo>();
        sub->changed.Connect(new CSlot(this, &SignalInheritanceTest::OnSubValue));
    }
    void OnSubValue(int value) { heard = value; }

    CSlotList slots;
    std::unique_ptr<Foo> sub;  // destroyed before slots
    int heard = 0;
};

namespace {

int TestPingPong()
{
    Foo left;
    Foo right;
    left.changed.Connect(new CSlot(&right, &Foo::SetValue));
    right.changed.Connect(new CSlot(&left, &Foo::SetValue));
    for (int value : {0, 1, 11, 79}) {
        left.SetValue(value);
        VELK_SELFTEST_CHECK(right.value == value);
        right.SetValue(value + 1);
        VELK_SELFTEST_CHECK(left.value == value + 1);
    }
    return 0;
}

int TestTwoArguments()
{
    CCoordinates<int> one;
    CCoordinates<int> two;
    SignalTestObject first;
    SignalTestObject second;
    one.moved.Connect(new CSlot(&first, &SignalTestObject::SetValues));
    one.moved.Connect(new CSlot(&second, &SignalTestObject::SetMoreValues));
    two.moved.Connect(new CSlot(&second, &SignalTestObject::SetValues));
    two.moved.Connect(new CSlot(&StaticSlot));
    one.SetPosition(5, 7);
    VELK_SELFTEST_CHECK(first.first == 5 && first.second == 7);
    VELK_SELFTEST_CHECK(second.third == 5 && second.fourth == 7);
    one.SetPosition(1, 2);
    two.SetPosition(2, 3);
    VELK_SELFTEST_CHECK(second.first == 2 && second.second == 3);
    two.SetPosition(3, 4);
    VELK_SELFTEST_CHECK(StaticSlotValues().a == 3 && StaticSlotValues().b == 4);
    return 0;
}

int TestDisconnection()
{
    {
        CCoordinates<int> coordinates;
        auto* target = new SignalTestObject;
        coordinates.moved.Connect(new CSlot(target, &SignalTestObject::SetValues));
        delete target;
        VELK_SELFTEST_CHECK(coordinates.moved.GetConnectionCount() == 0);
        coordinates.SetPosition(1, 2);
    }
    SignalTestObject target;
    {
        CCoordinates<int>* coordinates = new CCoordinates<int>;
        coordinates->moved.Connect(new CSlot(&target, &SignalTestObject::SetValues));
        coordinates->SetPosition(5, 7);
        coordinates->SetPosition(4, 6);
        delete coordinates;
    }
    VELK_SELFTEST_CHECK(target.first == 4 && target.second == 6);
    VELK_SELFTEST_CHECK(target.slots.GetCount() == 0);
    return 0;
}

int TestDirectEvents()
{
    SignalInheritanceTest inheritance;
    CGenericEvent0<SignalInheritanceTest, void> member(
        &inheritance, &SignalInheritanceTest::CreateAndConnect);
    member.Call();
    CSGenericEvent2<void, int, int> free(&StaticSlot);
    free.Call();  // takes two arguments: nothing happens
    free.Call(CAnyContainer(8), CAnyContainer(9));
    VELK_SELFTEST_CHECK(StaticSlotValues().a == 8 && StaticSlotValues().b == 9);

    SignalInheritanceTest connecting;
    CSignal trigger;
    trigger.Connect(new CSlot(&connecting, &SignalInheritanceTest::CreateAndConnect));
    trigger.Emit();
    VELK_SELFTEST_CHECK(connecting.sub != nullptr);
    connecting.sub->SetValue(3);
    VELK_SELFTEST_CHECK(connecting.heard == 3);
    return 0;
}

int SignalSlotTest()
{
    if (TestPingPong() != 0 || TestTwoArguments() != 0 || TestDisconnection() != 0 ||
        TestDirectEvents() != 0)
        return 1;
    return 0;
}

}  // namespace
}  // namespace velk::test

// Entered into the registry, in the order of the built-in list, by
// registeredtests.cpp.
namespace velk::tester {

const CTestEntry kSignalSlotTest{&velk::test::SignalSlotTest, "SignalSlotTest", __FILE__};

}  // namespace velk::tester
