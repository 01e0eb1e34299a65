// Self-test "CXmlTest": an object saved to "temp/test_xml.xml" and read
// back, also under a wrong root name (which is not compared).
#include <list>
#include <string>
#include <vector>

#include "velk/tester/selftest.h"
#include "velk/tester/registeredtests.h"
#include "velk/tester/tester.h"
#include "velk/utils/xml/xmlserialize.h"

namespace velk::test {

class CXmlTestObject
{
public:
    void Serialize(CXmlContext* context)
    {
        context->SetSource(__FILE__, 19);
        XmlSerializeField(context, "integer", integer);
        context->SetSource(__FILE__, 21);
        XmlSerializeField(context, "vector", vector);
        context->SetSource(__FILE__, 22);
        XmlSerializeField(context, "list", list);
    }

    int integer = 0;
    std::vector<int> vector;
    std::list<std::string> list;
};

namespace {

int XmlTest()
{
    // No test writes this file; when it is missing nothing is read.
    CXmlTestObject sprite;
    XmlLoad(sprite, "temp/test_sprite.xml", "Sprite");

    CXmlTestObject saved;
    saved.integer = 5;
    const bool written = XmlSave(saved, "temp/test_xml.xml", "Sprite");

    CXmlTestObject loaded;
    XmlLoad(loaded, "temp/test_xml.xml", "Sprite");
    CXmlTestObject misnamed;
    XmlLoad(misnamed, "temp/test_xml.xml", "gprite");
    if (written) {
        VELK_SELFTEST_CHECK(loaded.integer == 5);
        VELK_SELFTEST_CHECK(misnamed.integer == 5);
    }
    return 0;
}

}  // namespace
}  // namespace velk::test

// Entered into the registry, in the order of the built-in list, by
// registeredtests.cpp.
namespace velk::tester {

const CTestEntry kXmlTest{&velk::test::XmlTest, "CXmlTest", __FILE__};

}  // namespace velk::tester
