// cFileStream: a Windows file as a stream, URL "file://" + path.
// Modes: 1 creates (or empties) the file for writing, 2 opens an existing
// file for reading, 3 opens or creates it for reading and writing.
#pragma once

#include "qel_object.h"
#include "qel_stream.h"

#include <windows.h>

class cFileStream : public cObject, public iIOStream
{
    QEL_DECLARE_CLASS(cFileStream)

public:
    cFileStream();
    ~cFileStream() override;

    bool Open(const cUrl& url, int mode) override;
    void Close() override;
    int GetSize() override;
    int GetPosition() override;
    bool Seek(int position) override;
    int Read(void* buffer, int count) override;
    int Write(const void* data, int count) override;

private:
    HANDLE m_File;
};
