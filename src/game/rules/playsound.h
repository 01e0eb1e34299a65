// Sound requests of the game: one statement to the main console that the
// task named "Audio" plays; without such a task nothing is heard and the
// game is not told.
#ifndef MURRAK_RULES_PLAYSOUND_H
#define MURRAK_RULES_PLAYSOUND_H

#include <string>

namespace murrak {

// Sends Audio::PlayEffect( "file" ); to the main console, without echo. A
// file name that would break out of the quotes or the statement is refused
// with an "[ERROR] " log line.
void PlaySound(const std::string& file);

}  // namespace murrak

#endif
