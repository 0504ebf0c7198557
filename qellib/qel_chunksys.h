// iChunkSys: an archive of entries in a tree of directories, read through
// an iIOStream. The stream manager resolves "chunk://dir\\...\\name" URLs
// through BeginLookup, GoToRoot, FindChunk and OpenChunk of each registered
// archive, and AbortLookup when a directory is missing or is a file (whose
// stream it closes again). Used by one thread at a time; the stream manager
// serialises its lookups (README, "Threads").
#pragma once

#include "qel_api.h"
#include "qel_stream.h"

class QELAPI iChunkSys
{
public:
    virtual ~iChunkSys();
    // Reads the archive from the stream; false when it is no valid archive.
    virtual bool Attach(iIOStream* archive) = 0;
    // Closes the entry streams still open (a written one is stored), writes
    // back what was created and lets go of the stream.
    virtual void Detach() = 0;
    // For a file entry of the current directory a stream to read it; a
    // directory entry becomes the current directory (and gives null);
    // null for a negative or unknown index.
    virtual iIOStream* OpenChunk(int index) = 0;
    virtual void GoToRoot() = 0;
    // A new file entry in the current directory and a stream to write it.
    virtual iIOStream* CreateChunk(int type, int flags, const cString& name) = 0;
    // Index of the named entry in the current directory, negative if none.
    virtual int FindChunk(const cString& name, int flags) = 0;
    virtual void BeginLookup() = 0;
    virtual void AbortLookup() = 0;
    // The entries of the current directory.
    virtual int GetChunkCount() = 0;
    virtual cString GetChunkName(int index) = 0;
    virtual bool IsDirectory(int index) = 0;
};
