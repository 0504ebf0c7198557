// cResourceStream: a resource of the executable as a read-only stream,
// URL "resource://" + name, read from the RCDATA resources (mode 2 only).
#pragma once

#include "qel_object.h"
#include "qel_stream.h"

class cResourceStream : public cObject, public iIOStream
{
    QEL_DECLARE_CLASS(cResourceStream)

public:
    cResourceStream();

    bool Open(const cUrl& url, int mode) override;
    void Close() override;
    int GetSize() override;
    int GetPosition() override;
    bool Seek(int position) override;
    int Read(void* buffer, int count) override;
    int Write(const void* data, int count) override;

private:
    const char* m_Data;
    int m_Size;
    int m_Position;
};
