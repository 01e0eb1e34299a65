// Object serialisation over the XML tree. A serialisable class writes one
// operation for both directions, Serialize(CXmlContext*): for each field, in
// a fixed order, it names its own source position and binds the field to an
// element name.
//
//     void CKitten::Serialize(CXmlContext* context)
//     {
//         context->SetSource(__FILE__, __LINE__);
//         XmlSerializeField(context, "hair", mHair);      // <hair>12</hair>
//         context->SetSource(__FILE__, __LINE__);
//         XmlSerializeField(context, "frames", mFrames);  // a run of <frames>
//         context->SetSource(__FILE__, __LINE__);
//         XmlSerialize(context, mRect);                   // x, y, w, h attributes
//     }
//
//     XmlSave(kitten, "temp/kitten.xml", "Kitten");
//     XmlLoad(kitten, "temp/kitten.xml", "Kitten");
//
// Single values are child elements holding their text form (stream
// operators, default formatting: bool "1" or "0", float with six
// significant digits); vectors and lists are runs of same-named children;
// rectangles and points are attributes of the current element. Reading
// leaves a field unchanged when its element is missing or its text does not
// parse; an element of a run that does not parse reads as 0 or "".
#ifndef VELK_UTILS_XML_XMLSERIALIZE_H
#define VELK_UTILS_XML_XMLSERIALIZE_H

#include <list>
#include <string>
#include <vector>

#include "velk/utils/rect/rect.h"
#include "velk/utils/string/stringstream.h"
#include "velk/utils/xml/xmlcontext.h"
#include "velk/utils/xml/xmlfile.h"
#include "velk/utils/xml/xmlnode.h"

namespace velk {

// A new element (the caller owns it) named name whose content is the value's
// text, set with SetContent (so its entities are decoded, as on reading).
template <class T>
CXmlNode* XmlConvertTo(const T& value, const std::string& name)
{
    auto* element = new CXmlNode(name);
    element->SetContent(ConvertToString(value));
    return element;
}

// Reads the value from the element's content; a null element or text that
// does not parse leaves the value unchanged. A std::string takes the whole
// content.
template <class T>
void XmlConvertFrom(const CXmlNode* element, T& value)
{
    if (element != nullptr)
        ConvertFromString(element->GetContent(), value);
}

namespace detail {

template <class Container>
void XmlWriteRun(CXmlContext* context, const Container& values, const std::string& name)
{
    if (context == nullptr || context->current == nullptr)
        return;
    for (const auto& value : values)
        context->current->AddChild(XmlConvertTo(value, name));
}

// Appends the value of every child of current that bears the name; the
// container is not cleared and the cursor is not used.
template <class Container>
void XmlReadRun(CXmlContext* context, Container& values, const std::string& name)
{
    if (context == nullptr || context->current == nullptr)
        return;
    const CXmlNode& parent = *context->current;
    for (int i = 0; i < parent.GetChildCount(); ++i) {
        const CXmlNode* child = parent.GetChild(i);
        if (child->GetName() != name)
            continue;
        typename Container::value_type value{};
        XmlConvertFrom(child, value);
        values.push_back(value);
    }
}

}  // namespace detail

template <class T>
void XmlWriteVector(CXmlContext* context, const std::vector<T>& values, const std::string& name)
{
    detail::XmlWriteRun(context, values, name);
}
template <class T>
void XmlWriteList(CXmlContext* context, const std::list<T>& values, const std::string& name)
{
    detail::XmlWriteRun(context, values, name);
}
template <class T>
void XmlReadVector(CXmlContext* context, std::vector<T>& values, const std::string& name)
{
    detail::XmlReadRun(context, values, name);
}
template <class T>
void XmlReadList(CXmlContext* context, std::list<T>& values, const std::string& name)
{
    detail::XmlReadRun(context, values, name);
}

// Rectangles and points as the int attributes "x", "y", "w", "h" of
// current. Writing keeps an attribute already present; reading changes only
// the members whose attribute is present, and one whose text is no int
// reads as 0. A null context does nothing.
void XmlWriteRect(CXmlContext* context, const CRect<int>& rect);
void XmlReadRect(CXmlContext* context, CRect<int>& rect);
void XmlWritePoint(CXmlContext* context, const CPoint<int>& point);
void XmlReadPoint(CXmlContext* context, CPoint<int>& point);

// Runs the object's Serialize on the context; nothing for a null context.
// Rectangles and points read or write their attributes.
template <class T>
void XmlSerialize(CXmlContext* context, T& object)
{
    if (context != nullptr)
        object.Serialize(context);
}
template <>
void XmlSerialize<CRect<int>>(CXmlContext* context, CRect<int>& rect);
template <>
void XmlSerialize<CPoint<int>>(CXmlContext* context, CPoint<int>& point);

// One field by the Serialize contract: reading takes it from the child of
// that name when there is one, writing appends that child to current.
template <class T>
void XmlSerializeField(CXmlContext* context, const std::string& name, T& field)
{
    if (context == nullptr || context->current == nullptr)
        return;
    if (context->IsReading()) {
        if (context->HasChild(name))
            XmlConvertFrom(context->GetChild(name), field);
    } else if (context->IsWriting()) {
        context->current->AddChild(XmlConvertTo(field, name));
    }
}
// Vectors and lists: runs of children named name.
template <class T>
void XmlSerializeField(CXmlContext* context, const std::string& name, std::vector<T>& field)
{
    if (context != nullptr && context->IsReading())
        XmlReadVector(context, field, name);
    else if (context != nullptr && context->IsWriting())
        XmlWriteVector(context, field, name);
}
template <class T>
void XmlSerializeField(CXmlContext* context, const std::string& name, std::list<T>& field)
{
    if (context != nullptr && context->IsReading())
        XmlReadList(context, field, name);
    else if (context != nullptr && context->IsWriting())
        XmlWriteList(context, field, name);
}

// Reads the object from the element; nothing for a null element.
template <class T>
void XmlLoadFromNode(CXmlNode* element, T& object)
{
    if (element == nullptr)
        return;
    CXmlContext context;
    context.mode = CXmlContext::kReading;
    context.root = context.current = element;
    XmlSerialize(&context, object);
}

// A new element named name (the caller owns it) holding the object.
template <class T>
CXmlNode* XmlSaveToNode(T& object, const std::string& name)
{
    auto* element = new CXmlNode(name);
    CXmlContext context;
    context.mode = CXmlContext::kWriting;
    context.root = context.current = element;
    XmlSerialize(&context, object);
    return element;
}

// Reads the object from the file's root element, whatever its name (the
// root name is the caller's expectation only). A missing or empty file
// leaves the object as it was and gives false.
template <class T>
bool XmlLoad(T& object, const std::string& fileName, const std::string& rootName)
{
    (void)rootName;
    std::unique_ptr<CXmlNode> root = XmlReadFile(fileName);
    XmlLoadFromNode(root.get(), object);
    return root != nullptr;
}

// Writes the object to the file (replacing it) under a root element named
// rootName. False when the file cannot be written (nothing is logged).
template <class T>
bool XmlSave(T& object, const std::string& fileName, const std::string& rootName)
{
    std::unique_ptr<CXmlNode> root(XmlSaveToNode(object, rootName));
    return XmlWriteFile(*root, fileName);
}

}  // namespace velk

#endif
