// The screens around the game: loading, title menu with its highlights and
// the unhappy dog, help, high scores and the closing picture. Highlights are
// the screen itself drawn with that item lit, so they match it exactly.
#pragma once

#include <cairo.h>

void gDrawLoading(cairo_t* cr, int frame);
void gDrawMainScreen(cairo_t* cr, int frame);
// The title with the lamp light flickered off.
void gDrawMain02(cairo_t* cr, int frame);
void gDrawMenuHelp(cairo_t* cr, int frame);
void gDrawMenuHigh(cairo_t* cr, int frame);
void gDrawMenuLeave(cairo_t* cr, int frame);
void gDrawMenuStart(cairo_t* cr, int frame);
void gDrawLogo(cairo_t* cr, int frame);
// Frames 0 to 2: growing unhappier.
void gDrawPulldog(cairo_t* cr, int frame);
void gDrawHelpBack(cairo_t* cr, int frame);
void gDrawHelpButton(cairo_t* cr, int frame);
void gDrawScoresBack(cairo_t* cr, int frame);
void gDrawScoresButton(cairo_t* cr, int frame);
void gDrawProductInfo(cairo_t* cr, int frame);
