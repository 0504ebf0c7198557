// Events of the toolkit's controls. An event holds a receiver object and one
// of its member functions; firing calls that function with the control that
// fires (and, for item events, the item concerned). Unset, it does nothing.
// User code sets an event in one line, with the receiver's own member:
//
//   m_Ok.GetClickHandler().Set(this, &cMyForm::OnOk);   // void OnOk(void* sender)
#pragma once

#include "qel_object.h"

#include <type_traits>

template <class... tExtra>
class tEvent
{
public:
    typedef void (cObject::*tHandler)(void* sender, tExtra... extra);

    tEvent() : m_Receiver(nullptr), m_Handler(nullptr) {}

    // The receiver's class derives from cObject; its member takes the
    // sender (and the extra arguments of the event).
    template <class T>
    void Set(T* receiver, void (T::*handler)(void* sender, tExtra... extra))
    {
        static_assert(std::is_base_of<cObject, T>::value, "an event's receiver is a cObject");
        m_Receiver = receiver;
        m_Handler = static_cast<tHandler>(handler);
    }

    void Clear()
    {
        m_Receiver = nullptr;
        m_Handler = nullptr;
    }

    bool IsSet() const { return m_Receiver != nullptr; }

    void Fire(void* sender, tExtra... extra) const
    {
        if (m_Receiver)
            (m_Receiver->*m_Handler)(sender, extra...);
    }

private:
    cObject* m_Receiver;
    tHandler m_Handler;
};

// The event of a control, called with the control.
typedef tEvent<> ESender;

// A notification code and the index of the event of a control it fires.
struct sEventRoute
{
    unsigned int m_Code;
    int m_Event;
};

// The event the table routes code to, or null when the table does not know code.
template <int N>
const ESender* gRoutedEvent(const sEventRoute (&routes)[N], const ESender* events, unsigned int code)
{
    for (const sEventRoute& route : routes)
        if (route.m_Code == code)
            return &events[route.m_Event];
    return nullptr;
}

// Fires the event the table routes code to; true when the table knows code.
template <int N>
bool gFireEvent(const sEventRoute (&routes)[N], const ESender* events, unsigned int code, void* sender)
{
    const ESender* event = gRoutedEvent(routes, events, code);
    if (event)
        event->Fire(sender);
    return event != nullptr;
}
