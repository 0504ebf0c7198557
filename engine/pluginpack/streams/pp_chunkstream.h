// cChunkStream: an entry of an archive as a stream, either reading a file
// entry or writing a new one. Made and owned by its cChunkSystem; Close
// ends the use and the archive reuses the object.
#pragma once

#include "qel_archiveview.h"
#include "qel_archivewriter.h"
#include "qel_object.h"
#include "qel_stream.h"

class cChunkStream : public cObject, public iIOStream
{
    QEL_DECLARE_CLASS(cChunkStream)

public:
    cChunkStream();

    // Entry streams are not opened by URL: the archive opens them.
    bool Open(const cUrl& url, int mode) override;
    void Close() override;
    int GetSize() override;
    int GetPosition() override;
    bool Seek(int position) override;
    int Read(void* buffer, int count) override;
    int Write(const void* data, int count) override;

    bool IsInUse() const { return m_View.IsOpen() || m_Writer.IsOpen(); }
    cArchiveView& GetView() { return m_View; }
    cArchiveWriter& GetWriter() { return m_Writer; }

private:
    cArchiveView m_View;
    cArchiveWriter m_Writer;
};
