/*
 * Checks when singletons are built and destroyed, and how a factory fills itself before the tests
 * start. The probe types count or note their constructions and destructions in static members,
 * which outlive the instances and so can be read after a Delete. Those statics and the singletons
 * are shared by the whole process, so most tests delete their instance before they end.
 */
#include "velk/designpatterns/singleton.h"
#include "velk/designpatterns/singletonfactory.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

struct Counted : velk::CStaticSingleton<Counted>
{
    // Sets value on construction, so a fresh instance reads 1 even after the earlier one was
    // raised to 2.
    Counted() { ++constructed; value = 1; }
    int value = 0;
    static inline int constructed = 0;
};

// Its destructor asks for the singleton, as teardown code reached from a
// dying singleton does.
struct SeenWhileDying : velk::CStaticSingleton<SeenWhileDying>
{
    ~SeenWhileDying() override { seen = GetSingletonPtr(); }
    static inline SeenWhileDying* seen = nullptr;
};

struct ExitDeleted : velk::CSingleton<ExitDeleted>
{
    // Rising here and falling in the destructor, the count tells a real deletion from a pointer
    // that was merely cleared.
    ExitDeleted() { ++alive; }
    ~ExitDeleted() override { --alive; }
    static inline int alive = 0;
};

// Its constructor reaches GetSingletonPtr, which makes a second instance.
struct Reentrant : velk::CSingleton<Reentrant>
{
    Reentrant()
    {
        ++alive;
        // Just the first construction in the process asks for the singleton; without this guard
        // each new instance would build another without end.
        if (depth++ == 0)
            inner = GetSingletonPtr();
    }
    ~Reentrant() override { --alive; }
    // Serves for comparing addresses: the object it points to is gone once the outer access has
    // returned, so it must not be dereferenced.
    Reentrant* inner = nullptr;
    static inline int depth = 0;
    static inline int alive = 0;
};

TEST(StaticSingleton, SameInstanceUntilDeletedThenFresh)
{
    Counted::Delete();  // never created: nothing happens
    Counted* first = Counted::GetSingletonPtr();
    EXPECT_EQ(first, Counted::GetSingletonPtr());
    first->value++;
    EXPECT_EQ(Counted::GetSingletonPtr()->value, 2);

    Counted::Delete();
    Counted* second = Counted::GetSingletonPtr();
    EXPECT_EQ(second->value, 1);
    second->value++;
    EXPECT_EQ(second->value, 2);
    // Two constructions, one for each access after a Delete; the Delete at the start built
    // nothing.
    EXPECT_EQ(Counted::constructed, 2);
    Counted::Delete();
}

TEST(StaticSingleton, PointerDesignatesTheInstanceWhileItIsDeleted)
{
    SeenWhileDying* instance = SeenWhileDying::GetSingletonPtr();
    SeenWhileDying::Delete();
    // Had the access inside the destructor built a new instance, the address would differ. The
    // object is dead by now, so the pointers are compared and not followed.
    EXPECT_EQ(SeenWhileDying::seen, instance);
}

TEST(Singleton, DeleteFreesAndNextAccessCreates)
{
    ExitDeleted* first = ExitDeleted::GetSingletonPtr();
    EXPECT_EQ(first, ExitDeleted::GetSingletonPtr());
    EXPECT_EQ(ExitDeleted::alive, 1);
    ExitDeleted::Delete();
    EXPECT_EQ(ExitDeleted::alive, 0);
    // With no instance left, a second Delete has no effect, and the next access brings the count
    // back to 1.
    ExitDeleted::Delete();
    ExitDeleted::GetSingletonPtr();
    EXPECT_EQ(ExitDeleted::alive, 1);
    ExitDeleted::Delete();
}

TEST(Singleton, ConstructorReachingItselfKeepsOuterInstance)
{
    Reentrant* outer = Reentrant::GetSingletonPtr();
    EXPECT_EQ(Reentrant::GetSingletonPtr(), outer);
    EXPECT_NE(outer->inner, outer);
    // The count went to 1 with the outer instance, to 2 with the inner one, and back to 1.
    EXPECT_EQ(Reentrant::alive, 1);  // the inner one was deleted
    Reentrant::Delete();
    EXPECT_EQ(Reentrant::alive, 0);
}

struct Shape
{
    // The tests delete shapes through a pointer to this base, which needs the virtual destructor.
    virtual ~Shape() = default;
    virtual std::string Name() const = 0;
};
struct Circle : Shape
{
    std::string Name() const override { return "circle"; }
};
struct Square : Shape
{
    std::string Name() const override { return "square"; }
};

using ShapeFactory = velk::CSingletonFactory<int, Shape>;

// Objects in one source file are initialised in the order they are defined, so Circle takes key 1
// and the Square after it is turned away. Swapping the lines would change which shape key 1 makes.
ShapeFactory::CRegistration<Circle> gCircleRegistration(1);
ShapeFactory::CRegistration<Square> gSquareOverCircle(1);
ShapeFactory::CRegistration<Square> gSquareRegistration(2);

TEST(SingletonFactory, CreatesByKeyAndKeepsFirstMaker)
{
    ShapeFactory* factory = ShapeFactory::GetSingletonPtr();
    std::unique_ptr<Shape> one(factory->Create(1));
    std::unique_ptr<Shape> two(factory->Create(2));
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->Name(), "circle");
    EXPECT_EQ(two->Name(), "square");
    EXPECT_EQ(factory->Create(3), nullptr);
    // A taken key is reported by false, and an unknown key above by a null pointer.
    EXPECT_FALSE(factory->RegisterMaker<Square>(1));
}

}  // namespace
