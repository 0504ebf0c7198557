#include "pp_chunksystem.h"

#include "qel_log.h"
#include "qel_streamread.h"

QEL_DEFINE_CLASS(cChunkSystem, cObject, "cChunkSystem", idiChunkSys, true)

uint64_t cChunkSystem::cStreamFile::GetSize()
{
    int size = m_Stream ? m_Stream->GetSize() : -1;
    return size < 0 ? 0 : uint64_t(size);
}

bool cChunkSystem::cStreamFile::ReadAt(uint64_t offset, void* buffer, size_t count)
{
    return m_Stream && offset <= 0x7FFFFFFF && m_Stream->Seek(int(offset)) &&
           cStreamRead::ReadExactly(m_Stream, buffer, count);
}

bool cChunkSystem::cStreamFile::WriteAt(uint64_t offset, const void* data, size_t count)
{
    if (!m_Stream || offset > 0x7FFFFFFF || !m_Stream->Seek(int(offset)))
        return false;
    for (const char* from = static_cast<const char*>(data); count > 0;)
    {
        int n = m_Stream->Write(from, count > 0x10000000 ? 0x10000000 : int(count));
        if (n <= 0)
            return false;
        from += n;
        count -= size_t(n);
    }
    return true;
}

bool cChunkSystem::cStreamFile::Flush()
{
    return m_Stream != nullptr;
}

namespace
{
// Entry streams whose holders still had them when their archive went: they
// stay alive, reading nothing, as long as the library.
std::mutex gOrphansLock;
std::vector<std::unique_ptr<cChunkStream>> gOrphans;
} // namespace

cChunkSystem::cChunkSystem() {}

cChunkSystem::~cChunkSystem()
{
    Detach();
    std::lock_guard<std::mutex> hold(gOrphansLock);
    for (auto& stream : m_Streams)
        if (stream->IsInUse())
            gOrphans.push_back(std::move(stream));
}

void cChunkSystem::logError(const char* what)
{
    trace(cLog::ltError, "cChunkSystem: %s: %s", what, m_Archive.GetError().c_str());
}

bool cChunkSystem::Attach(iIOStream* archive)
{
    Detach();
    m_File.m_Stream = archive;
    bool created = archive && archive->GetSize() == 0;
    bool attached = created ? m_Archive.Create(m_File) : m_Archive.Attach(m_File);
    m_Writable = attached && (created || probeWritable());
    if (!attached)
    {
        logError("cannot attach the archive");
        m_File.m_Stream = nullptr;
    }
    return attached;
}

// Entries reach the archive file when their streams close; an archive
// whose file was opened for reading only would lose them. Writing the first
// byte back in place tells, without changing the file. A new archive has
// just written its header, so its file takes writes.
bool cChunkSystem::probeWritable()
{
    char first;
    return m_File.ReadAt(0, &first, 1) && m_File.WriteAt(0, &first, 1);
}

// Entry streams still open are closed first (written ones are stored), each
// once no other thread is inside it, so that none reads while the file goes.
void cChunkSystem::Detach()
{
    for (auto& stream : m_Streams)
        stream->Abandon();
    if (m_Archive.IsAttached() && !m_Archive.Detach())
        logError("cannot write the archive");
    m_File.m_Stream = nullptr;
    m_Writable = false;
}

// A closed entry stream to use again, or a new one.
cChunkStream* cChunkSystem::freeStream()
{
    for (auto& stream : m_Streams)
        if (!stream->IsInUse())
            return stream.get();
    m_Streams.push_back(std::make_unique<cChunkStream>());
    return m_Streams.back().get();
}

iIOStream* cChunkSystem::OpenChunk(int index)
{
    if (index < 0 || index >= m_Archive.GetEntryCount())
        return nullptr;
    if (m_Archive.IsDirectory(index))
    {
        m_Archive.EnterDirectory(index);
        return nullptr;
    }
    cChunkStream* stream = freeStream();
    if (!m_Archive.OpenEntry(index, stream->GetView()))
    {
        logError("cannot open an entry");
        return nullptr;
    }
    return stream;
}

void cChunkSystem::GoToRoot()
{
    m_Archive.GoToRoot();
}

iIOStream* cChunkSystem::CreateChunk(int, int, const cString& name)
{
    if (!m_Writable)
    {
        trace(cLog::ltError, "cChunkSystem: cannot create an entry: the archive is open for reading only");
        return nullptr;
    }
    cChunkStream* stream = freeStream();
    if (!m_Archive.AddFile(name.GetReadPtr(), stream->GetWriter()))
    {
        logError("cannot create an entry");
        return nullptr;
    }
    return stream;
}

int cChunkSystem::FindChunk(const cString& name, int)
{
    return m_Archive.FindEntry(name.GetReadPtr());
}

void cChunkSystem::BeginLookup()
{
    m_Archive.GoToRoot();
}

void cChunkSystem::AbortLookup()
{
    m_Archive.GoToRoot();
}

int cChunkSystem::GetChunkCount()
{
    return m_Archive.GetEntryCount();
}

cString cChunkSystem::GetChunkName(int index)
{
    return m_Archive.GetEntryName(index).c_str();
}

bool cChunkSystem::IsDirectory(int index)
{
    return m_Archive.IsDirectory(index);
}
