/*
 * Runs a modal dialog from a template: DoModal blocks while messages reach the object through
 * WindowProc, OnInitDialog attaches the child objects to the template's controls, and EndDialog
 * supplies the value DoModal returns.
 */
#include "win_dialog.h"

#include "win_check.h"

QEL_DEFINE_CLASS(cDialog, cWindow, "cDialog", 0, false)

cDialog::cDialog() {}

cDialog::~cDialog() {}

bool cDialog::OnInitDialog()
{
    for (int i = 0; i < m_Children.GetLength(); i++)
    {
        cWindow* child = m_Children[i];
        HWND control = GetDlgItem(m_hWnd, child->GetControlID());
        child->SetHandle(control);
        if (!control)
            continue;
        // The control's own procedure is saved before it is replaced; afterwards it could no
        // longer be read from the window.
        child->SetSuperProc(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(control, GWLP_WNDPROC)));
        SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WindowProc));
        BindHandle(child, control);
    }
    // A second pass, so that each OnCreate finds its siblings' handles already set; a child
    // without a control gets the call too, with a null handle.
    for (int i = 0; i < m_Children.GetLength(); i++)
        m_Children[i]->OnCreate();
    return true;
}

bool cDialog::OnCommand(unsigned long wParam, unsigned long lParam)
{
    if (LOWORD(wParam) == IDCANCEL)
    {
        OnCancel();
        return true;
    }
    return cWindow::OnCommand(wParam, lParam);
}

LRESULT cDialog::CallDefaultProc(UINT, WPARAM, LPARAM)
{
    // Zero tells the dialog manager to do its default processing itself.
    return 0;
}

void cDialog::EndDialog(int result)
{
    QEL_WIN32_CHECK(::EndDialog(m_hWnd, result));
}

void cDialog::OnCancel()
{
    EndDialog(-1);
}

int cDialog::DoModal()
{
    HWND owner = m_Parent ? m_Parent->GetHandle() : nullptr;
    DLGPROC procedure = reinterpret_cast<DLGPROC>(reinterpret_cast<void (*)()>(WindowProc));
    INT_PTR result = DialogBoxParamA(m_hInstance, MAKEINTRESOURCEA(m_ControlID), owner, procedure,
                                     reinterpret_cast<LPARAM>(this));
    return static_cast<int>(result);
}
