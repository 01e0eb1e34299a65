// The widget factory and the registration of the toolkit's own types.
#include "velk/ui/widgetfactory.h"

#include "velk/ui/buttonwidget.h"
#include "velk/ui/desktopwidget.h"
#include "velk/ui/devtools/consolewidget.h"
#include "velk/ui/textinputwidget.h"
#include "velk/ui/windowwidget.h"
#include "velk/utils/log/log.h"

namespace velk::ui {

// Turns type names into widgets by running the maker stored under each name. A static initialiser
// at the end fills the table, so a lookup from another file's static initialiser may run before
// these names exist. The desktop's maker hands out the shared instance, so callers cannot delete
// every result alike.
CWidget* impl::CDesktopFactoryMaker::Create()
{
    return CDesktopWidget::GetSingletonPtr();
}

void CWidgetFactory::AddMaker(const std::string& typeName, impl::IGenericMaker* maker)
{
    // The temporary unique_ptr owns the maker from here, so the caller must pass one made with new
    // and not delete it.
    mMakers.AddMaker(typeName, std::unique_ptr<impl::IGenericMaker>(maker));
}

CWidget* CWidgetFactory::Create(const std::string& typeName) const
{
    CWidget* widget = mMakers.Create(typeName);
    if (widget == nullptr) {
        CLog::GetSingletonPtr()->Error()
            << "[ERROR] CWidgetFactory: unknown widget type \"" << typeName << "\"" << std::endl;
    }
    return widget;
}

namespace {

// The toolkit's types, registered in this order before the entry function.
bool RegisterToolkitTypes()
{
    CWidgetFactory* factory = CWidgetFactory::GetSingletonPtr();
    factory->RegisterMaker<CConsoleWidget>("CConsoleWidget");
    factory->RegisterMaker<CButtonWidget>("CButtonWidget");
    // A template maker would construct a second desktop here.
    factory->AddMaker("CDesktopWidget", new impl::CDesktopFactoryMaker);
    factory->RegisterMaker<CTextInputWidget>("CTextInputWidget");
    factory->RegisterMaker<CWidget>("CWidget");
    factory->RegisterMaker<CWindowWidget>("CWindowWidget");
    return true;
}

// Initialising this constant is what runs the registration; its value carries no information.
const bool gToolkitTypesRegistered = RegisterToolkitTypes();

}  // namespace

}  // namespace velk::ui
