// Widget types by name, registered before main.
#include "velk/ui/widgetfactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "support/log_recorder.h"
#include "velk/ui/buttonwidget.h"
#include "velk/ui/desktopwidget.h"
#include "velk/ui/devtools/consolewidget.h"
#include "velk/ui/textinputwidget.h"
#include "velk/ui/windowwidget.h"

namespace velk::ui {
namespace {

TEST(WidgetFactoryTest, TheToolkitsTypesAreRegisteredBeforeMain)
{
    // Create gives the caller a new widget to delete, hence the unique_ptr around each result in
    // this file except the desktop's.
    CWidgetFactory* factory = CWidgetFactory::GetSingletonPtr();
    struct Case
    {
        const char* name;
        const std::type_info& type;
    };
    const Case cases[] = {
        {"CButtonWidget", typeid(CButtonWidget)},
        {"CConsoleWidget", typeid(CConsoleWidget)},
        {"CTextInputWidget", typeid(CTextInputWidget)},
        {"CWidget", typeid(CWidget)},
        {"CWindowWidget", typeid(CWindowWidget)},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CWidget> widget(factory->Create(c.name));
        // This must stop the test on null, since typeid on a dereferenced null pointer throws
        // std::bad_typeid.
        ASSERT_NE(widget, nullptr) << c.name;
        EXPECT_EQ(typeid(*widget), c.type) << c.name;
        EXPECT_EQ(widget->GetParent(), nullptr);
    }
    // For this name Create returns the singleton itself, so no unique_ptr may own it. Delete ends
    // it, so that no desktop is left over for later tests.
    EXPECT_EQ(factory->Create("CDesktopWidget"), CDesktopWidget::GetSingletonPtr());
    CDesktopWidget::Delete();
}

// A widget type outside the toolkit, registered from its own source.
class CProbeWidget : public CWidget
{
};

// The constructor of this namespace-scope object does the registering, so no test has to call the
// factory first.
const CWidgetTypeRegistration<CProbeWidget> gProbeWidgetType("CProbeWidget");

TEST(WidgetFactoryTest, ATypeOutsideTheToolkitRegistersItselfBeforeMain)
{
    std::unique_ptr<CWidget> widget(CWidgetFactory::GetSingletonPtr()->Create("CProbeWidget"));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(typeid(*widget), typeid(CProbeWidget));
}

TEST(WidgetFactoryTest, ADefaultWindowHasItsParts)
{
    std::unique_ptr<CWidget> made(CWidgetFactory::GetSingletonPtr()->Create("CWindowWidget"));
    auto* window = static_cast<CWindowWidget*>(made.get());
    EXPECT_NE(window->GetClient(), nullptr);
    EXPECT_EQ(window->GetChildren().size(), 4u);
}

TEST(WidgetFactoryTest, AnUnknownTypeGivesNullAndAnError)
{
    testing::LogRecorder recorder;
    EXPECT_EQ(CWidgetFactory::GetSingletonPtr()->Create("CNoSuchWidget"), nullptr);
    // Stops here when nothing was logged, because back() on an empty vector is undefined.
    ASSERT_FALSE(recorder.lines.empty());
    // With start position 0, rfind can match at the very beginning and nowhere else, so 0 means
    // the line starts with the mark.
    EXPECT_EQ(recorder.lines.back().first.rfind("[ERROR] ", 0), 0u);
}

// Counts how often makers of its kind were asked to make a widget; the
// factory keeps them to the end of the process.
class CCountingMaker : public impl::IGenericMaker
{
public:
    CWidget* Create() override
    {
        ++sMade;
        return new CWidget;
    }

    static inline int sMade = 0;
};

TEST(WidgetFactoryTest, ANameRegisteredAgainKeepsItsFirstMaker)
{
    CWidgetFactory* factory = CWidgetFactory::GetSingletonPtr();
    // The count is shared by all makers of this type. Resetting it keeps the test right when it is
    // repeated in one process.
    CCountingMaker::sMade = 0;
    factory->AddMaker("CWidget", new CCountingMaker);
    factory->RegisterMaker<CButtonWidget>("CWidget");
    std::unique_ptr<CWidget> widget(factory->Create("CWidget"));
    // The type rules out the button maker but not the counting one, which also makes a plain
    // CWidget. The count of 0 below settles that.
    EXPECT_EQ(typeid(*widget), typeid(CWidget));
    EXPECT_EQ(CCountingMaker::sMade, 0);

    // Under a free name the same kind of maker is used, which shows that the count does move when
    // a maker is asked.
    factory->AddMaker("CountedWidget", new CCountingMaker);
    std::unique_ptr<CWidget> counted(factory->Create("CountedWidget"));
    EXPECT_EQ(CCountingMaker::sMade, 1);
}

}  // namespace
}  // namespace velk::ui
