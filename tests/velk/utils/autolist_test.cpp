/*
 * Checks a base class that keeps a list of the live objects of a derived type: construction
 * appends the object and destruction takes it out. The list is shared by the whole type, so the
 * exact counts here depend on earlier tests having destroyed their objects.
 */
#include "velk/utils/containers/autolist.h"

#include <list>
#include <memory>

#include <gtest/gtest.h>

namespace {

struct Listed : velk::CAutoList<Listed>
{
};

// The auto-list base is not the first base, so its address differs from
// the object's.
struct Other
{
    virtual ~Other() = default;
    int payload = 0;
};
struct SecondBase : Other, velk::CAutoList<SecondBase>
{
};

TEST(AutoList, ListsLiveInstancesInConstructionOrder)
{
    auto first = std::make_unique<Listed>();
    auto second = std::make_unique<Listed>();
    auto third = std::make_unique<Listed>();
    EXPECT_EQ(Listed::GetList(), (std::list<Listed*>{first.get(), second.get(), third.get()}));

    // Destruction unlists the middle object without disturbing the order of the others.
    second.reset();
    EXPECT_EQ(Listed::GetList(), (std::list<Listed*>{first.get(), third.get()}));
    EXPECT_FALSE(Listed::IsListed(second.get()));

    Listed copy(*first);  // a copy is an instance of its own
    EXPECT_EQ(Listed::GetList().size(), 3u);
    EXPECT_EQ(Listed::GetList().back(), &copy);
}

TEST(AutoList, EmptiedListIsDeletedAndMadeAfresh)
{
    {
        Listed a, b, c;
        EXPECT_EQ(Listed::GetList().size(), 3u);
    }
    EXPECT_TRUE(Listed::GetList().empty());
    Listed fresh;
    EXPECT_EQ(Listed::GetList(), std::list<Listed*>{&fresh});
}

TEST(AutoList, ListsTheWholeObject)
{
    SecondBase object;
    ASSERT_EQ(SecondBase::GetList().size(), 1u);
    // The listed pointer must be the address of the SecondBase object, not that of the base inside
    // it.
    EXPECT_EQ(SecondBase::GetList().front(), &object);
    EXPECT_TRUE(SecondBase::IsListed(&object));
}

}  // namespace
