// cBodyPart: one of the poodle's three pieces (head, body, tail), playing
// frames of an animation of gBodyAnims. It has no virtual destructor, so
// nothing derives from it.
#pragma once

class cSprite;

struct BodyAnimation
{
    enum
    {
        partHead = 8,
        partBody = 4,
        partTail = 2
    };
    enum
    {
        flagPingPong = 1,
        flagLoop = 2,
        flagRest = 0x10
    };

    int parts;
    int frames;
    float speed;
    int flags;
    cSprite** sprite;
};

enum
{
    kBodyAnimCount = 16
};
extern const BodyAnimation gBodyAnims[kBodyAnimCount];

class cBodyPart final
{
public:
    cBodyPart();
    virtual void Update();
    virtual void Draw();
    // Starts the animation at its first frame; -1 shows nothing.
    virtual void Play(int anim);

    int m_Anim;
    float m_Frame;
    float m_Speed;
};
