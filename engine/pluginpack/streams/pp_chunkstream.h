// cChunkStream: an entry of an archive as a stream, either reading a file
// entry or writing a new one. Made and owned by its cChunkSystem; Close
// ends the use and the archive reuses the object. Every call holds the
// stream's lock, so the archive may close a stream that another thread
// reads (Abandon): its reads then give nothing, and the object stays
// alive for its holder, to be closed like any other (README, "Threads").
#pragma once

#include "qel_archiveview.h"
#include "qel_archivewriter.h"
#include "qel_object.h"
#include "qel_stream.h"

#include <mutex>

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

    // Open, or closed by its archive but not yet by its holder.
    bool IsInUse() const;
    // Taken by the archive while it opens the stream, which is not in use.
    cArchiveView& GetView() { return m_View; }
    cArchiveWriter& GetWriter() { return m_Writer; }
    // For the archive as it lets go of its file: ends the use (a written
    // entry is stored) while the holder still has the stream.
    void Abandon();

private:
    void closeEntry();

    mutable std::mutex m_Lock;
    cArchiveView m_View;
    cArchiveWriter m_Writer;
    bool m_Abandoned = false;
};
