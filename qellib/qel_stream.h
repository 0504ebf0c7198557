// The stream interfaces. Every stream the stream manager hands out is an
// iIOStream; stream classes live in plug-in libraries and derive from
// cObject and iIOStream.
//
// Access modes passed to Open: 1 = open for writing (creating or
// truncating), 2 = open for reading.
#pragma once

#include "qel_api.h"
#include "qel_url.h"

class QELAPI iInStream
{
public:
    enum
    {
        amWrite = 1,
        amRead = 2
    };

    virtual ~iInStream();
    // True when the stream is open and usable.
    virtual bool Open(const cUrl& url, int mode) = 0;
    virtual void Close() = 0;
    // Size of the stream's data in bytes, -1 when it cannot be told.
    virtual int GetSize() = 0;
    // Position of the next byte to read or write.
    virtual int GetPosition() = 0;
    // Moves to an absolute position within 0 .. GetSize(); false outside.
    virtual bool Seek(int position) = 0;
    // Reads up to count bytes; returns the number read, 0 at the end.
    virtual int Read(void* buffer, int count) = 0;
};

class QELAPI iOutStream
{
public:
    virtual ~iOutStream();
    // Writes count bytes; returns the number written.
    virtual int Write(const void* data, int count) = 0;
};

class QELAPI iIOStream : public iInStream, public iOutStream
{
};
