// The poodle: one model of pom-poms (or shaved skin) posed frame by frame.
// Head, body and tail pieces are cut from the same model at the same
// origin, so any head joins any body and tail. Drawn in screen coordinates.
#pragma once

#include "cartoon.h"

#include <cairo.h>

class cPoodlePose
{
public:
    enum EEyes
    {
        eyOpen,
        eyClosed,
        eyHappy,
        eyAngry,
        eyWide,
        eySad
    };
    enum EPart
    {
        ptTail = 2,
        ptBody = 4,
        ptHead = 8,
        ptAll = 14
    };

    cFur::EHair m_Hair = cFur::hrFull;
    int m_Parts = ptAll;
    double m_Dx = 0, m_Dy = 0; // the whole dog
    double m_Sit = 0;          // 0 standing .. 1 sitting
    double m_Crouch = 0;       // front lowered, ready to growl
    double m_Paw = 0;          // near front paw raised
    double m_Lean = 0;         // degrees the front swings about the hip
    double m_Tail = 0;         // degrees added to the tail's rest angle
    double m_HeadDx = 0, m_HeadDy = 0;
    double m_HeadTilt = 0; // degrees, positive raises the muzzle
    double m_Mouth = 0;    // 0 closed .. 1 wide open
    double m_Tongue = 0;   // 0 in .. 1 hanging far out
    bool m_Teeth = false;
    bool m_Howl = false; // round mouth, sound rings
    EEyes m_Eyes = eyOpen;
    double m_Ear = 0; // degrees the ear swings
    bool m_XRay = false;
    unsigned m_Sparks = 0; // seed of the shock's sparks, 0 none
    double m_Puff = 0;     // cough cloud, 0 none
    int m_Motion = 0;      // shake lines: -1 left, +1 right
};

void gDrawPoodle(cairo_t* cr, const cPoodlePose& pose);

// The sprites, frame by frame.
void gDrawElectroDog(cairo_t* cr, int frame);
void gDrawHocken(cairo_t* cr, int frame);
void gDrawHeadBase(cairo_t* cr, int frame);
void gDrawHeadRidge(cairo_t* cr, int frame);
void gDrawBodyBase(cairo_t* cr, int frame);
void gDrawBodyRidge(cairo_t* cr, int frame);
void gDrawBodyNaked(cairo_t* cr, int frame);
void gDrawHeadPanting(cairo_t* cr, int frame);
void gDrawGrowl(cairo_t* cr, int frame);
void gDrawPawing(cairo_t* cr, int frame);
void gDrawCough(cairo_t* cr, int frame);
void gDrawShake(cairo_t* cr, int frame);
void gDrawTailFull(cairo_t* cr, int frame);
void gDrawTailNaked(cairo_t* cr, int frame);
void gDrawWag(cairo_t* cr, int frame);
void gDrawHeadHowl(cairo_t* cr, int frame);
// Cut hair flying around the dog while it is shaved.
void gDrawClouds(cairo_t* cr, int frame);
