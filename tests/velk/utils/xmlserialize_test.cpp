/*
 * Runs objects and single values through the XML serializer in both directions and checks the
 * resulting nodes, file text, return values and log lines. One Serialize method serves saving and
 * loading alike; the context it is given carries the mode, the node being worked on and the source
 * position that warnings quote. The tests reach it through files, through a node tree in memory,
 * or through a context set up by hand. In that last case root and current must both point to a
 * live node before the first call. Loading changes an object in place, so many checks start from
 * known values to show what was overwritten and what was kept.
 */
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "velk/utils/xml/xmlhandler.h"
#include "velk/utils/xml/xmlparser.h"
#include "velk/utils/xml/xmlserialize.h"

namespace {

using velk::CXmlContext;
using velk::CXmlNode;

// Takes part in saving and loading through the same Serialize. The order of the calls there is the
// order of the children written: integer, then vector, then list.
struct CTestObject
{
    int integer = 0;
    std::vector<int> vector;
    std::list<std::string> list;

    void Serialize(CXmlContext* context)
    {
        // The position set here is what a warning raised by the following field would quote, so it
        // has to be set before that field is serialized.
        context->SetSource("testobject.cpp", 19);
        velk::XmlSerializeField(context, "integer", integer);
        context->SetSource("testobject.cpp", 21);
        velk::XmlSerializeField(context, "vector", vector);
        context->SetSource("testobject.cpp", 22);
        velk::XmlSerializeField(context, "list", list);
    }
};

// The handler collects the tree while the parser reads the stream. Both are gone when this
// returns, so the tree has to outlive them, and the caller owns it from then on.
std::unique_ptr<CXmlNode> ParseDocument(const std::string& document)
{
    velk::CXmlHandler handler;
    velk::CXmlParser parser(&handler);
    std::istringstream in(document);
    parser.ParseStream(in);
    return std::unique_ptr<CXmlNode>(handler.GetRoot());
}

// The caller has to take over the raw pointer: the fixture hands it to AddChild, the conversion
// test puts it into a unique_ptr.
CXmlNode* Element(const std::string& name, const std::string& content = "")
{
    auto* node = new CXmlNode(name);
    node->SetContent(content);
    return node;
}

// A reading context on a root whose children bear the given names.
struct CReadingFixture
{
    explicit CReadingFixture(const std::vector<std::string>& names)
    {
        // The content is derived from the name, "a" holding "a!", so a test can tell that a lookup
        // returned the right child.
        for (const std::string& name : names)
            root->AddChild(Element(name, name + "!"));
        context.root = context.current = root.get();
        context.SetSource("here.cpp", 7);
    }
    // Declared before context, which keeps plain pointers to this node, so the node is destroyed
    // after the context.
    std::unique_ptr<CXmlNode> root{new CXmlNode("root")};
    CXmlContext context;
};

TEST(XmlSerialize, SavesAndLoadsAnObjectThroughAFile)
{
    velk::testing::TempDir dir;
    const std::string file = dir.File("test_xml.xml");
    CTestObject saved;
    saved.integer = 5;
    ASSERT_TRUE(velk::XmlSave(saved, file, "Sprite"));
    // Each level is indented by two spaces and content stands on a line of its own, so the load
    // below must get 5 out of text with line breaks around it. The empty vector and list leave no
    // element at all.
    EXPECT_EQ(velk::testing::ReadFile(file),
              "<Sprite>\n  <integer>\n    5\n  </integer>\n</Sprite>\n");

    // The second name differs from the one in the file, yet the load succeeds in silence: the name
    // of the root is not compared.
    for (const char* rootName : {"Sprite", "gprite"}) {
        // A new capture for each pass, so the count covers one load. The absent vector and list
        // elements must not cause a warning either.
        velk::testing::LogCapture log;
        CTestObject loaded;
        EXPECT_TRUE(velk::XmlLoad(loaded, file, rootName));
        EXPECT_EQ(loaded.integer, 5) << rootName;
        EXPECT_TRUE(loaded.vector.empty());
        EXPECT_TRUE(loaded.list.empty());
        EXPECT_EQ(log.Lines().size(), 0u) << log.Joined();
    }
}

TEST(XmlSerialize, MissingAndUnwritableFilesLeaveEverythingAsItWas)
{
    velk::testing::TempDir dir;
    velk::testing::LogCapture log;
    CTestObject object;
    object.integer = 3;
    EXPECT_FALSE(velk::XmlLoad(object, dir.File("missing.xml"), "Sprite"));
    EXPECT_EQ(object.integer, 3);
    // The folder does not exist and saving does not create it, so the call reports false.
    EXPECT_FALSE(velk::XmlSave(object, dir.File("no/folder/x.xml"), "Sprite"));
    EXPECT_TRUE(log.Lines().empty()) << log.Joined();

    // The casts give the null arguments a pointer type. Both calls must return without touching
    // the object, which still holds 3.
    velk::XmlLoadFromNode(static_cast<CXmlNode*>(nullptr), object);
    velk::XmlSerialize(static_cast<CXmlContext*>(nullptr), object);
    EXPECT_EQ(object.integer, 3);
}

TEST(XmlSerialize, VectorsAndListsAreRunsOfSameNamedChildren)
{
    CTestObject object;
    object.vector = {1, 2, 3};
    object.list = {"a", "b c", "<&>\""};
    std::unique_ptr<CXmlNode> node(velk::XmlSaveToNode(object, "Sprite"));
    std::vector<std::string> written;
    for (int i = 0; i < node->GetChildCount(); ++i)
        written.push_back(node->GetChild(i)->GetName() + "=" + node->GetChild(i)->GetContent());
    // A container gets no element around its items: three ints become three "vector" children of
    // the root itself. The integer is written even though it still has its default of 0.
    EXPECT_EQ(written, (std::vector<std::string>{"integer=0", "vector=1", "vector=2", "vector=3",
                                                 "list=a", "list=b c", "list=<&>\""}));

    CTestObject loaded;
    // Loading appends and does not clear first, so the 9 stays in front of the three loaded
    // values.
    loaded.vector = {9};
    velk::XmlLoadFromNode(node.get(), loaded);
    EXPECT_EQ(loaded.vector, (std::vector<int>{9, 1, 2, 3}));
    EXPECT_EQ(loaded.list, object.list);

    // The text survives a file, escaped on the way out.
    velk::testing::TempDir dir;
    ASSERT_TRUE(velk::XmlSave(object, dir.File("runs.xml"), "Sprite"));
    CTestObject fromFile;
    velk::XmlLoad(fromFile, dir.File("runs.xml"), "Sprite");
    EXPECT_EQ(fromFile.list, object.list);
}

TEST(XmlSerialize, SingleValuesInTheirTextForms)
{
    // The converted node belongs to the caller, here the unique_ptr. The content is returned as a
    // copy because the node dies with the lambda.
    auto content = [](auto value) {
        std::unique_ptr<CXmlNode> node(velk::XmlConvertTo(value, "v"));
        EXPECT_EQ(node->GetName(), "v");
        return node->GetContent();
    };
    EXPECT_EQ(content(-12), "-12");
    // This is above the largest 32-bit signed int, 2147483647, so it would come out negative if it
    // passed through one.
    EXPECT_EQ(content(4000000000u), "4000000000");
    EXPECT_EQ(content(1.5f), "1.5");
    // Floats are written with six significant digits, so a value with more does not come back
    // exactly.
    EXPECT_EQ(content(3.14159265f), "3.14159");
    EXPECT_EQ(content(true), "1");
    EXPECT_EQ(content(std::string(" a & b ")), " a & b ");
    // Content is decoded as the reader decodes it.
    EXPECT_EQ(content(std::string("a &amp; b")), "a & b");
    EXPECT_EQ(content(std::string("&lt;&quot;x&quot;&gt;")), "<\"x\">");

    struct Case
    {
        const char* content;
        int asInt;
        float asFloat;
        bool asBool;
    };
    // The variables start at -1, -1.0f and true, so those values in a row mean that the text left
    // the variable alone. "7 trailing" still gives 7, as the number in front is enough, while
    // "word" and the empty text change nothing. For the bool only "0" shows a change.
    const Case cases[] = {
        {"42", 42, 42.0f, true},  // a bool keeps its value on anything but 0 and 1
        {"0", 0, 0.0f, false},
        {"7 trailing", 7, 7.0f, true},
        {"word", -1, -1.0f, true},
        {"", -1, -1.0f, true},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CXmlNode> node(Element("v", c.content));
        int asInt = -1;
        float asFloat = -1.0f;
        bool asBool = true;
        velk::XmlConvertFrom(node.get(), asInt);
        velk::XmlConvertFrom(node.get(), asFloat);
        velk::XmlConvertFrom(node.get(), asBool);
        EXPECT_EQ(asInt, c.asInt) << c.content;
        EXPECT_FLOAT_EQ(asFloat, c.asFloat) << c.content;
        EXPECT_EQ(asBool, c.asBool) << c.content;
    }
    std::string unchanged = "kept";
    velk::XmlConvertFrom(nullptr, unchanged);
    EXPECT_EQ(unchanged, "kept");

    CReadingFixture fixture({"vector", "vector"});
    fixture.root->GetChild(0)->SetContent("x");
    fixture.root->GetChild(1)->SetContent("4");
    std::vector<int> values;
    velk::XmlReadVector(&fixture.context, values, "vector");
    // Text that is no number still takes its place in the vector, as 0, so there is one element
    // for each child: "x" and "4" give 0 and 4.
    EXPECT_EQ(values, (std::vector<int>{0, 4}));
}

TEST(XmlSerialize, ChildLookupWarnsWhenReadOutOfOrder)
{
    // The file and line in both messages are those the fixture passes to SetSource, and the node
    // named is the parent, not the child asked for.
    const std::string kNoneLeft =
        "Xml warning, ain't no childs left in the current node: root in file: here.cpp at line 7";
    const std::string kOrder =
        "Xml warning a child node wasn't in the place it should be, order fucked up in node: "
        "root in file: here.cpp at line 7";
    struct Case
    {
        const char* name;
        std::vector<std::string> children;
        std::vector<std::string> asked;
        std::vector<std::string> lines;
    };
    // Asking for the only child twice gives two lines: nothing is left after the first hit, and
    // the child is then found out of its place. An absent name gets no order warning, and a miss
    // does not disturb the lookup of "a" after it.
    const Case cases[] = {
        {"in order", {"a", "b", "c"}, {"a", "b", "c"}, {}},
        {"reverse order", {"a", "b", "c"}, {"c", "b", "a"}, {kOrder, kOrder, kOrder}},
        {"the last child twice", {"a"}, {"a", "a"}, {kNoneLeft, kOrder}},
        {"a missing child", {"a"}, {"x", "a"}, {}},
        {"past the end and missing", {"a"}, {"a", "x"}, {kNoneLeft}},
    };
    for (const Case& c : cases) {
        CReadingFixture fixture(c.children);
        velk::testing::LogCapture log;
        for (const std::string& name : c.asked) {
            CXmlNode* found = fixture.context.GetChild(name);
            // "x" stands for a name that no case has among its children, so it must give null;
            // other names must give the child with the matching content.
            if (name == "x")
                EXPECT_EQ(found, nullptr) << c.name;
            else
                EXPECT_TRUE(found != nullptr && found->GetContent() == name + "!") << c.name;
        }
        EXPECT_EQ(log.Lines(), c.lines) << c.name;
    }

    CReadingFixture quiet({"a", "b"});
    // The switch silences the messages only; children asked for in the wrong order are still
    // found.
    quiet.context.warnings = false;
    velk::testing::LogCapture log;
    EXPECT_NE(quiet.context.GetChild("b"), nullptr);
    EXPECT_NE(quiet.context.GetChild("a"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(XmlSerialize, NestedNodesAndTheWrongEndWarning)
{
    std::unique_ptr<CXmlNode> root(new CXmlNode("root"));
    CXmlContext context;
    context.mode = CXmlContext::kWriting;
    context.root = context.current = root.get();
    context.SetSource("writer.cpp", 3);
    velk::testing::LogCapture log;
    context.StartNode("a");
    context.StartNode("b");
    context.EndNode("b");
    // The name is wrong, but the open node "a" is closed all the same, which brings current back
    // to the root. The name serves only for the warning.
    context.EndNode("c");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "Xml warning, trying to end a different node: c should end: a "
                               "in file: writer.cpp at line 3"}));
    EXPECT_EQ(context.current, root.get());
    ASSERT_EQ(root->GetChildCount(), 1);
    EXPECT_EQ(root->GetChild(0)->GetChild(0)->GetName(), "b");
}

TEST(XmlSerialize, RectanglesAndPointsAreAttributes)
{
    std::unique_ptr<CXmlNode> node(new CXmlNode("frame"));
    // Only x and w are present, so y and h of the rectangle keep 2 and 4. The point takes x,
    // ignores w and keeps its y of 6.
    node->SetAttribute("x", velk::CAnyContainer(std::string("10")));
    node->SetAttribute("w", velk::CAnyContainer(std::string("30")));
    velk::CRect<int> rect(1, 2, 3, 4);
    velk::XmlLoadFromNode(node.get(), rect);
    EXPECT_EQ(rect, velk::CRect<int>(10, 2, 30, 4));
    velk::CPoint<int> point(5, 6);
    velk::XmlLoadFromNode(node.get(), point);
    EXPECT_EQ(point, velk::CPoint<int>(10, 6));

    std::unique_ptr<CXmlNode> written(velk::XmlSaveToNode(rect, "frame"));
    EXPECT_EQ(written->GetAttributeCount(), 4);
    EXPECT_EQ(written->GetAttribute("w").GetString(), "30");
    velk::CRect<int> back;
    velk::XmlLoadFromNode(written.get(), back);
    EXPECT_EQ(back, rect);

    CXmlContext context;
    context.mode = CXmlContext::kWriting;
    context.root = context.current = written.get();
    velk::XmlWritePoint(&context, velk::CPoint<int>(99, 98));
    EXPECT_EQ(written->GetAttribute("x").GetString(), "10");  // present: kept
    // A null context must be tolerated; reaching the end of the test is the check.
    velk::XmlReadRect(nullptr, back);
}

// A present attribute reads as CAnyContainerValue<int> reads its text: text
// that is no int gives 0, and the member does not keep its old value.
TEST(XmlSerialize, RectAndPointAttributesReadAsInts)
{
    // Leading blanks are skipped and text after the digits is ignored, so " 7" and "7px" both give
    // 7. A number too large for an int gives 0 and is not cut to the largest int.
    const struct
    {
        const char* text;
        int value;
    } cases[] = {
        {"10", 10}, {"-3", -3}, {" 7", 7}, {"7px", 7}, {"tall", 0}, {"", 0}, {"99999999999", 0},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CXmlNode> parsed =
            ParseDocument(std::string("<r x=\"") + c.text + "\" y=\"" + c.text + "\" w=\"" +
                          c.text + "\" h=\"" + c.text + "\"/>");
        ASSERT_NE(parsed, nullptr);
        // None of the starting values of the rectangle or the point occurs among the expected
        // ones, so a member that kept its old value would fail the check.
        velk::CRect<int> rect(1, 2, 3, 4);
        velk::XmlLoadFromNode(parsed.get(), rect);
        EXPECT_EQ(rect, velk::CRect<int>(c.value, c.value, c.value, c.value)) << c.text;
        velk::CPoint<int> point(5, 6);
        velk::XmlLoadFromNode(parsed.get(), point);
        EXPECT_EQ(point, velk::CPoint<int>(c.value, c.value)) << c.text;
    }
}

}  // namespace
