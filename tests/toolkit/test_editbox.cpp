/*
 * Drives real edit controls on a probe form and compares text, selection, line data and events
 * with what a Windows edit box should give. Most tests get their box from makeEdit, act on it
 * through the toolkit's methods or through posted keys, and then read the control back. Event
 * recorders and a text reader are hooked to the box's handlers to show what is reported and when.
 * The form is declared before the box, so the box is destroyed first.
 */
#include "toolkit_support.h"
#include "win_editbox.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// SetChild comes before Create, because the child window needs its parent when it is made. The
// object lives on the heap, so its address stays the same when ownership passes to the caller.
std::unique_ptr<cEditBox> makeEdit(cProbeForm& form, const char* text, bool multiLine)
{
    std::unique_ptr<cEditBox> edit(new cEditBox);
    edit->SetChild(&form, 0);
    edit->Create(text, 10, 10, 300, 120, multiLine, false, false, true);
    return edit;
}
} // namespace

TEST(EditBox, SelectedText)
{
    cProbeForm form;
    auto edit = makeEdit(form, "hello world", false);
    const struct
    {
        int m_Start, m_End;
        const char* m_Want;
    } cases[] = {{4, 7, "o w"}, {3, 3, ""}, {0, 11, "hello world"}, {6, -1, "world"}};
    for (const auto& c : cases)
    {
        edit->SelectText(c.m_Start, c.m_End);
        EXPECT_STREQ(c.m_Want, edit->GetSelectedText()) << c.m_Start << ".." << c.m_End;
    }
    edit->SelectText(6, 11);
    edit->ReplaceSelection("there");
    EXPECT_STREQ("hello there", edit->GetText());
}

TEST(EditBox, Lines)
{
    cProbeForm form;
    auto edit = makeEdit(form, "first\r\n\r\nthird line\r\nx", true);
    EXPECT_EQ(4, edit->GetLineCount());
    const char* lines[] = {"first", "", "third line", "x"};
    for (int i = 0; i < 4; i++)
        EXPECT_STREQ(lines[i], edit->GetLine(i)) << "line " << i;
    EXPECT_EQ(0, edit->GetLineLength(1));
    // Both characters of a line break count: "first" takes 0 to 4, its break 5 and 6, the empty
    // line's break 7 and 8, so the third line starts at 9.
    EXPECT_EQ(9, edit->GetLineIndex(2));
    EXPECT_EQ(10, edit->GetLineLength(2));

    // Four lines make 3 the last valid index. gMessageOf gives "no exception" when nothing is
    // thrown, so a missing check would fail the comparison too.
    EXPECT_EQ("Line-index out of range while retrieving editbox-line.", gMessageOf([&] { edit->GetLine(4); }));
    EXPECT_EQ("Editbox line index out of range while retrieving a character index",
              gMessageOf([&] { edit->GetLineIndex(4); }));
    EXPECT_EQ("Editbox line index out of range while retrieving a character index",
              gMessageOf([&] { edit->GetLineLength(9); }));
}

TEST(EditBox, CharacterLimitAndClipboard)
{
    cProbeForm form;
    auto edit = makeEdit(form, "", false);
    edit->SetCharacterLimit(5);
    EXPECT_EQ(5, edit->GetCharacterLimit());
    cEventRecorder maximum;
    edit->GetMaximumReachedHandler().Set(&maximum, &cEventRecorder::OnEvent);
    // Eight characters meet a limit of 5: the first five go in and the maximum is reported once,
    // not per lost character.
    edit->ReplaceSelection("abcdefgh");
    EXPECT_STREQ("abcde", edit->GetText());
    EXPECT_EQ(1u, maximum.m_Senders.size());

    // Cutting 1 to 3 takes "bc" and leaves "ade"; pasting at 3 gives "adebc", which just fits the
    // limit of 5.
    edit->SelectText(1, 3);
    edit->CutSelection();
    EXPECT_STREQ("ade", edit->GetText());
    edit->SelectText(3, 3);
    edit->PasteSelection();
    EXPECT_STREQ("adebc", edit->GetText());
    edit->SelectText(0, 1);
    edit->ClearSelection();
    EXPECT_STREQ("debc", edit->GetText());
}

TEST(EditBox, ChangesFireEventsNotTheParent)
{
    cProbeForm form;
    auto edit = makeEdit(form, "", false);
    cEventRecorder changes, updates;
    edit->GetChangeHandler().Set(&changes, &cEventRecorder::OnEvent);
    edit->GetUpdateHandler().Set(&updates, &cEventRecorder::OnEvent);
    edit->ReplaceSelection("typed");
    EXPECT_EQ(1u, changes.m_Senders.size());
    EXPECT_EQ(1u, updates.m_Senders.size());
    EXPECT_EQ(edit.get(), changes.m_Senders[0]);
    // The box's own handlers take the notifications, so none of them shows up as a command at the
    // form.
    EXPECT_TRUE(form.m_Commands.empty());
}

TEST(EditBox, NotificationRoutes)
{
    cProbeForm form;
    auto edit = makeEdit(form, "", true);
    // Each pair joins a notification code to an index in the handler list, so EN_MAXTEXT with 2
    // means the maximum handler. -1 stands for a code that none of the listed handlers serves.
    gCheckCommandRoutes(form, *edit,
                        {&edit->GetChangeHandler(), &edit->GetUpdateHandler(), &edit->GetMaximumReachedHandler(),
                         &edit->GetSetFocusHandler(), &edit->GetKillFocusHandler()},
                        {{EN_CHANGE, 0},
                         {EN_UPDATE, 1},
                         {EN_MAXTEXT, 2},
                         {EN_SETFOCUS, 3},
                         {EN_KILLFOCUS, 4},
                         {EN_HSCROLL, -1},
                         {EN_ERRSPACE, -1}});
}

namespace
{
// Reads the edit box's text on each change, or the failure of reading it.
class cTextReader : public cObject
{
public:
    explicit cTextReader(cEditBox& edit) : m_Edit(edit) {}
    void OnChange(void*)
    {
        // The exception is caught here and its message stored like a text, so a failed read shows
        // up in the final comparison of m_Seen.
        std::string failure = gMessageOf([&] { m_Seen.push_back(m_Edit.GetText().GetPtr()); });
        if (failure != "no exception")
            m_Seen.push_back(failure);
    }

    cEditBox& m_Edit;
    std::vector<std::string> m_Seen;
};
} // namespace

TEST(EditBox, TextEmptiedByTypingReadsEmpty)
{
    cProbeForm form;
    auto edit = makeEdit(form, "ab", false);
    cTextReader reader(*edit);
    edit->GetChangeHandler().Set(&reader, &cTextReader::OnChange);
    SetFocus(edit->GetHandle());
    edit->SelectText(2, 2);
    // Three backspaces for two characters: the text goes from "ab" to "a" to "", and the last one
    // finds nothing to delete, so no third change is reported.
    for (int i = 0; i < 3; i++)
    {
        PostMessageA(edit->GetHandle(), WM_KEYDOWN, VK_BACK, 0);
        PostMessageA(edit->GetHandle(), WM_CHAR, VK_BACK, 0);
        gPumpMessages();
    }
    EXPECT_EQ((std::vector<std::string>{"a", ""}), reader.m_Seen);
    EXPECT_EQ(0, edit->GetTextLength());

    // A text length of 0 can mean an empty text or a failed call; this checks that the second case
    // is still told apart.
    cEditBox gone;
    gone.SetHandle(reinterpret_cast<HWND>(0x7ffe));
    EXPECT_THROW(gone.GetText(), cException) << "a handle that names no window still fails";
    // Cleared so that the object is not destroyed while holding a made-up handle.
    gone.SetHandle(nullptr);
}
