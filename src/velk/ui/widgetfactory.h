// CWidgetFactory: the widget types by name, filled by static initialisers
// before the program's entry function runs; made by the first registration
// and kept until the process ends. The toolkit's own types are registered
// together, in this order, by one initialiser in widgetfactory.cpp:
// "CConsoleWidget", "CButtonWidget", "CDesktopWidget", "CTextInputWidget",
// "CWidget", "CWindowWidget". A type outside the toolkit registers itself in
// its own source:
//
//     static velk::ui::CWidgetTypeRegistration<CMyWidget> gMyWidget("CMyWidget");
//
// Nothing in the engine makes widgets by name: it is the hook for callers
// that want to.
#ifndef VELK_UI_WIDGETFACTORY_H
#define VELK_UI_WIDGETFACTORY_H

#include <memory>
#include <string>

#include "velk/designpatterns/plugfactory.h"
#include "velk/designpatterns/singleton.h"
#include "velk/ui/widget.h"

namespace velk::ui {

using CWidgetMakers = CPlugFactory<std::string, CWidget>;

namespace impl {

// Create () returns a widget.
using IGenericMaker = CWidgetMakers::CGenericMaker;
// A new T made with its default constructor.
template <class T>
using CGenericMakerImpl = CWidgetMakers::CTemplateMaker<T>;

// The desktop singleton itself: no new object.
class CDesktopFactoryMaker : public IGenericMaker
{
public:
    CWidget* Create() override;
};

}  // namespace impl

class CWidgetFactory : public CStaticSingleton<CWidgetFactory>
{
public:
    // A name that is already registered keeps its first maker.
    template <class T>
    void RegisterMaker(const std::string& typeName)
    {
        mMakers.RegisterMaker<T>(typeName);
    }
    // Takes maker over (deleted when the name is taken already).
    void AddMaker(const std::string& typeName, impl::IGenericMaker* maker);

    // A widget of the type: new and owned by the caller, except for
    // "CDesktopWidget", which gives the desktop singleton. Null, with an
    // "[ERROR] " log line, for an unknown name.
    CWidget* Create(const std::string& typeName) const;

private:
    CWidgetMakers mMakers;
};

// Registers T under a widget type name from a static initialiser.
template <class T>
struct CWidgetTypeRegistration
{
    explicit CWidgetTypeRegistration(const std::string& typeName)
    {
        CWidgetFactory::GetSingletonPtr()->RegisterMaker<T>(typeName);
    }
};

}  // namespace velk::ui

#endif
