// The places where tools lie in the room: the rack's two places and the
// perfume shelf. Clicking a place exchanges the tool in hand with it.
#pragma once

#include "playstate.h"

enum EToolPlace
{
    placeRackFirst,
    placeRackSecond,
    placePerfume
};

// Draws the tool lying at the place (nothing for toolNone).
void DrawToolAt(EToolPlace place, ETool tool);
// Swaps the tool in hand with the place's tool, resets the tool animation
// and plays the exchange sound.
void ExchangeTool(ETool& placed);
