/*
 * Checks a container that holds one value of arbitrary type, and references that expose a variable
 * under a name, both of which can pass values as text. A pointer cast succeeds for the stored type
 * alone, while a value cast to another type goes through the text form and falls back to a default
 * value. Copying a container hands ownership to the copy and leaves the source a view that can
 * still read the value. The variable references parse text into the variable they point at, and
 * keep its old value when the text does not parse or the reference is read-only.
 */
#include "velk/utils/containers/anycontainer/anycontainer.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using velk::CAnyContainer;
using velk::CAnyContainerCast;
using velk::CAnyContainerCastPtr;

// Has no stream operators, so it can be stored but not turned into text.
struct NoStreams
{
    int payload = 7;
};

TEST(AnyContainer, EmptyContainerReadsAsNothing)
{
    CAnyContainer empty;
    EXPECT_TRUE(empty.IsEmpty());
    // There is nothing to own, so an empty container counts as non-owning, just like a view;
    // IsEmpty tells the two apart.
    EXPECT_TRUE(empty.IsNonOwning());
    EXPECT_EQ(empty.GetString(), "");
    EXPECT_EQ(empty.GetTypeName(), "");
    EXPECT_EQ(CAnyContainerCastPtr<int>(empty), nullptr);
    EXPECT_EQ(CAnyContainerCastPtr<std::string>(empty), nullptr);
    EXPECT_EQ(CAnyContainerCast<int>(empty), 0);
    EXPECT_EQ(CAnyContainerCast<std::string>(empty), "");
    EXPECT_FALSE(CAnyContainerCast<bool>(empty));
}

TEST(AnyContainer, CastsThroughTextForm)
{
    CAnyContainer one(1);
    EXPECT_EQ(one.GetTypeName(), "int");
    ASSERT_NE(CAnyContainerCastPtr<int>(one), nullptr);
    EXPECT_EQ(*CAnyContainerCastPtr<int>(one), 1);
    // The stored type is int, so there is no float to point at; the value cast below gets its
    // float by reading the text "1".
    EXPECT_EQ(CAnyContainerCastPtr<float>(one), nullptr);
    EXPECT_FLOAT_EQ(CAnyContainerCast<float>(one), 1.0f);
    EXPECT_TRUE(CAnyContainerCast<bool>(one));
    EXPECT_EQ(CAnyContainerCast<std::string>(one), "1");

    struct Case
    {
        std::string text;
        int asInt;
        double asDouble;
        bool asBool;
    };
    // Reading stops at the first character that does not fit, so "12ab" gives 12 and "-3.75" as an
    // int gives -3. Text with no number at the start gives 0.
    const Case cases[] = {
        {"word", 0, 0.0, false},
        {"2", 2, 2.0, false},  // a bool reads only "0" and "1"
        {"1", 1, 1.0, true},
        {"-3.75", -3, -3.75, false},
        {"12ab", 12, 12.0, false},
        {"", 0, 0.0, false},
    };
    for (const Case& c : cases) {
        CAnyContainer text(c.text);
        EXPECT_EQ(CAnyContainerCast<int>(text), c.asInt) << c.text;
        EXPECT_DOUBLE_EQ(CAnyContainerCast<double>(text), c.asDouble) << c.text;
        EXPECT_EQ(CAnyContainerCast<bool>(text), c.asBool) << c.text;
    }

    CAnyContainer spaced("two words");
    // Text is returned whole; reading it with a plain stream extraction would stop at the blank.
    EXPECT_EQ(CAnyContainerCast<std::string>(spaced), "two words");
    EXPECT_EQ(spaced.GetTypeName(), "std::string");

    CAnyContainer flag(true);
    EXPECT_EQ(flag.GetString(), "1");
    EXPECT_EQ(flag.GetTypeName(), "bool");
}

TEST(AnyContainer, TypeWithoutStreamsReadsAsEmptyText)
{
    CAnyContainer odd{NoStreams{}};
    EXPECT_EQ(odd.GetString(), "");
    ASSERT_NE(CAnyContainerCastPtr<NoStreams>(odd), nullptr);
    // The pointer cast needs no text form, so the value stays reachable even though each
    // conversion comes out empty.
    EXPECT_EQ(CAnyContainerCastPtr<NoStreams>(odd)->payload, 7);
    EXPECT_EQ(CAnyContainerCast<int>(odd), 0);
}

TEST(AnyContainer, CopyMovesOwnershipAndSourceStaysReadable)
{
    auto source = std::make_unique<CAnyContainer>(std::string("value"));
    EXPECT_FALSE(source->IsNonOwning());
    auto copy = std::make_unique<CAnyContainer>(*source);
    EXPECT_TRUE(source->IsNonOwning());
    EXPECT_FALSE(copy->IsNonOwning());
    EXPECT_FALSE(copy->IsEmpty());

    // The source outlives the copy that took the value over: it must still
    // read the value (checked for use-after-free under AddressSanitizer).
    copy.reset();
    EXPECT_EQ(source->GetString(), "value");
    EXPECT_EQ(CAnyContainerCast<std::string>(*source), "value");

    // And the other way round.
    CAnyContainer second(*source);
    source.reset();
    EXPECT_EQ(second.GetString(), "value");
    EXPECT_TRUE(second.IsNonOwning());  // a copy of a view is a view
}

TEST(AnyContainer, ValuesSurviveGrowingVectors)
{
    std::vector<CAnyContainer> values;
    // Growing the vector moves its elements to new storage and destroys the old ones, so the
    // values must survive many handovers.
    for (int i = 0; i < 100; ++i)
        values.emplace_back(i);
    std::vector<CAnyContainer> sortedCopy(values.rbegin(), values.rend());
    // The originals go before anything is read, so the copies cannot lean on them.
    values.clear();
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(CAnyContainerCast<int>(sortedCopy[i]), 99 - i);
}

TEST(AnyContainer, AssignmentMakesOwner)
{
    CAnyContainer any;
    ASSERT_TRUE(any.IsNonOwning());
    any = 5u;
    EXPECT_FALSE(any.IsNonOwning());
    EXPECT_FALSE(any.IsEmpty());
    EXPECT_EQ(any.GetTypeName(), "unsigned int");
    EXPECT_EQ(CAnyContainerCast<unsigned int>(any), 5u);
    any = "text";
    EXPECT_EQ(CAnyContainerCast<std::string>(any), "text");

    CAnyContainer other;
    // Other takes the text over, so giving any a new value afterwards must not reach it.
    other = any;
    any = 3;
    EXPECT_EQ(other.GetString(), "text");
    EXPECT_EQ(any.GetString(), "3");
}

TEST(VarRef, SetAndGetAsText)
{
    bool flag = false;
    velk::CVarRef<bool> flagRef(&flag, "flag");
    flagRef.SetValue("1");
    EXPECT_TRUE(flag);
    // The flag is true already, so a failed parse that stored false would show.
    flagRef.SetValue("true");  // words do not parse as a bool
    EXPECT_TRUE(flag);
    flagRef.SetValue("0");
    EXPECT_FALSE(flag);
    EXPECT_EQ(flagRef.GetValue(), "0");
    EXPECT_EQ(flagRef.GetTypeName(), "bool");
    EXPECT_EQ(flagRef.GetName(), "flag");

    int number = 4;
    velk::CVarRef<int> numberRef(&number, "number");
    numberRef.SetValue("123abc");
    EXPECT_EQ(number, 123);
    // With no leading digits the old number stays, unlike the value cast above, which gives 0 for
    // such text.
    numberRef.SetValue("abc");
    EXPECT_EQ(number, 123);
    EXPECT_EQ(numberRef.GetValue(), "123");
    EXPECT_FALSE(numberRef.IsReadOnly());

    // This refers to the same variable as numberRef, so read-only belongs to the reference and not
    // to the variable.
    velk::CVarRef<int> readOnlyRef(&number, "number", true);
    readOnlyRef.SetValue("9");
    EXPECT_EQ(number, 123);

    const int fixed = 8;
    velk::CVarRefConst<int> constRef(&fixed, "fixed");
    constRef.SetValue("9");
    EXPECT_EQ(constRef.GetValue(), "8");
    EXPECT_TRUE(constRef.IsReadOnly());

    // No variable is passed in, so the reference holds the value itself, starting empty.
    velk::CVarRefEmpty<std::string> text("text", false);
    EXPECT_EQ(text.GetValue(), "");
    text.SetValue("a whole line");
    EXPECT_EQ(text.GetValue(), "a whole line");
    velk::CVarRefEmpty<std::string> locked("locked", true);
    locked.SetValue("x");
    EXPECT_EQ(locked.GetValue(), "");
    EXPECT_TRUE(locked.IsReadOnly());

    NoStreams odd;
    // A type without stream operators can be listed by name, but it reads as empty text and takes
    // no value.
    velk::CVarRefDummy<NoStreams> dummy(&odd, "odd");
    EXPECT_EQ(dummy.GetValue(), "");
    EXPECT_TRUE(dummy.IsReadOnly());
}

}  // namespace
