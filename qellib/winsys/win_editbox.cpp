/*
 * Wraps the system edit control. Text positions are character indices into the whole text, so the
 * line methods first convert a line number with EM_LINEINDEX. Notifications from the control
 * return through OnRoutedCommand as events.
 */
#include "win_editbox.h"

#include "win_check.h"

QEL_DEFINE_SYSTEM_WINDOW(cEditBox, "EDIT", "cEditBox")

cEditBox::cEditBox()
{
    ClassReg();
}

void cEditBox::Create(const cString& text, int x, int y, int width, int height, bool multiLine, bool readOnly,
                      bool numbersOnly, bool clientEdge)
{
    unsigned long style = WS_VISIBLE | ES_AUTOHSCROLL;
    // ES_WANTRETURN makes Enter start a new line in a dialog instead of pressing the default
    // button.
    if (multiLine)
        style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    if (readOnly)
        style |= ES_READONLY;
    if (numbersOnly)
        style |= ES_NUMBER;
    InternalCreate(text, style, clientEdge ? WS_EX_CLIENTEDGE : 0, x, y, width, height);
}

int cEditBox::GetLineIndex(int line)
{
    // Line -1 stands for the line with the caret.
    int index = SendMessageA(EM_LINEINDEX, line, 0);
    QEL_REQUIRE(index != -1, "Editbox line index out of range while retrieving a character index");
    return index;
}

int cEditBox::GetLineLength(int line)
{
    // EM_LINELENGTH expects a character index, not a line number, hence the conversion.
    return SendMessageA(EM_LINELENGTH, GetLineIndex(line), 0);
}

// EM_GETLINE takes the buffer size in the buffer's first word and copies the
// line without a terminating zero.
cString cEditBox::GetLine(int line)
{
    int index = SendMessageA(EM_LINEINDEX, line, 0);
    QEL_REQUIRE(index != -1, "Line-index out of range while retrieving editbox-line.");
    cString text;
    int length = SendMessageA(EM_LINELENGTH, index, 0);
    if (length == 0)
        return text;
    text.AssureSize(length);
    *reinterpret_cast<WORD*>(text.GetPtr()) = static_cast<WORD>(length);
    // The returned count, not the requested length, decides where the terminating zero goes.
    int copied = SendMessageA(EM_GETLINE, line, reinterpret_cast<LPARAM>(text.GetPtr()));
    text[copied] = 0;
    text.Refresh();
    return text;
}

cString cEditBox::GetSelectedText()
{
    DWORD start = 0;
    DWORD end = 0;
    // The positions are fetched through pointers because the message's return value has just 16
    // bits for each. Without a selection both are equal and the length is 0.
    SendMessageA(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return GetText().Mid(start, end - start);
}

void cEditBox::ReplaceSelection(const cString& text)
{
    // TRUE makes the replacement undoable; with nothing selected the text is inserted at the
    // caret.
    SendMessageA(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.GetReadPtr()));
}

void cEditBox::SelectText(int start, int end)
{
    // The end is exclusive: 2 and 5 select three characters. 0 and -1 select everything, and a
    // start of -1 removes the selection.
    SendMessageA(EM_SETSEL, start, end);
}

bool cEditBox::OnRoutedCommand(unsigned long code)
{
    static const sEventRoute routes[] = {
        {EN_CHANGE, evChange},     {EN_UPDATE, evUpdate},       {EN_MAXTEXT, evMaximumReached},
        {EN_SETFOCUS, evSetFocus}, {EN_KILLFOCUS, evKillFocus},
    };
    return gFireEvent(routes, m_Events, code, this);
}
