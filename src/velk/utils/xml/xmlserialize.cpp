// Rectangles and points as XML attributes.
#include "velk/utils/xml/xmlserialize.h"

#include <initializer_list>
#include <utility>

namespace velk {

namespace {

using CIntAttribute = std::pair<const char*, int>;
using CIntAttributeTarget = std::pair<const char*, int*>;

// The attributes go onto current itself, not onto a child element. Rectangles and points share "x"
// and "y", and a name already set keeps its first value, so one element has room for one of them.
void WriteIntAttributes(CXmlContext* context, std::initializer_list<CIntAttribute> attributes)
{
    if (context == nullptr || context->current == nullptr)
        return;
    for (const auto& [name, value] : attributes)
        context->current->SetAttribute(name, CAnyContainer(value));
}

// Each target takes its attribute's value when the attribute is present, as
// CAnyContainerValue<int> reads it (0 for text that is no int); a missing
// attribute leaves the target as it was.
void ReadIntAttributes(CXmlContext* context,
                       std::initializer_list<CIntAttributeTarget> attributes)
{
    if (context == nullptr || context->current == nullptr)
        return;
    const CXmlNode& node = *context->current;
    for (const auto& [name, target] : attributes) {
        // Presence is tested first because the conversion also gives 0 for unreadable text. A
        // rectangle of 1, 2, 3, 4 read from an element with only x="7" and w="abc" becomes 7, 2,
        // 0, 4.
        if (!node.HasAttribute(name))
            continue;
        *target = CAnyContainerValue<int>(node.GetAttribute(name));
    }
}

}  // namespace

void XmlWriteRect(CXmlContext* context, const CRect<int>& rect)
{
    // This order does not show in WriteNode's output, which sorts by name: h, w, x, y.
    WriteIntAttributes(context, {{"x", rect.x}, {"y", rect.y}, {"w", rect.w}, {"h", rect.h}});
}

void XmlReadRect(CXmlContext* context, CRect<int>& rect)
{
    ReadIntAttributes(context, {{"x", &rect.x}, {"y", &rect.y}, {"w", &rect.w}, {"h", &rect.h}});
}

void XmlWritePoint(CXmlContext* context, const CPoint<int>& point)
{
    WriteIntAttributes(context, {{"x", point.x}, {"y", point.y}});
}

void XmlReadPoint(CXmlContext* context, CPoint<int>& point)
{
    ReadIntAttributes(context, {{"x", &point.x}, {"y", &point.y}});
}

// Replaces the general template, which would call rect.Serialize. The context's mode picks the
// direction, so one call serves both; in neither mode nothing changes.
template <>
void XmlSerialize<CRect<int>>(CXmlContext* context, CRect<int>& rect)
{
    if (context != nullptr && context->IsReading())
        XmlReadRect(context, rect);
    else if (context != nullptr && context->IsWriting())
        XmlWriteRect(context, rect);
}

template <>
void XmlSerialize<CPoint<int>>(CXmlContext* context, CPoint<int>& point)
{
    if (context != nullptr && context->IsReading())
        XmlReadPoint(context, point);
    else if (context != nullptr && context->IsWriting())
        XmlWritePoint(context, point);
}

}  // namespace velk
