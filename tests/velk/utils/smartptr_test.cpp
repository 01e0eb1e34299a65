/*
 * Checks smart pointers whose reference counts are kept outside the objects, in one manager per
 * pointed-to type, looked up by raw pointer. That is why pointers made separately from the same
 * address share one count. Counted records its live instances and deletions, and the fixture
 * compares them with the values at the start of each test.
 */
#include "velk/utils/smartptr/smartptr.h"

#include <list>
#include <vector>

#include <gtest/gtest.h>

#include "velk/utils/containers/array2d.h"

namespace {

using velk::CSmartPtr;

// Counts its live instances and every deletion.
struct Counted
{
    Counted() { ++alive; }
    virtual ~Counted()
    {
        --alive;
        ++deleted;
    }
    static inline int alive = 0;
    static inline int deleted = 0;
};

// A derived class deleted through the base's virtual destructor.
struct CountedChild : Counted
{
    // The flag is written in the destructor, so it must outlive the object.
    explicit CountedChild(bool* flag) : destroyed(flag) {}
    ~CountedChild() override { *destroyed = true; }
    bool* destroyed;
};

// A list node that owns the next node.
struct Node : Counted
{
    CSmartPtr<Node> next;
};

using Ptr = CSmartPtr<Counted>;
using Manager = velk::CSmartPtrManager<Counted>;

class SmartPtrTest : public ::testing::Test
{
protected:
    // The counters are static and go on across tests, so each test works with differences from
    // these values.
    void SetUp() override
    {
        startAlive = Counted::alive;
        startDeleted = Counted::deleted;
    }
    // Runs after the locals of the test body are gone. By then no object may be left alive, and
    // both managers must have dropped their entries, including the one for null.
    void TearDown() override
    {
        EXPECT_EQ(Counted::alive, startAlive);
        EXPECT_TRUE(Manager::GetSingletonPtr()->Empty());
        EXPECT_TRUE(velk::CSmartPtrManager<Node>::GetSingletonPtr()->Empty());
    }
    int Deleted() const { return Counted::deleted - startDeleted; }
    static int References(Counted* object)
    {
        return Manager::GetSingletonPtr()->GetReferenceCount(object);
    }

    int startAlive = 0;
    int startDeleted = 0;
};

TEST_F(SmartPtrTest, SmartPointersMadeSeparatelyShareOneRawPointer)
{
    Counted* object = new Counted;
    // On the heap so that it can be destroyed before second, which then has to keep the object
    // alive alone.
    auto* first = new Ptr(object);
    {
        Ptr second(object);
        EXPECT_EQ(References(object), 2);
        delete first;
        EXPECT_EQ(Deleted(), 0);
        EXPECT_EQ(second.Get(), object);
    }
    EXPECT_EQ(Deleted(), 1);
    EXPECT_EQ(References(object), 0);
}

TEST_F(SmartPtrTest, ReassignmentReleasesOnlyTheOldShare)
{
    Counted* firstObject = new Counted;
    {
        Ptr first(firstObject);
        Ptr copy(first);
        Counted* secondObject = new Counted;
        // Gives up the share in the first object, whose count drops from 2 to 1 because copy still
        // holds it.
        first = secondObject;
        EXPECT_EQ(Deleted(), 0);
        EXPECT_EQ(copy.Get(), firstObject);
        EXPECT_EQ(References(firstObject), 1);

        first = copy;  // back to the first object: the second goes
        EXPECT_EQ(Deleted(), 1);
        EXPECT_EQ(References(firstObject), 2);
    }
    EXPECT_EQ(Deleted(), 2);
}

TEST_F(SmartPtrTest, AssigningWhatIsHeldChangesNothing)
{
    Counted* object = new Counted;
    Ptr held(object);
    Ptr& alias = held;
    // With a count of 1, releasing before taking the new share would delete the object that is
    // about to be held.
    held = alias;
    held = object;
    EXPECT_EQ(References(object), 1);
    EXPECT_EQ(Deleted(), 0);
    EXPECT_EQ(held.Get(), object);
}

TEST_F(SmartPtrTest, NullIsSharedWithoutDeleting)
{
    {
        Ptr empty;
        Ptr copy(empty);
        Ptr assigned = nullptr;
        assigned = copy;
        // Null is counted like any other pointer, once for each of the three holders, but nothing
        // is deleted when the count reaches zero.
        EXPECT_EQ(References(nullptr), 3);
        EXPECT_FALSE(copy);
        EXPECT_EQ(copy.operator->(), nullptr);
    }
    EXPECT_EQ(Deleted(), 0);
    EXPECT_EQ(References(nullptr), 0);

    Ptr filled(new Counted);
    filled = nullptr;  // releases the object, holds null
    EXPECT_EQ(Deleted(), 1);
    EXPECT_FALSE(filled);
}

TEST_F(SmartPtrTest, DeletesThroughTheVirtualDestructor)
{
    bool childDestroyed = false;
    {
        // Held as a pointer to Counted, so the child's destructor runs only because the base's is
        // virtual.
        Ptr child(new CountedChild(&childDestroyed));
    }
    EXPECT_TRUE(childDestroyed);

    // An int has no room for a count of its own; the one in the manager is enough.
    CSmartPtr<int> number(new int(5));
    CSmartPtr<int> other(number);
    EXPECT_EQ(*other, 5);
}

TEST_F(SmartPtrTest, CopiesInContainersKeepTheObjectAlive)
{
    {
        std::vector<Ptr> vector;
        std::list<Ptr> list;
        for (int i = 0; i < 20; ++i) {
            vector.push_back(new Counted);  // reallocation copies the holders
            list.push_back(vector.back());
        }
        EXPECT_EQ(Counted::alive - startAlive, 20);
        // Ten objects lose their holder in the vector, but the list still has a share in each, so
        // they die only when it is cleared.
        vector.erase(vector.begin(), vector.begin() + 10);
        EXPECT_EQ(Deleted(), 0);
        list.clear();
        EXPECT_EQ(Deleted(), 10);

        velk::CArray2D<Ptr> grid(10, 10);
        grid.SetEverythingTo(vector.front());
        // One share is in the vector and 121 are in the grid, 21 more than 10 times 10.
        EXPECT_EQ(References(vector.front().Get()), 1 + 121);
        vector.clear();
        // Of the ten objects left, nine go and the first stays alive through the grid: 10 + 9 =
        // 19.
        EXPECT_EQ(Deleted(), 19);
        grid.Resize(2, 2, 3, 3);
        EXPECT_EQ(Deleted(), 19);
        grid(1, 1) = new Counted;
        EXPECT_EQ(Counted::alive - startAlive, 2);
    }
    EXPECT_EQ(Deleted(), 21);
}

TEST_F(SmartPtrTest, AssigningAnObjectOwnedByTheOldOne)
{
    CSmartPtr<Node> head(new Node);
    head->next = new Node;
    head->next->next = new Node;
    Node* third = head->next->next.Get();
    // The source pointer lies inside the node that this assignment deletes, so the new share must
    // be taken before the old one is released. The second node then survives with head as its
    // holder.
    head = head->next;  // the old head owned the only share of its next
    EXPECT_EQ(Deleted(), 1);
    head = head->next;
    EXPECT_EQ(head.Get(), third);
    EXPECT_EQ(Deleted(), 2);
    head = nullptr;
    EXPECT_EQ(Deleted(), 3);
}

}  // namespace
