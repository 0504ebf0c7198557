// cExitCallBack: an action a program registers with the application object
// to run at shutdown. Critical callbacks run even when the program fails.
// The application object keeps only the pointer and never deletes it.
// Header only: every module compiles the few inline members itself.
#pragma once

class cExitCallBack
{
public:
    virtual ~cExitCallBack() {}
    virtual bool IsCritical() { return false; }
    virtual void OnExit() = 0;
};
