/*
 * Carries a device's window events to its listeners through two lists: the device's own and
 * theAll, shared by every device. Opened enters the device in theOpen, which Of searches, and
 * Closing takes it out again. Both lists hold plain pointers and own nothing.
 */
#include "pp_layoutlistener.h"

#include <algorithm>

namespace
{

template <class tItem>
void removeFrom(std::vector<tItem*>& items, tItem* item)
{
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
}

template <class tItem>
bool contains(const std::vector<tItem*>& items, tItem* item)
{
    return std::find(items.begin(), items.end(), item) != items.end();
}

}

std::vector<cLayoutListeners*> cLayoutListeners::theOpen;
std::vector<iLayoutListener*> cLayoutListeners::theAll;
cLayoutListeners* cLayoutListeners::theNewest = nullptr;

cLayoutListeners::cLayoutListeners() : m_Window(nullptr), m_Layout(nullptr) {}

cLayoutListeners::~cLayoutListeners()
{
    Closing();
}

void cLayoutListeners::Opened(HWND window)
{
    // A device opened again first closes its former window, so it stands in theOpen once.
    Closing();
    m_Window = window;
    theOpen.push_back(this);
    theNewest = this;
    tell(theAll, iLayoutListener::evOpened);
}

void cLayoutListeners::Changed()
{
    if (m_Window)
        tell(m_Listeners, iLayoutListener::evLayout);
}

void cLayoutListeners::Closing()
{
    // Makes a second call harmless, as when the destructor follows an explicit Closing.
    if (!m_Window)
        return;
    // The lists are merged without duplicates, so a listener in both hears evClosing once.
    // m_Window is cleared only after the telling, so listeners can still ask for the window.
    std::vector<iLayoutListener*> listeners = m_Listeners;
    for (iLayoutListener* listener : theAll)
        if (!contains(listeners, listener))
            listeners.push_back(listener);
    tell(listeners, iLayoutListener::evClosing);
    m_Listeners.clear();
    removeFrom(theOpen, this);
    // No older window takes over: Newest gives null until another one opens.
    if (theNewest == this)
        theNewest = nullptr;
    m_Window = nullptr;
}

void cLayoutListeners::Subscribe(iLayoutListener* listener)
{
    if (listener && !contains(m_Listeners, listener))
        m_Listeners.push_back(listener);
}

void cLayoutListeners::Unsubscribe(iLayoutListener* listener)
{
    removeFrom(m_Listeners, listener);
}

void cLayoutListeners::SubscribeAll(iLayoutListener* listener)
{
    if (listener && !contains(theAll, listener))
        theAll.push_back(listener);
}

void cLayoutListeners::UnsubscribeAll(iLayoutListener* listener)
{
    removeFrom(theAll, listener);
}

cLayoutListeners* cLayoutListeners::Of(HWND window)
{
    for (cLayoutListeners* device : theOpen)
        if (window && device->m_Window == window)
            return device;
    return nullptr;
}

// The list comes by value, so a listener that changes the subscriptions while told does not
// disturb the loop.
void cLayoutListeners::tell(std::vector<iLayoutListener*> listeners, iLayoutListener::EEvent event)
{
    // A listener told may unsubscribe itself or others: only those still
    // subscribed hear it.
    for (iLayoutListener* listener : listeners)
        if (contains(m_Listeners, listener) || contains(theAll, listener))
            listener->OnLayoutEvent(*this, event);
}
