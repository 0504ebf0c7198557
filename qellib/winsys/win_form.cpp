/*
 * Runs a top-level window: Create turns a client size into an outer one and makes the window, and
 * closing it posts the quit message. The size limits are shared by the setters, fitWindow and
 * OnGetMinMaxInfo. The setters keep the minimum from passing the maximum and refit a window that
 * exists; OnGetMinMaxInfo applies the same limits while the user drags.
 */
#include "win_form.h"

#include "win_check.h"

QEL_DEFINE_WINDOW(cForm, "cForm")

namespace
{
const int kNoLimit = -1;
const int kDefaultPosition = -1;
const int kCentred = -2;
const unsigned long kResizableStyle = WS_VISIBLE | WS_OVERLAPPEDWINDOW;
const unsigned long kFixedStyle = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// An extent of 800 on a screen 1920 wide is centred at (1920 - 800) / 2 = 560. The codes take up
// -1 and -2, so neither can be used as a real coordinate.
int placed(int position, int screen, int extent)
{
    if (position == kDefaultPosition)
        return CW_USEDEFAULT;
    if (position == kCentred)
        return (screen - extent) / 2;
    return position;
}

// A limit that a size passes: below a minimum when growing, above a maximum
// when shrinking.
bool beyond(int value, int limit, bool grow)
{
    return limit != kNoLimit && (grow ? value < limit : value > limit);
}
} // namespace

cForm::cForm() : m_MinSize(kNoLimit, kNoLimit), m_MaxSize(kNoLimit, kNoLimit) {}

cForm::~cForm() {}

void cForm::ClassReg()
{
    RegisterFromScratch(m_DefaultProc, m_Registered, __FILE__, __LINE__);
}

bool cForm::OnClose()
{
    // This only queues WM_QUIT; the handler returns before the message loop sees it.
    PostQuitMessage(0);
    return true;
}

bool cForm::OnGetMinMaxInfo(MINMAXINFO* info)
{
    // A half without a limit leaves the system's own default in info.
    if (m_MinSize.m_Width != kNoLimit)
        info->ptMinTrackSize.x = m_MinSize.m_Width;
    if (m_MinSize.m_Height != kNoLimit)
        info->ptMinTrackSize.y = m_MinSize.m_Height;
    if (m_MaxSize.m_Width != kNoLimit)
        info->ptMaxTrackSize.x = m_MaxSize.m_Width;
    if (m_MaxSize.m_Height != kNoLimit)
        info->ptMaxTrackSize.y = m_MaxSize.m_Height;
    return true;
}

void cForm::Create(const cString& caption, int x, int y, int width, int height, bool resizable)
{
    ClassReg();
    x = placed(x, GetSystemMetrics(SM_CXSCREEN), width);
    y = placed(y, GetSystemMetrics(SM_CYSCREEN), height);
    unsigned long style = resizable ? kResizableStyle : kFixedStyle;
    RECT outer = {0, 0, width, height};
    // FALSE counts no menu bar, so one attached later takes its height from the client area.
    QEL_WIN32_CHECK(AdjustWindowRectEx(&outer, style, FALSE, 0));
    InternalCreate(caption, style, 0, x, y, outer.right - outer.left, outer.bottom - outer.top);
}

void cForm::SetMenu(cMenu& menu)
{
    QEL_WIN32_CHECK(::SetMenu(m_hWnd, menu.GetHandle()));
}

cMenu cForm::GetMenu()
{
    return cMenu(::GetMenu(m_hWnd));
}

void cForm::RemoveMenu()
{
    QEL_REQUIRE(::SetMenu(m_hWnd, nullptr), "Could not remove menu from form");
}

void cForm::RedrawMenu()
{
    QEL_WIN32_CHECK(DrawMenuBar(m_hWnd));
}

void cForm::SetMinSize(const tSize<int>& size)
{
    m_MinSize = size;
    // The maximum wins over a larger minimum: with a maximum width of 800, asking for 1000 stores
    // 800.
    if (m_MaxSize.m_Width != kNoLimit && m_MinSize.m_Width > m_MaxSize.m_Width)
        m_MinSize.m_Width = m_MaxSize.m_Width;
    if (m_MaxSize.m_Height != kNoLimit && m_MinSize.m_Height > m_MaxSize.m_Height)
        m_MinSize.m_Height = m_MaxSize.m_Height;
    fitWindow(m_MinSize, true);
}

void cForm::SetMaxSize(const tSize<int>& size)
{
    m_MaxSize = size;
    // Here the minimum wins. It needs no test for kNoLimit, since -1 is below every real width.
    if (m_MaxSize.m_Width != kNoLimit && m_MaxSize.m_Width < m_MinSize.m_Width)
        m_MaxSize.m_Width = m_MinSize.m_Width;
    if (m_MaxSize.m_Height != kNoLimit && m_MaxSize.m_Height < m_MinSize.m_Height)
        m_MaxSize.m_Height = m_MinSize.m_Height;
    fitWindow(m_MaxSize, false);
}

// Grows the window to a new minimum or shrinks it to a new maximum; a window
// within the limit keeps its size.
void cForm::fitWindow(const tSize<int>& limit, bool grow)
{
    // Before Create there is no window to fit; the stored limit takes effect when the user
    // resizes.
    if (!m_hWnd)
        return;
    tSize<int> size = GetWindowRect().GetSize();
    tSize<int> fitted(beyond(size.m_Width, limit.m_Width, grow) ? limit.m_Width : size.m_Width,
                      beyond(size.m_Height, limit.m_Height, grow) ? limit.m_Height : size.m_Height);
    if (fitted != size)
        Resize(fitted);
}

void cForm::EnableSystemMenu()
{
    SetStyle(GetStyle() | WS_SYSMENU);
    Update();
}

void cForm::DisableSystemMenu()
{
    // Without WS_SYSMENU the title bar loses its buttons along with the window menu.
    SetStyle(GetStyle() & ~static_cast<unsigned long>(WS_SYSMENU));
    Update();
}
