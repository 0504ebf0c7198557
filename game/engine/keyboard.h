// iKeyboard: keys typed into the video device's window, made by name
// through the plug-in system ("cDefaultKeyboard"). Characters come as
// typed; the help key F1 comes as kyHelp.
//
// Virtual operations after cObject's, in slot order: KeyPending, ReadKey,
// Reset.
#pragma once

#include "dravonapi.h"
#include "qel_object.h"

class DRAVONAPI iKeyboard : public cObject
{
    QEL_DECLARE_CLASS(iKeyboard)

public:
    enum EKey
    {
        kyBackspace = 8,
        kyEnter = 13,
        kyEscape = 27,
        kySpace = 32,
        kyHelp = 300
    };

    // True when a key waits that ReadKey has not returned yet.
    virtual bool KeyPending() = 0;
    // The next waiting key, 0 when none waits.
    virtual unsigned short ReadKey() = 0;
    // Forgets every waiting key.
    virtual void Reset() = 0;
};
