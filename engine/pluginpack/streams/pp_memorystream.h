// cMemoryStream: a named block of memory as a stream, URL "memory://" +
// name. The blocks live as long as the plug-in library, so what one stream
// wrote another can read. Modes: 1 empties (or makes) the block for
// writing, 2 reads an existing block, 3 reads and writes (making it when
// missing). Streams may be opened on any thread; the bytes of a block
// that one thread writes are the callers' to order against its readers.
#pragma once

#include "qel_object.h"
#include "qel_stream.h"

#include <string>
#include <vector>

class cMemoryStream : public cObject, public iIOStream
{
    QEL_DECLARE_CLASS(cMemoryStream)

public:
    cMemoryStream();

    bool Open(const cUrl& url, int mode) override;
    void Close() override;
    int GetSize() override;
    int GetPosition() override;
    bool Seek(int position) override;
    int Read(void* buffer, int count) override;
    int Write(const void* data, int count) override;

private:
    int position();

    std::vector<char>* m_Block;
    int m_Position;
    bool m_Writable;
};
