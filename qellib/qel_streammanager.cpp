#include "qel_streammanager.h"

#include "qel_crc.h"
#include "qel_log.h"
#include "qel_object.h"
#include "qel_pluginsystem.h"

#include <cstdint>
#include <mutex>

cStreamManager* cStreamManager::theInstance = nullptr;

namespace
{
struct sProtocol
{
    const char* m_Name;
    const char* m_Class;
};

// Tested in this order, without regard to case.
const sProtocol gProtocols[] = {
    {"file", "cFileStream"}, {"memory", "cMemoryStream"}, {"resource", "cResourceStream"},
    {"ftp", "cFtpStream"},   {"http", "cHttpStream"},
};

unsigned long classID(const char* name)
{
    return static_cast<unsigned long>(gCRC32(name));
}

template <class T>
T* interfaceOf(cObject* object)
{
    return dynamic_cast<T*>(object);
}

// Held while the list of archives changes and while one archive is walked
// for an entry (its current directory and its free entry streams are one
// lookup's state). Nothing under it calls the plug-in system, whose
// objects may use the manager from their constructors and destructors.
// Never destroyed: a global object's destructor may delete the manager.
std::mutex& archivesLock()
{
    static std::mutex* lock = new std::mutex;
    return *lock;
}
} // namespace

cStreamManager::cStreamManager()
{
    theInstance = this;
}

// The archives go newest first, each before its file stream, so what was
// written into them reaches their files.
cStreamManager::~cStreamManager()
{
    while (m_ChunkSystems.GetLength() > 0)
        Unregister(m_ChunkSystems[m_ChunkSystems.GetLength() - 1].m_Archive);
    if (theInstance == this)
        theInstance = nullptr;
}

void cStreamManager::New()
{
    if (theInstance)
    {
        trace(cLog::ltWarning, "Stream manager exists already; the existing one is kept.");
        return;
    }
    new cStreamManager;
}

void cStreamManager::Delete()
{
    delete theInstance;
}

cStreamManager* cStreamManager::GetInstance()
{
    return theInstance;
}

iIOStream* cStreamManager::Open(const cUrl& url, int mode)
{
    cString protocol = url.GetProtocol();
    for (const sProtocol& p : gProtocols)
        if (protocol.IsEqualNoCase(p.m_Name))
            return openClass(p.m_Class, url, mode);
    if (protocol.IsEqualNoCase("chunk"))
        return openChunk(url.GetFullFile(), mode);
    return nullptr;
}

// Makes an object of the stream class and opens the URL with it; a stream
// that refuses the URL is destroyed again.
iIOStream* cStreamManager::openClass(const cString& className, const cUrl& url, int mode)
{
    cPluginSystem* plugins = cPluginSystem::GetInstance();
    cObject* object = plugins->Create(classID(className));
    if (!object)
        return nullptr;
    iIOStream* stream = interfaceOf<iIOStream>(object);
    if (!stream)
    {
        plugins->Destroy(object);
        return nullptr;
    }
    if (stream->Open(url, mode))
        return stream;
    plugins->Destroy(object);
    return nullptr;
}

// Walks the directories of the path in each archive, in registration
// order; the first archive that has them all answers for the entry.
iIOStream* cStreamManager::openChunk(const cString& path, int mode)
{
    tArray<cString> pieces;
    path.Explode(pieces, "/\\", false);
    // No entry name ("chunk://", or a path ending in a separator): nothing
    // to open, and no archive is asked.
    if (pieces.GetLength() == 0 || pieces[pieces.GetLength() - 1].IsEmpty())
        return nullptr;
    const cString& entry = pieces[pieces.GetLength() - 1];
    std::lock_guard<std::mutex> hold(archivesLock());
    for (int i = 0; i < m_ChunkSystems.GetLength(); i++)
    {
        iChunkSys* archive = m_ChunkSystems[i].m_Archive;
        if (!enterDirectories(archive, pieces))
            continue;
        if (mode & iInStream::amWrite)
            return archive->CreateChunk(2, 0, entry);
        return archive->OpenChunk(archive->FindChunk(entry, 0));
    }
    return nullptr;
}

bool cStreamManager::enterDirectories(iChunkSys* archive, const tArray<cString>& pieces)
{
    archive->BeginLookup();
    archive->GoToRoot();
    for (int d = 0; d < pieces.GetLength() - 1; d++)
    {
        int index = archive->FindChunk(pieces[d], 0);
        // A missing piece, or one that is a file (OpenChunk gives its stream,
        // which is closed again: an entry stream, closed as Close does, here
        // under the lookups' lock that openChunk holds), is no directory of
        // this archive.
        iIOStream* file = index < 0 ? nullptr : archive->OpenChunk(index);
        if (file)
            file->Close();
        if (index < 0 || file)
        {
            archive->AbortLookup();
            return false;
        }
    }
    return true;
}

void cStreamManager::Close(iIOStream* stream)
{
    if (!stream)
        return;
    // An entry stream belongs to its archive, and closing a written one
    // changes the archive: that is done under the lookups' lock.
    cObject* object = dynamic_cast<cObject*>(stream);
    if (object && object->GetClassID() == classID("cChunkStream"))
    {
        std::lock_guard<std::mutex> hold(archivesLock());
        stream->Close();
        return;
    }
    stream->Close();
    if (cPluginSystem* plugins = cPluginSystem::GetInstance())
        plugins->Destroy(object);
}

// An archive that cannot be made or refuses its file is not registered:
// its object is destroyed and its file closed again.
iChunkSys* cStreamManager::Register(const cUrl& url, int mode)
{
    iIOStream* stream = Open(url, mode);
    if (!stream)
        return nullptr;
    cPluginSystem* plugins = cPluginSystem::GetInstance();
    cObject* object = plugins->Create(classID("cChunkSystem"));
    iChunkSys* archive = interfaceOf<iChunkSys>(object);
    const char* refusal = !archive ? "no archive class" : !archive->Attach(stream) ? "a damaged archive" : nullptr;
    if (refusal)
    {
        trace(cLog::ltError, "Register: %s is not registered: %s", url.GetText().GetReadPtr(), refusal);
        plugins->Destroy(object);
        Close(stream);
        return nullptr;
    }
    std::lock_guard<std::mutex> hold(archivesLock());
    m_ChunkSystems.Add(sChunkSystem{archive, stream});
    return archive;
}

// The archive leaves the list first, so no lookup reaches it any more; its
// Detach then closes the entry streams still open (a written one is stored)
// and writes the directory, before its file stream is closed.
void cStreamManager::Unregister(iChunkSys* archive)
{
    sChunkSystem found{nullptr, nullptr};
    {
        std::lock_guard<std::mutex> hold(archivesLock());
        for (int i = 0; i < m_ChunkSystems.GetLength() && !found.m_Archive; i++)
            if (m_ChunkSystems[i].m_Archive == archive)
            {
                found = m_ChunkSystems[i];
                m_ChunkSystems.DeleteIndex(i, 1);
            }
    }
    if (!found.m_Archive)
    {
        trace("ChunkSystem(%08x) not found", static_cast<unsigned>(reinterpret_cast<uintptr_t>(archive)));
        return;
    }
    // Without a plug-in system its objects, the archive's too, are gone.
    cPluginSystem* plugins = cPluginSystem::GetInstance();
    if (!plugins)
        return;
    {
        std::lock_guard<std::mutex> hold(archivesLock());
        archive->Detach();
    }
    plugins->Destroy(dynamic_cast<cObject*>(archive));
    Close(found.m_Stream);
}
