#pragma once
// The game's sound effects, each synthesised from its own fixed seed.
#include "snd_signal.h"

// Length of the razor hum loop. Every part of it repeats a whole number of
// times within it, so the end joins the start without a step.
constexpr double gRazorLoopSeconds = 2.0;
constexpr double gRazorMotorHz = 118.0;

cSound gRazorLoop();
cSound gFlyBuzz();
cSound gFlySquash();
cSound gKeyClick();
cSound gRadioOn();
cSound gClockWarning();
cSound gToolExchange();
cSound gLightOn();
cSound gLightOff();
cSound gUnhappyDog();
cSound gScreenSwoosh();
cSound gHeadBackOn();
cSound gHeadFallOff();
cSound gWatering();
