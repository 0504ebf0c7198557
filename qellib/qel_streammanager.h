// cStreamManager: opens URLs through the stream classes of the plug-in
// system and resolves "chunk://" URLs in the registered archives.
//
// Threads (README, "Threads"): New and Delete on the main thread; Open,
// Close, Register and Unregister from any thread. A stream is used by the
// thread that holds it. Unregister of an archive whose entry streams are
// still open closes them first (a written entry is stored); they read
// nothing from then on and stay valid for their holders to close. Delete
// unregisters the archives left, newest first, and comes before the plug-in
// system's.
#pragma once

#include "qel_api.h"
#include "qel_array.h"
#include "qel_chunksys.h"
#include "qel_stream.h"
#include "qel_unknown.h"
#include "qel_url.h"

class QELAPI cStreamManager : public cUnknown
{
public:
    static void New();
    static void Delete();
    static cStreamManager* GetInstance();

    virtual ~cStreamManager();

    // A stream open in the mode (1 write, 2 read), or null.
    iIOStream* Open(const cUrl& url, int mode);
    // Closes a stream from Open; entry streams of archives stay alive.
    void Close(iIOStream* stream);
    // Opens the archive file and attaches a new archive object to it.
    iChunkSys* Register(const cUrl& url, int mode);
    void Unregister(iChunkSys* archive);

private:
    cStreamManager();
    cStreamManager(const cStreamManager&) = delete;
    cStreamManager& operator=(const cStreamManager&) = delete;

    iIOStream* openClass(const cString& className, const cUrl& url, int mode);
    iIOStream* openChunk(const cString& path, int mode);
    static bool enterDirectories(iChunkSys* archive, const tArray<cString>& pieces);

    struct sChunkSystem
    {
        iChunkSys* m_Archive;
        iIOStream* m_Stream;
    };

    tArray<sChunkSystem> m_ChunkSystems;

    static cStreamManager* theInstance;
};
