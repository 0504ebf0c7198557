// cChunkSystem: a .qel archive read through the stream of its file. An
// empty stream that can be written becomes a new archive. Entry streams
// are cChunkStream objects owned by the archive; Detach closes those still
// open, and the ones their holders have not closed yet outlive the archive
// (README, "Threads").
#pragma once

#include "pp_chunkstream.h"
#include "qel_archive.h"
#include "qel_chunksys.h"
#include "qel_object.h"

#include <memory>
#include <vector>

class cChunkSystem : public cObject, public iChunkSys
{
    QEL_DECLARE_CLASS(cChunkSystem)

public:
    cChunkSystem();
    ~cChunkSystem() override;

    bool Attach(iIOStream* archive) override;
    void Detach() override;
    iIOStream* OpenChunk(int index) override;
    void GoToRoot() override;
    iIOStream* CreateChunk(int type, int flags, const cString& name) override;
    int FindChunk(const cString& name, int flags) override;
    void BeginLookup() override;
    void AbortLookup() override;
    int GetChunkCount() override;
    cString GetChunkName(int index) override;
    bool IsDirectory(int index) override;

private:
    // The archive file: the stream, addressed by offset. m_Archive makes
    // every access under its lock (Seek and Read are one step), so entry
    // streams may be read on other threads, the music's on the mixer's.
    class cStreamFile : public iByteFile
    {
    public:
        iIOStream* m_Stream = nullptr;
        uint64_t GetSize() override;
        bool ReadAt(uint64_t offset, void* buffer, size_t count) override;
        bool WriteAt(uint64_t offset, const void* data, size_t count) override;
        bool Flush() override;
    };

    cChunkStream* freeStream();
    void logError(const char* what);
    bool probeWritable();

    cArchive m_Archive;
    cStreamFile m_File;
    // Whether entries written into the archive can reach its file.
    bool m_Writable = false;
    std::vector<std::unique_ptr<cChunkStream>> m_Streams;
};
