// The bare SDL program the start-up benchmark measures the game against: it
// opens the window the game opens (800 x 600, the display's depth, the
// game's caption) on SDL alone and shows one frame.
#include <SDL.h>

int main(int, char**)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Surface* screen = SDL_SetVideoMode(800, 600, 0, SDL_SWSURFACE);
    if (screen == nullptr)
        return 1;
    SDL_WM_SetCaption("murrak", nullptr);
    SDL_Flip(screen);
    SDL_Quit();
    return 0;
}
