// iSerializable: an object that writes its own data to a stream after its
// class identifier and reads it back. A class implementing it derives from
// it besides cObject and puts idiSerializable in its descriptor.
#pragma once

#include "qel_api.h"
#include "qel_stream.h"

class QELAPI iSerializable
{
public:
    virtual ~iSerializable();
    virtual void Save(iIOStream* stream) = 0;
    virtual void Load(iIOStream* stream) = 0;
};
