// cEditBox: a copy of the system edit control, single or multi-line, with
// its clipboard, line and selection operations.
#pragma once

#include "qel_api.h"
#include "win_event.h"
#include "win_window.h"

class QELAPI cEditBox : public cWindow
{
    QEL_DECLARE_WINDOW(cEditBox)
public:
    cEditBox();

    void Create(const cString& text, int x, int y, int width, int height, bool multiLine, bool readOnly,
                bool numbersOnly, bool clientEdge);

    void CopySelection() { SendMessageA(WM_COPY, 0, 0); }
    void CutSelection() { SendMessageA(WM_CUT, 0, 0); }
    void PasteSelection() { SendMessageA(WM_PASTE, 0, 0); }
    void ClearSelection() { SendMessageA(WM_CLEAR, 0, 0); }

    int GetCharacterLimit() { return SendMessageA(EM_GETLIMITTEXT, 0, 0); }
    void SetCharacterLimit(int limit) { SendMessageA(EM_SETLIMITTEXT, limit, 0); }

    int GetLineCount() { return SendMessageA(EM_GETLINECOUNT, 0, 0); }
    // The index of the line's first character in the whole text.
    int GetLineIndex(int line);
    int GetLineLength(int line);
    // The line's text without its line break.
    cString GetLine(int line);

    // Exactly the selected characters.
    cString GetSelectedText();
    void ReplaceSelection(const cString& text);
    // end is the first character after the selection.
    void SelectText(int start, int end);

    ESender& GetChangeHandler() { return m_Events[evChange]; }
    ESender& GetUpdateHandler() { return m_Events[evUpdate]; }
    ESender& GetMaximumReachedHandler() { return m_Events[evMaximumReached]; }
    ESender& GetSetFocusHandler() { return m_Events[evSetFocus]; }
    ESender& GetKillFocusHandler() { return m_Events[evKillFocus]; }

    // Fires the event of the five edit notifications and swallows them.
    bool OnRoutedCommand(unsigned long code) override;

private:
    enum
    {
        evChange,
        evUpdate,
        evMaximumReached,
        evSetFocus,
        evKillFocus,
        kEvents
    };

    ESender m_Events[kEvents];
};
