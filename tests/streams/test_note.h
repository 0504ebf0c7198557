// Objects for the storage tests: a note that stores its text, and a plain
// object that stores nothing of its own. Both count their loads.
#pragma once

#include "qel_object.h"
#include "qel_serializable.h"

#include <string>

class cTestNote : public cObject, public iSerializable
{
    QEL_DECLARE_CLASS(cTestNote)

public:
    void Save(iIOStream* stream) override;
    void Load(iIOStream* stream) override;

    std::string m_Text;
    static int theLoads;
};

class cTestPlain : public cObject
{
    QEL_DECLARE_CLASS(cTestPlain)
};
