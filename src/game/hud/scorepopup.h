// Score popups: a text of points in the numbers font that rises 150 pixels
// from a screen point over 1500 ms, fading in and out on the way, and is
// let go after 1500 ms of the global clock. The movement and the fading run
// on the animation updator's clock.
#ifndef MURRAK_HUD_SCOREPOPUP_H
#define MURRAK_HUD_SCOREPOPUP_H

#include <string>

#include "velk/utils/rect/rect.h"

namespace murrak {

// Shows text centred on point (z 20). Nothing when the numbers font cannot
// be loaded, or when the point lies a line height or more above the screen.
void ShowScorePopup(const velk::CPoint<int>& point, const std::string& text);

}  // namespace murrak

#endif
