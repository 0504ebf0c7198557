// cControl: base of every toolkit object, windows and menus alike. It only
// carries a tag for the user of the control; the toolkit never reads it.
#pragma once

#include "qel_api.h"
#include "qel_object.h"

class QELAPI cControl : public cObject
{
    QEL_DECLARE_CLASS(cControl)
public:
    cControl() : m_Tag(0) {}

    int GetTag() const { return m_Tag; }
    void SetTag(int tag) { m_Tag = tag; }

protected:
    int m_Tag;
};
