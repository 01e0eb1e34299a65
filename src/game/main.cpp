// Entry point of the murrak executable. The engine's entry runs the program
// in the working folder (the game folder, with its "autoexec.txt"); output
// to the terminal stays on the terminal.
#include "velk/console/application.h"

int main(int argc, char** argv)
{
    return SDL_main(argc, argv);
}
