// Cost of one key press typed at the end of the developer console's input
// line, over lines of 100 to 100,000 characters: the field as the console
// makes it (400 x 20, the built-in font from (2, 2), on the screen layer,
// holding the focus so its cursor follows). Each press is taken back
// with backspace outside the timing, so the line keeps its length.
#include <SDL.h>

#include <string>

#include <benchmark/benchmark.h>

#include "velk/gfx/factory/gfxfactory.h"
#include "velk/gfx/factory/gfxfactorysdl.h"
#include "velk/gfx/font/font.h"
#include "velk/gfx/font/systemfontloader.h"
#include "velk/gfx/sprite/screenlayer.h"
#include "velk/gfx/surface/pixelnull.h"
#include "velk/gfx/surface/pixelscreensdl.h"
#include "velk/gfx/textsprite/textsprite.h"
#include "velk/ui/textinputwidget.h"
#include "velk/ui/uievent.h"

namespace {

// SDL's dummy video at 800 x 600 and the graphics the sprites draw with,
// made on first use and kept for the run.
void StartGraphics()
{
    static const bool started = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_Init(SDL_INIT_VIDEO);
        velk::gScreenBufferFlags = SDL_SWSURFACE;
        velk::Gfx::SetFactory(new velk::CGfxFactorySDL);
        auto* screen = new velk::CPixelScreenSDL;
        screen->SetScreen(SDL_SetVideoMode(800, 600, 32, SDL_SWSURFACE));
        velk::Gfx::Screen = screen;
        return true;
    }();
    (void)started;
}

void BM_KeyPressAtTheEndOfTheLine(benchmark::State& state)
{
    StartGraphics();
    {
        velk::ui::CWidget desktop(nullptr, {0, 0, 800, 600}, false, "", "");
        auto* field =
            new velk::ui::CTextInputWidget(&desktop, {12, 188, 400, 20}, false, "", "", "");
        auto* font = new velk::CFont;
        velk::CSystemFontLoader(font, "system");
        auto* sprite = new velk::CTextSprite(font, 400, 20);
        sprite->SetFontStartPosition(velk::CPoint<int>(2, 2));
        sprite->SetParent(velk::CScreenLayer::GetSingletonPtr());
        field->SetSprite(sprite);
        velk::ui::CFocusEvent focus(velk::ui::kEventFocusGained, 0, 0);
        field->OnFocusEvent(focus);

        std::string line;
        while (static_cast<int>(line.size()) < state.range(0))
            line += "x=1;";
        line.resize(static_cast<std::size_t>(state.range(0)));
        field->SetText(line);
        field->CursorEnd();
        velk::CScreenLayer::GetSingletonPtr()->UpdateScreen();

        velk::ui::CKeyboardEvent press(velk::ui::kEventKeyDown, 'x', 'x');
        velk::ui::CKeyboardEvent backspace(velk::ui::kEventKeyDown, 8, 8);
        for (auto _ : state) {
            field->OnKeyboardEvent(press);
            state.PauseTiming();
            field->OnKeyboardEvent(backspace);
            state.ResumeTiming();
        }
        state.counters["chars"] = static_cast<double>(field->GetText().size());
    }
    velk::CScreenLayer::Delete();
}

}  // namespace

BENCHMARK(BM_KeyPressAtTheEndOfTheLine)
    ->ArgName("line")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
