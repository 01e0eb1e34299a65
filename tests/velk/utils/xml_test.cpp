/*
 * Checks the XML reader, the writer, the entity coding and the node tree against fixed results,
 * against each other and against a plain reference reader. Parse runs a text through CXmlParser
 * into CXmlHandler and takes over the root, Write gives the bytes of a tree, and Describe turns a
 * tree into one line, so trees are compared as strings. Nodes are made with new and belong to the
 * node they are added to, so a test holds just the root in a unique_ptr. Bad input has to show in
 * the result alone, never in the log.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/child_run.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/xml_reference.h"
#include "velk/utils/xml/xmlentities.h"
#include "velk/utils/xml/xmlfile.h"
#include "velk/utils/xml/xmlhandler.h"
#include "velk/utils/xml/xmlnode.h"
#include "velk/utils/xml/xmlparser.h"
#include "velk/utils/xml/xmlstreamhandler.h"

namespace {

using velk::CAnyContainer;
using velk::CXmlNode;

// name[attr=value,...]"content"(child child), attributes in stored order.
std::string Describe(const CXmlNode* node)
{
    // Lets a missing tree be compared like any other. The function calls itself for each level, so
    // it doesn't suit trees as deep as the tower in ShapesOfLargeInput.
    if (node == nullptr)
        return "null";
    std::string text = node->GetName();
    if (node->GetAttributeCount() > 0) {
        text += "[";
        for (int i = 0; i < node->GetAttributeCount(); ++i) {
            text += (i > 0 ? "," : "") + node->GetAttributeName(i) + "=" +
                    node->GetAttributeValue(i).GetString();
        }
        text += "]";
    }
    // A node holds one content, whatever its place among the children, so text before and after a
    // child looks the same here.
    if (!node->GetContent().empty())
        text += "\"" + node->GetContent() + "\"";
    if (node->GetChildCount() > 0) {
        text += "(";
        for (int i = 0; i < node->GetChildCount(); ++i)
            text += (i > 0 ? " " : "") + Describe(node->GetChild(i));
        text += ")";
    }
    return text;
}

// The caller owns the root, which outlives the handler and the parser that end here. The result is
// null when the document opened no element.
std::unique_ptr<CXmlNode> Parse(const std::string& document)
{
    velk::CXmlHandler handler;
    velk::CXmlParser parser(&handler);
    std::istringstream in(document);
    parser.ParseStream(in);
    return std::unique_ptr<CXmlNode>(handler.GetRoot());
}

std::string Write(const CXmlNode& node)
{
    std::ostringstream out;
    velk::CXmlStreamHandler().WriteNode(node, out);
    return out.str();
}

// The caller owns the node until a unique_ptr or AddChild takes it. SetContent decodes entities,
// so a content of "&amp;" is stored as "&".
CXmlNode* Element(const std::string& name, const std::string& content = "")
{
    auto* node = new CXmlNode(name);
    node->SetContent(content);
    return node;
}

// Lines are trimmed and joined with nothing between them, which is why a name may be split over
// two lines and hello and world become one word. A later text replaces an earlier one of the same
// element, but blanks alone don't. Of two attributes with the same name the first stays.
TEST(XmlParser, ReadsTheEdgeFormsOfTheDialect)
{
    struct Case
    {
        const char* name;
        std::string document;
        std::string tree;
    };
    const Case cases[] = {
        {"tag, attributes and text on one line",
         "<a x=\"1\" y=\"two words\">hello</a>", "a[x=1,y=two words]\"hello\""},
        {"empty element, slash after the quote", "<r><a x=\"1\"/></r>", "r(a[x=1])"},
        {"empty element, slash after a blank", "<r><a x=\"1\" /></r>", "r(a[x=1])"},
        {"empty element without attributes", "<r><a/><a /></r>", "r(a a)"},
        {"tag split over two lines", "<a\nb>\n</ab>", "ab"},
        {"text on several lines joins directly", "<a>\n  hello \n world\n</a>",
         "a\"helloworld\""},
        {"last text of an element wins", "<a>x<b/>y</a>", "a\"y\"(b)"},
        {"blanks after a child add no text", "<a>hello <b/> </a>", "a\"hello\"(b)"},
        {"blanks between two children add no text", "<a>hello<b/>  <c/></a>",
         "a\"hello\"(b c)"},
        {"a tab between two children adds no text", "<a>hi<b/>\t<c/>\t</a>", "a\"hi\"(b c)"},
        {"blanks after a child on lines of their own", "<a>\nhello\n<b/>\n   \n</a>",
         "a\"hello\"(b)"},
        {"text after blanks behind a child still wins", "<a>x<b/>   y  </a>", "a\"y\"(b)"},
        {"a closing bracket in text", "<a>5 > 3</a>", "a\"5 > 3\""},
        {"attributes sorted by name on reading", "<a b=\"2\" a=\"1\"/>", "a[a=1,b=2]"},
        {"first of two equal attribute names wins", "<a x=\"1\" x=\"2\"/>", "a[x=1]"},
        {"single quotes", "<a x='1'/>", "a[x=1]"},
        {"nothing after the equals sign", "<a x=/>", "a[x=]"},
        {"blanks around the equals sign", "<a x = \"1\"/>", "a[x=1]"},
        {"attribute without element name ignores the tag", "<r><x=\"1\"/></r>", "r"},
        {"comment", "<!-- note --><a/>", "a"},
        {"declaration", "<?xml version=\"1.0\"?>\n<a/>", "a"},
        {"document type", "<!DOCTYPE a>\n<a/>", "a"},
        {"entities in content", "<a>b&amp;c &quot;w&quot; &lt;&gt;&apos;</a>",
         "a\"b&c \"w\" <>'\""},
        {"doubly encoded entities: one pass per entity", "<a>&amp;amp; &amp;lt; &amp;quot;</a>",
         "a\"& &lt; \"\""},
        {"entities in attribute values", "<a x=\"a&amp;b &quot;c&quot; &lt;\"/>",
         "a[x=a&b \"c\" <]"},
        {"an ampersand that starts no entity", "<a>fish &amp chips &</a>",
         "a\"fish &amp chips &\""},
        {"line ends with carriage returns", "<a>\r\n  5\r\n</a>\r\n", "a\"5\""},
        {"byte order mark", "\xEF\xBB\xBF<a/>", "a"},
        {"tabs trimmed like blanks", "\t<a>\t5\t</a>\t", "a\"5\""},
    };
    for (const Case& c : cases) {
        // A new capture for each case ties a log line to the document that caused it.
        velk::testing::LogCapture log;
        EXPECT_EQ(Describe(Parse(c.document).get()), c.tree) << c.name;
        EXPECT_TRUE(log.Lines().empty()) << c.name << "\n" << log.Joined();
    }
}

// Documents made of pieces of the dialect in random order (the same every
// run): the reader gives the trees of the plain step-by-step reading in
// tests/support/xml_reference.h, whatever shortcuts it takes.
TEST(XmlParser, ReadsWhatThePlainReadingReads)
{
    const std::string pieces[] = {
        "<", ">", "/", "a", "bc", " ", "\t", "=", "\"", "'", "&amp;", "&lt;", "&amp;amp;", "&",
        "!", "?", "\n", "\r\n", "x=\"1\"", "<a>", "</a>", "<b x=\"2\" y='3'/>", "text",
        "<c q = \"p q\" r=\"&quot;\" >", std::string(20, ' '), std::string(18, 'n'),
        "<d " + std::string(17, 'v') + "=\"" + std::string(19, 'w') + "\"  " + "z=\"1\">",
        "<!-- c -->", "<?x?>", "\xEF\xBB\xBF",
    };
    const std::size_t kPieces = sizeof pieces / sizeof pieces[0];
    std::uint32_t state = 12345;
    auto next = [&state] {
        // Unsigned arithmetic wraps at 32 bits without undefined behaviour, so every platform
        // makes the same documents. With an odd factor and an odd addend the lowest bit just
        // alternates between 0 and 1; the shift below drops it and its weak neighbours before the
        // remainders are taken.
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (int document = 0; document < 3000; ++document) {
        std::string text;
        const std::uint32_t count = next() % 40;
        for (std::uint32_t i = 0; i < count; ++i)
            text += pieces[next() % kPieces];
        const std::unique_ptr<CXmlNode> read = Parse(text);
        const std::unique_ptr<CXmlNode> expected = velk::testing::XmlReference::Read(text);
        ASSERT_EQ(Describe(read.get()), Describe(expected.get())) << "document: " << text;
    }
}

// Every XML file of the game's data and of the fuzz corpus, as it stands and
// reshaped the ways files get written by hand (other line ends, indentation,
// tags and texts broken over lines or run together, single quotes,
// entities): the reader gives the trees of the plain step-by-step reading,
// from a file, a stream and memory alike, and logs nothing.
TEST(XmlParser, ReadsEveryDataAndCorpusFileAsThePlainReadingDoes)
{
    const std::filesystem::path game = VELK_GAME_DIR;
    std::vector<std::string> files;
    for (const std::filesystem::path& folder : {game / "data", game / ".." / "fuzz" / "corpus" / "xml"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            // Files directly in a folder named xml count without the extension, so corpus files
            // may have any name.
            if (entry.is_regular_file() && (entry.path().extension() == ".xml" ||
                                            entry.path().parent_path().filename() == "xml"))
                files.push_back(entry.path().string());
        }
    }
    // The order of a directory walk is unspecified; sorting makes each run go through the files
    // alike.
    std::sort(files.begin(), files.end());
    // Without a lower limit the test would pass on folders that hold no files.
    ASSERT_GE(files.size(), 40u);
    auto replaceAll = [](std::string text, const std::string& from, const std::string& to) {
        // Going on behind the inserted text keeps a newline turned into "\r\n" from being found
        // again. An empty search text would match at every step and never end.
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return text;
    };
    const std::pair<const char*, std::function<std::string(const std::string&)>> reshapes[] = {
        {"as it stands", [](const std::string& text) { return text; }},
        {"carriage returns", [&](const std::string& text) { return replaceAll(text, "\n", "\r\n"); }},
        {"blanks and tabs around lines",
         [&](const std::string& text) { return "\t " + replaceAll(text, "\n", " \t\n\t ") + " "; }},
        {"one line", [&](const std::string& text) { return replaceAll(text, "\n", ""); }},
        {"tags broken over lines",
         [&](const std::string& text) {
             // The steps don't disturb each other, because none inserts a character that a later
             // one looks for: <a x="1"> becomes "<\n a x\n=\"1\"\n>".
             return replaceAll(replaceAll(replaceAll(text, "<", "<\n "), ">", "\n>"), "=", "\n=");
         }},
        {"texts broken over lines",
         [&](const std::string& text) { return replaceAll(replaceAll(text, "/", "/\n"), ".", " .\n "); }},
        {"single quotes", [&](const std::string& text) { return replaceAll(text, "\"", "'"); }},
        {"entities", [&](const std::string& text) { return replaceAll(text, "a", "&amp;a&lt;"); }},
        {"no blanks between attributes",
         [&](const std::string& text) { return replaceAll(text, "\" ", "\""); }},
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string text = velk::testing::ReadFile(file);
        velk::testing::LogCapture log;
        const std::string plain = Describe(velk::testing::XmlReference::Read(text).get());
        EXPECT_EQ(Describe(velk::XmlReadFile(file).get()), plain);
        EXPECT_EQ(Describe(Parse(text).get()), plain);
        for (const auto& [name, reshape] : reshapes) {
            SCOPED_TRACE(name);
            // A reshaped text may have other names or be malformed, as the entity row replaces
            // each a in tag names too. So it is compared with the reference reading of the same
            // text and not with the tree of the file.
            const std::string reshaped = reshape(text);
            velk::CXmlHandler handler;
            velk::CXmlParser parser(&handler);
            parser.ParseText(reshaped);
            EXPECT_EQ(Describe(std::unique_ptr<CXmlNode>(handler.GetRoot()).get()),
                      Describe(velk::testing::XmlReference::Read(reshaped).get()));
        }
        EXPECT_TRUE(log.Lines().empty()) << log.Joined();
    }
}

TEST(XmlParser, MalformedInputKeepsWhatItReadAndLogsNothing)
{
    struct Case
    {
        const char* name;
        std::string document;
        std::string tree;
    };
    std::string strays = "<a>\n";
    std::string strayText;
    for (int i = 0; i < 30; ++i) {
        // No line is an end tag or opens anything, so all thirty become content, joined without
        // blanks.
        strays += "> stray\n";
        strayText += "> stray";
    }
    // What was open at the end of the input stays in the tree, but a tag cut off before its
    // closing bracket is dropped. Text before the root and a second top-level element with its
    // children are dropped too. The length of 14 in the last row carries the document past its
    // zero byte.
    const Case cases[] = {
        {"empty file", "", "null"},
        {"only text", "just words", "null"},
        {"unclosed elements", "<a><b>", "a(b)"},
        {"stray closing bracket", "<a>1 > 0</a>", "a\"1 > 0\""},
        {"many stray closing brackets", strays + "</a>", "a\"" + strayText + "\""},
        {"end tag first", "</x>\n<a/>", "a"},
        {"crossed end tags", "<a><b></a></b>", "a(b)"},
        {"second top-level element", "<a/>\n<b><c/></b>", "a"},
        {"end of file inside a tag", "<a><b x=\"1\"", "a"},
        {"text before the root", "hello<a/>", "a"},
        {"empty tag", "<a><></a>", "a"},
        {"binary garbage", std::string("\x01<\xff\x00\x02>\x7f</\x03>>\n<", 14),
         std::string("\xff\x00\x02", 3) + "\"\x7f\""},
    };
    for (const Case& c : cases) {
        velk::testing::LogCapture log;
        EXPECT_EQ(Describe(Parse(c.document).get()), c.tree) << c.name;
        EXPECT_TRUE(log.Lines().empty()) << c.name << "\n" << log.Joined();
    }
}

// Blanks are kept in content only: inside tags they are still skipped, and line ends still don't
// become part of the text. Two blanks before a child are now a content of their own, where
// trimming would leave none.
TEST(XmlParser, WithoutTrimmingBlanksStay)
{
    const struct
    {
        const char* document;
        const char* tree;
    } cases[] = {
        {"<a> x </a>", "a\" x \""},
        {"<a>  <b/>  </a>", "a\"  \"(b)"},
        {"< a x=\"1\" >t</ a>", "a[x=1]\"t\""},
        {"<a>\n x\n</a>", "a\" x\""},
        {"\t<a/>\t", "a"},
    };
    for (const auto& c : cases) {
        velk::CXmlHandler handler;
        velk::CXmlParser parser(&handler);
        parser.SetTrimming(false);
        parser.ParseText(c.document);
        EXPECT_EQ(Describe(std::unique_ptr<CXmlNode>(handler.GetRoot()).get()), c.tree) << c.document;
    }
}

TEST(XmlParser, MissingFileGivesNoTreeAndNoLogLine)
{
    velk::testing::LogCapture log;
    velk::CXmlHandler handler;
    velk::CXmlParser parser(&handler);
    // The return value and the null root are the only signs of the failure, so callers have to
    // check them.
    EXPECT_FALSE(parser.ParseFile("no/such/file.xml"));
    EXPECT_EQ(handler.GetRoot(), nullptr);
    EXPECT_EQ(velk::XmlReadFile(""), nullptr);
    EXPECT_EQ(velk::XmlReadFile("no/such/file.xml"), nullptr);
    EXPECT_TRUE(log.Lines().empty()) << log.Joined();
}

// A folder where a file is expected opens for reading and tells a length
// that is no length at all, a pipe waits for a writer, and a sparse file
// may declare any size: each reads as a file that cannot be opened.
TEST(XmlParser, NameThatIsNoRegularFileOrTooLargeGivesNoTree)
{
    const velk::testing::TempDir dir;
    const std::string pipe = dir.File("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string large = dir.File("large.xml");
    ASSERT_TRUE(velk::testing::WriteFile(large, "<a/>\n"));
    // Growing the file adds zero bytes without writing them. It starts with a complete element, so
    // a reader that looked at the content before the size would return a tree.
    std::filesystem::resize_file(large, velk::CXmlParser::kMaxFileBytes + 1);
    for (const std::string& name : {dir.Path(), pipe, large}) {
        velk::CXmlHandler handler;
        velk::CXmlParser parser(&handler);
        EXPECT_FALSE(parser.ParseFile(name)) << name;
        EXPECT_EQ(handler.GetRoot(), nullptr) << name;
        EXPECT_EQ(velk::XmlReadFile(name), nullptr) << name;
    }
}

TEST(XmlParser, ShapesOfLargeInput)
{
    const int kMany = 20000;
    std::string oneLine = "<a>";
    std::string wideTag = "<a";
    std::string deep;
    for (int i = 0; i < kMany; ++i) {
        oneLine += "<b x=\"" + std::to_string(i) + "\"/>";
        wideTag += " n" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
        deep += "<d>";
    }
    std::unique_ptr<CXmlNode> many = Parse(oneLine + "</a>");
    ASSERT_NE(many, nullptr);
    ASSERT_EQ(many->GetChildCount(), kMany);
    // The x values count from 0, so the last child holds 19999.
    EXPECT_EQ(many->GetChild(kMany - 1)->GetAttribute("x").GetString(),
              std::to_string(kMany - 1));

    std::unique_ptr<CXmlNode> wide = Parse(wideTag + "/>");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->GetName(), "a");
    ASSERT_EQ(wide->GetAttributeCount(), kMany);
    // Looked up by name, because reading sorts names as text: n10 comes before n2, and n12345 is
    // not at position 12345.
    EXPECT_EQ(wide->GetAttribute("n12345").GetString(), "12345");

    // Ten times deeper than any stack would take by recursion.
    velk::testing::LogCapture log;
    std::string deeper;
    for (int i = 0; i < 10; ++i)
        deeper += deep;
    // None of the 200000 elements is closed, so the end of the input finds them all open. Freeing
    // the tree at the end of the test must not recurse either.
    std::unique_ptr<CXmlNode> tower = Parse(deeper);
    ASSERT_NE(tower, nullptr);
    int depth = 1;
    // A loop, because a recursive walk such as Describe would run out of stack. It counts the root
    // as 1 and stops at the leaf, which has no child.
    for (const CXmlNode* node = tower.get(); node->GetChildCount() == 1; node = node->GetChild(0))
        ++depth;
    EXPECT_EQ(depth, 10 * kMany);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(XmlWriter, WritesExactBytes)
{
    struct Case
    {
        const char* name;
        // Builds the tree when its case runs and hands the ownership to the unique_ptr in the
        // loop.
        std::function<CXmlNode*()> build;
        std::string bytes;
    };
    const Case cases[] = {
        {"content only", [] { return Element("Sprite", "5"); }, "<Sprite>\n  5\n</Sprite>\n"},
        {"empty content writes no line", [] { return Element("e"); }, "<e>\n</e>\n"},
        {"attributes in byte order, each followed by a blank",
         [] {
             // In byte order capitals come before small letters, so B (66) is written before a
             // (97) and b (98). The values 2 and true are written as the text 2 and 1.
             CXmlNode* node = Element("e");
             node->SetAttribute("b", CAnyContainer(2));
             node->SetAttribute("a", CAnyContainer(std::string("one")));
             node->SetAttribute("B", CAnyContainer(true));
             return node;
         },
         "<e B=\"1\" a=\"one\" b=\"2\" >\n</e>\n"},
        {"children indented two blanks per level",
         [] {
             CXmlNode* root = Element("r", "top");
             CXmlNode* child = Element("c");
             child->AddChild(Element("g", "7"));
             root->AddChild(child);
             root->AddChild(Element("d"));
             return root;
         },
         "<r>\n  top\n  <c>\n    <g>\n      7\n    </g>\n  </c>\n  <d>\n  </d>\n</r>\n"},
        {"content and attribute values escaped",
         [] {
             // SetContent stores the final "&amp;lt;" as "&lt;", and escaping its ampersand gives
             // "&amp;lt;" again in the output. Quotes are escaped in the attribute value.
             CXmlNode* node = Element("e", "a<b & c>d &amp;lt;");
             node->SetAttribute("q", CAnyContainer(std::string("say \"hi\" & <go>")));
             return node;
         },
         "<e q=\"say &quot;hi&quot; &amp; &lt;go&gt;\" >\n  a&lt;b &amp; c&gt;d &amp;lt;\n</e>\n"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CXmlNode> node(c.build());
        EXPECT_EQ(Write(*node), c.bytes) << c.name;
    }
}

TEST(XmlWriter, WhatItWritesReadsBackAsTheSameTree)
{
    const std::string awkward[] = {
        "plain", "a<b", "x>y", "&", "&amp;", "&amp;amp;", "&lt;", "&quot;", "\"quoted\"",
        "it's", "a = b", "two  words", "<a x=\"1\">", "</a>", "<!-- -->", "<?x?>", "/",
    };
    for (const std::string& text : awkward) {
        // The expected tree further down passes the same text through SetContent. So "&amp;amp;"
        // is already "&" in both, and the comparison tests writing and reading alone.
        std::unique_ptr<CXmlNode> root(Element("root", text));
        root->SetAttribute("value", CAnyContainer(text));
        root->SetAttribute("after", CAnyContainer(std::string("tail")));
        CXmlNode* child = Element("child", text);
        child->SetAttribute("v", CAnyContainer(text));
        root->AddChild(child);

        // The writer puts attributes in name order for its output. Comparing the description
        // before and after shows that it leaves the tree itself alone.
        const std::string before = Describe(root.get());
        std::unique_ptr<CXmlNode> back = Parse(Write(*root));
        // Reading sorts the attributes by name.
        std::unique_ptr<CXmlNode> sorted(Element("root", text));
        sorted->SetAttribute("after", CAnyContainer(std::string("tail")));
        sorted->SetAttribute("value", CAnyContainer(text));
        CXmlNode* sortedChild = Element("child", text);
        sortedChild->SetAttribute("v", CAnyContainer(text));
        sorted->AddChild(sortedChild);
        EXPECT_EQ(Describe(back.get()), Describe(sorted.get())) << text;
        EXPECT_EQ(Describe(root.get()), before) << "writing changed the tree: " << text;
    }
}

TEST(XmlFile, WritesAndReadsFiles)
{
    velk::testing::TempDir dir;
    std::unique_ptr<CXmlNode> root(Element("Sprite", "a & b"));
    root->AddChild(Element("frame", "3"));
    ASSERT_TRUE(velk::XmlWriteFile(*root, dir.File("sprite.xml")));
    EXPECT_EQ(velk::testing::ReadFile(dir.File("sprite.xml")),
              "<Sprite>\n  a &amp; b\n  <frame>\n    3\n  </frame>\n</Sprite>\n");
    EXPECT_EQ(Describe(velk::XmlReadFile(dir.File("sprite.xml")).get()),
              "Sprite\"a & b\"(frame\"3\")");

    // Covers the failed write: the missing folders are not created, and the caller learns of it
    // from the return value.
    velk::testing::LogCapture log;
    EXPECT_FALSE(velk::XmlWriteFile(*root, dir.File("no/such/folder/x.xml")));
    EXPECT_TRUE(log.Lines().empty()) << log.Joined();
}

// A pipe would block the open until another process took its other end,
// /dev/zero would feed the reader without end.
TEST(XmlFile, APipeOrADeviceIsNeitherReadNorWritten)
{
    velk::testing::TempDir dir;
    ASSERT_EQ(mkfifo(dir.File("pipe.xml").c_str(), 0600), 0);
    // The link has an ordinary file name but leads to a device, so the check has to look at what
    // the name resolves to.
    ASSERT_EQ(symlink("/dev/zero", dir.File("zero.xml").c_str()), 0);
    std::unique_ptr<CXmlNode> root(Element("Sprite", "a"));
    velk::testing::LogCapture log;
    for (const char* name : {"pipe.xml", "zero.xml"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(velk::XmlWriteFile(*root, dir.File(name)));
        EXPECT_EQ(velk::XmlReadFile(dir.File(name)), nullptr);
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Joined();
}

// In a child process whose files may grow to 40 bytes: with the signal of a
// write past the limit at its default action, a writer that let it through
// would end the child ("signal 25").
TEST(XmlFile, AFileCutByTheFileSizeLimitGivesFalseAndTheProcessGoesOn)
{
    velk::testing::TempDir dir;
    const std::string path = dir.File("big.xml");
    // The whole file would take 9 + 103 + 10 = 122 bytes with its tags, blanks and line ends, well
    // above the limit of 40.
    std::unique_ptr<CXmlNode> root(Element("Sprite", std::string(100, 'a')));
    EXPECT_EQ(velk::testing::RunInChild([&] { return !velk::XmlWriteFile(*root, path); },
                                        {40, 5000}),
              "true");
    // The bytes that fitted stay in the file, so after a false result the target may hold the
    // start of a document.
    EXPECT_EQ(velk::testing::ReadFile(path).size(), 40u);
}

// Attribute decoding undoes exactly one escaping: "&amp;quot;" comes back as it was. Content
// decoding would turn the same text into a plain quote, so the two decoders can't stand in for
// each other.
TEST(XmlEntities, EscapeThenDecodeGivesTheText)
{
    const std::string texts[] = {"", "&", "&&;", "&amp;quot;", "<>\"'", "&#38;", "a&lt"};
    for (const std::string& text : texts)
        EXPECT_EQ(velk::XmlDecodeAttribute(velk::XmlEscapeAttribute(text)), text);
}

// The results are those of one pass per entity, with lt and gt before amp, and apos and quot after
// it. "&amp;lt;" therefore stops at "&lt;", while "&amp;quot;" goes on to a plain quote. The amp
// pass looks again at the ampersand it has just made, so "&amp;amp;" ends as "&".
TEST(XmlEntities, ContentDecodesOnePassPerEntity)
{
    const struct
    {
        const char* raw;
        const char* decoded;
    } cases[] = {
        {"a &amp; b", "a & b"},
        {"&lt;&gt;&amp;&apos;&quot;", "<>&'\""},
        {"&amp;amp;", "&"},
        {"&amp;amp;amp;lt;", "&lt;"},
        {"&amp;lt;", "&lt;"},
        {"&amp;gt;", "&gt;"},
        {"&amp;apos; &amp;quot;", "' \""},
        {"&&amp;;", "&&;"},
        {"fish &amp chips &", "fish &amp chips &"},
        {"&#38; &LT;", "&#38; &LT;"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(velk::XmlDecodeContent(c.raw), c.decoded) << c.raw;
        CXmlNode node("n");
        // SetContent has to decode just as XmlDecodeContent does, so a text that should hold a
        // literal "&amp;" can't be set through it.
        node.SetContent(c.raw);
        EXPECT_EQ(node.GetContent(), c.decoded) << c.raw;
    }
}

// Every text made of a few pieces of entities: what the decoder gives, the
// writer's escaping and the decoder give back.
TEST(XmlEntities, DecodedContentSurvivesEscaping)
{
    const std::string pieces[] = {"&", "amp;", "lt;", "quot;", "<", ">", "x", "\""};
    const int kPieces = 8;
    const int kLength = 5;
    int combinations = 1;
    for (int i = 0; i < kLength; ++i)
        combinations *= kPieces;
    for (int code = 0; code < combinations; ++code) {
        std::string text;
        // Reads code as five digits in base 8, the lowest first, so the 32768 codes give each
        // combination once. Code 8 has the digits 0, 1, 0, 0, 0 and makes "&amp;&&&".
        for (int rest = code, i = 0; i < kLength; ++i, rest /= kPieces)
            text += pieces[rest % kPieces];
        // Only decoded text is held to the round trip. A raw "&quot;" can't come back from any
        // escaping, since decoding leaves no such entity.
        const std::string decoded = velk::XmlDecodeContent(text);
        ASSERT_EQ(velk::XmlDecodeContent(velk::XmlEscapeContent(decoded)), decoded) << text;
    }
}

TEST(XmlNode, MissingPositionsAndNamesGiveNothing)
{
    CXmlNode node("n");
    node.SetAttribute("a", CAnyContainer(1));
    // The first value stays: setting a name that is already there neither replaces the value nor
    // adds a second attribute.
    node.SetAttribute("a", CAnyContainer(2));
    EXPECT_EQ(node.GetAttributeCount(), 1);
    EXPECT_EQ(node.GetAttribute("a").GetString(), "1");
    // Position 1 is one past the only attribute. Positions out of range on either side give an
    // empty result, so callers can't tell them from an empty name or value.
    EXPECT_EQ(node.GetAttributeName(1), "");
    EXPECT_TRUE(node.GetAttributeValue(-1).IsEmpty());
    EXPECT_TRUE(node.GetAttribute("b").IsEmpty());
    EXPECT_EQ(node.GetChild(0), nullptr);
    // A null child is ignored and takes up no position.
    node.AddChild(nullptr);
    EXPECT_EQ(node.GetChildCount(), 0);
}

}  // namespace

namespace {

// A read tree gives its memory back whole when its root goes; whatever code
// then hangs on it or asks of it (long names and texts, attribute values,
// elements made with new, whole other read trees, a long chain of them) is
// its own memory, freed with the tree: the sanitizer build sees no leak and
// no double free, and nothing is freed by recursion.
TEST(XmlNode, ReadTreeWithWhatCodeAddsIsFreedWhole)
{
    const std::string longName(40, 'n');
    const std::string longText(50, 't');
    std::unique_ptr<CXmlNode> root = Parse("<r a=\"1\"><c b=\"2\">x</c><" + longName + ">" + longText +
                                           "</" + longName + "><e/></r>");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->GetChildCount(), 3);
    CXmlNode* c = root->GetChild(0);
    EXPECT_EQ(c->GetAttribute("b").GetString(), "2");
    EXPECT_EQ(root->GetAttributeValue(0).GetString(), "1");
    // Name, content and attributes that came from the parser are replaced or extended by longer
    // ones, which the node then has to free itself.
    c->SetName(longName + "c");
    c->SetContent(longText + "c");
    c->SetAttribute("z", CAnyContainer(std::string(longText)));
    c->SetAttributeText("y", longText);
    // A subtree made with new goes under a node that came from the parser, so one tree mixes both
    // kinds of memory.
    CXmlNode* made = Element(longName + "m", longText);
    made->AddChild(Element("g", longText));
    made->SetAttribute("q", CAnyContainer(3));
    c->AddChild(made);
    CXmlNode* e = root->GetChild(2);
    CXmlNode* tail = e;
    for (int i = 0; i < 20000; ++i) {
        // The release hands the root to the node that AddChild is called on; a unique_ptr that
        // kept it would free it a second time.
        CXmlNode* other = Parse("<o w=\"" + std::to_string(i) + "\"><p>" + longText + "</p></o>").release();
        tail->AddChild(other);
        // Going on from the p element makes the chain two levels deeper each turn, 40000 levels
        // under e in the end. Freeing it by recursion could exhaust the stack.
        tail = other->GetChild(0);
    }
    tail->AddChild(Element("last"));
    EXPECT_EQ(c->GetName(), longName + "c");
    EXPECT_EQ(c->GetContent(), longText + "c");
    EXPECT_EQ(c->GetAttribute("z").GetString(), longText);
    EXPECT_EQ(c->GetAttribute("y").GetString(), longText);
    EXPECT_EQ(c->GetChild(0)->GetName(), longName + "m");
    EXPECT_EQ(c->GetChild(0)->GetChild(0)->GetContent(), longText);
    EXPECT_EQ(e->GetChild(0)->GetAttribute("w").GetString(), "0");
    EXPECT_EQ(root->GetChild(1)->GetContent(), longText);
    // made belongs to c by now, but the pointer stays valid as long as the root lives.
    EXPECT_EQ(Write(*made), "<" + longName + "m q=\"3\" >\n  " + longText + "\n  <g>\n    " +
                                longText + "\n  </g>\n</" + longName + "m>\n");
    // Frees the whole mixture at this point; c, made, e and tail dangle from here on.
    root.reset();
}

}  // namespace
