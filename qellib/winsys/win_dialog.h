// cDialog: a modal dialog made from a dialog template resource. The template
// is the resource numbered with the dialog's control identifier (SetChild),
// loaded from the dialog's module. Control objects registered as children
// with SetChild(dialog, id) are bound to the template's controls of the same
// identifier when the dialog starts: they then receive the controls'
// messages as if they had made the windows themselves.
//
// A dialog's window never comes from a registered class, so MakeClassName
// and ClassReg stay abstract: concrete dialogs are derived classes.
#pragma once

#include "qel_api.h"
#include "win_window.h"

class QELAPI cDialog : public cWindow
{
    QEL_DECLARE_CLASS(cDialog)
public:
    cDialog();
    ~cDialog() override;

    // Binds the children; an override calls this version to keep them bound.
    bool OnInitDialog() override;
    // Cancel (IDCANCEL) calls OnCancel.
    bool OnCommand(unsigned long wParam, unsigned long lParam) override;
    // What a dialog procedure answers for a message it leaves to the system.
    LRESULT CallDefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    virtual void EndDialog(int result);
    // Ends the dialog with -1.
    virtual void OnCancel();

    // Runs the dialog; the value given to EndDialog, or -1 when the system
    // could not create it.
    int DoModal();
};
