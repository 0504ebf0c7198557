// New bytes always go to the end of the file, and the header is rewritten
// last, after the new directory is in place: until then the file still holds
// its previous, complete state. Space taken by replaced entries and old
// directories is not reused.
#include "qel_archive.h"

#include "qel_deflate.h"

#include <algorithm>
#include <memory>
#include <new>

// Offsets and sizes in the file are 32-bit.
static const uint64_t MaxFileSize = 0xFFFFFFFFu;
// A file is deflated only when that saves more than this part of it: a
// deflated entry is inflated whole into memory when it is opened, while a
// stored one is read from the archive file where it is needed.
static const size_t MinSavingPart = 16;

cArchive::~cArchive()
{
    // The result of Detach is lost here, so an owner who needs to know whether everything was
    // stored must call Detach first.
    Detach();
}

bool cArchive::Fail(const std::string& message)
{
    m_Error = message;
    return false;
}

bool cArchive::CheckAttached()
{
    return m_File || Fail("no archive is attached");
}

bool cArchive::Attach(iByteFile& file)
{
    if (m_File && !Detach())
        return false;
    std::string error;
    // Load empties the table when it refuses a file, and m_File is set only after it succeeds, so
    // a failed Attach leaves no archive attached.
    if (!m_Table.Load(file, error))
        return Fail(error);
    m_File = &file;
    m_End = file.GetSize();
    m_Serial++;
    return true;
}

bool cArchive::Create(iByteFile& file)
{
    if (m_File && !Detach())
        return false;
    if (file.GetSize() != 0)
        return Fail("a new archive needs an empty file");
    // A blank header until the directory is written: an unfinished archive
    // is refused rather than misread.
    std::vector<uint8_t> blank(cArchiveTable::HeaderSize, 0);
    if (!file.WriteAt(0, blank.data(), blank.size()))
        return Fail("could not write the archive header");
    m_File = &file;
    m_End = blank.size();
    // Counts as a change at once, so that Detach writes a directory even when nothing was added.
    m_Changed = true;
    m_Serial++;
    return true;
}

bool cArchive::Detach()
{
    if (!m_File)
        return true;
    bool stored = true;
    // StoreData stands first in the expression so that each pending entry is tried even after
    // another has failed. The loop must run before m_Changed is tested, because storing an entry
    // sets it.
    for (const auto& pending : m_Pending)
        stored = StoreData(pending.second) && stored;
    // The directory is written even if an entry could not be stored: a new entry is then missing
    // from it, a replaced one keeps its former contents, and the others stay reachable.
    stored = (!m_Changed || WriteDirectory()) && stored;
    Forget();
    return stored;
}

void cArchive::Forget()
{
    m_File = nullptr;
    m_Table.Reset();
    m_Current = 0;
    m_End = 0;
    m_Changed = false;
    m_Pending.clear();
    // Views and writers carry the serial they were made with; changing it here makes those of the
    // ended session fail, even if the same file is attached again.
    m_Serial++;
}

bool cArchive::IsAttached() const
{
    return m_File != nullptr;
}

const std::string& cArchive::GetError() const
{
    return m_Error;
}

void cArchive::SetCompression(bool on)
{
    // Read when an entry is stored, not when its writer is opened, so it also decides for writers
    // that are open now.
    m_Compress = on;
}

void cArchive::GoToRoot()
{
    m_Current = 0;
}

bool cArchive::EnterDirectory(int index)
{
    if (!CheckAttached())
        return false;
    if (!IsDirectory(index))
        return Fail("entry " + std::to_string(index) + " of the current directory is not a directory");
    m_Current = NodeOf(index);
    return true;
}

bool cArchive::EnterParent()
{
    if (!CheckAttached())
        return false;
    if (m_Current == 0)
        return Fail("the root directory has no parent");
    m_Current = m_Table.GetNode(m_Current).m_Parent;
    return true;
}

int cArchive::GetEntryCount() const
{
    // Also works with nothing attached: Reset leaves a root without children and Forget makes it
    // current, which gives 0.
    return int(m_Table.GetNode(m_Current).m_Children.size());
}

// Turns a position in the current directory into a node number of m_Table, or -1 when there is no
// such position. The two numberings differ: m_Current, m_Parent and m_Children hold node numbers,
// while callers pass positions.
int cArchive::NodeOf(int index) const
{
    const std::vector<int>& children = m_Table.GetNode(m_Current).m_Children;
    return index >= 0 && size_t(index) < children.size() ? children[size_t(index)] : -1;
}

int cArchive::FindEntry(const std::string& name) const
{
    for (int index = 0; index < GetEntryCount(); index++)
        if (cArchiveTable::SameName(GetEntryName(index), name))
            return index;
    return -1;
}

const std::string& cArchive::GetEntryName(int index) const
{
    // Static because the method returns a reference, which must outlive the call.
    static const std::string NoName;
    int node = NodeOf(index);
    return node < 0 ? NoName : m_Table.GetNode(node).m_Name;
}

bool cArchive::IsDirectory(int index) const
{
    int node = NodeOf(index);
    return node >= 0 && m_Table.GetNode(node).m_Kind == cArchiveTable::ekDirectory;
}

uint32_t cArchive::GetEntrySize(int index) const
{
    int node = NodeOf(index);
    return node < 0 ? 0 : m_Table.GetNode(node).m_Size;
}

uint32_t cArchive::GetStoredSize(int index) const
{
    int node = NodeOf(index);
    return node < 0 ? 0 : m_Table.GetNode(node).m_Stored;
}

bool cArchive::IsDeflated(int index) const
{
    int node = NodeOf(index);
    return node >= 0 && m_Table.GetNode(node).m_Method == cArchiveTable::emDeflated;
}

bool cArchive::OpenEntry(int index, cArchiveView& view)
{
    if (!CheckAttached())
        return false;
    if (NodeOf(index) < 0 || IsDirectory(index))
        return Fail("entry " + std::to_string(index) + " of the current directory is not a file");
    const cArchiveTable::cNode& node = m_Table.GetNode(NodeOf(index));
    // Filled apart from view, so that a failed inflate leaves the caller's view as it was. Offset
    // and size are copied: if the entry is replaced later, its former bytes are still at that
    // place, since new data goes behind them.
    cArchiveView opened;
    opened.m_Archive = this;
    opened.m_Serial = m_Serial;
    opened.m_Offset = node.m_Offset;
    opened.m_Size = node.m_Size;
    if (node.m_Method == cArchiveTable::emDeflated && !Inflate(node, opened))
        return false;
    view = opened;
    return true;
}

// The stored bytes were checked to lie in the file when it was attached.
bool cArchive::Inflate(const cArchiveTable::cNode& node, cArchiveView& view)
{
    std::string error;
    std::vector<uint8_t> packed;
    auto full = std::make_shared<std::vector<uint8_t>>();
    // The stored size is bounded only by the size of the file, which may exceed the memory at
    // hand; running out becomes an ordinary failure.
    try
    {
        packed.resize(node.m_Stored);
    }
    catch (const std::bad_alloc&)
    {
        return Fail("out of memory for \"" + node.m_Name + "\"");
    }
    if (!ReadFile(node.m_Offset, packed.data(), packed.size()))
        return Fail("could not read \"" + node.m_Name + "\"");
    if (!cDeflate::Inflate(packed, node.m_Size, *full, error))
        return Fail("\"" + node.m_Name + "\": " + error);
    view.m_Inflated = full;
    return true;
}

int cArchive::AddDirectory(const std::string& name)
{
    if (!CheckAttached())
        return -1;
    int index = FindEntry(name);
    // IsDirectory is false for -1, so a missing name falls through to the creation below.
    if (IsDirectory(index))
        return index;
    std::string error;
    int node = -1;
    // FindEntry sees linked nodes only, so the name of a new file that is still being written has
    // to be looked for separately.
    if (index >= 0 || IsBeingWritten(name))
        error = "\"" + name + "\" is a file already";
    else
        node = m_Table.AddNode(m_Current, name, cArchiveTable::ekDirectory, error);
    if (node < 0)
    {
        Fail(error);
        return -1;
    }
    m_Table.LinkNode(node);
    m_Changed = true;
    // LinkNode appends to the children, so the new directory is the last entry.
    return GetEntryCount() - 1;
}

bool cArchive::IsBeingWritten(const std::string& name) const
{
    return std::any_of(m_Pending.begin(), m_Pending.end(), [&](const auto& pending) {
        const cArchiveTable::cNode& node = m_Table.GetNode(pending.second.m_Node);
        return node.m_Parent == m_Current && cArchiveTable::SameName(node.m_Name, name);
    });
}

// A new file becomes an entry of its directory once its bytes are stored;
// until then its name is only reserved.
bool cArchive::AddFile(const std::string& name, cArchiveWriter& writer)
{
    if (!CheckAttached())
        return false;
    int index = FindEntry(name);
    if (IsDirectory(index))
        return Fail("\"" + name + "\" is a directory");
    if (IsBeingWritten(name))
        return Fail("\"" + name + "\" is being written already");
    std::string error;
    // A replaced file keeps its node, whose old offset and size hold until StoreData changes them.
    // A new file gets a node that is not linked yet; Encode walks down from the root and leaves it
    // out if it is never stored.
    int node = index >= 0 ? NodeOf(index) : m_Table.AddNode(m_Current, name, cArchiveTable::ekFile, error);
    if (node < 0)
        return Fail(error);
    int id = m_NextWriter++;
    // The node is kept by number, because adding nodes can move the ones already in the table.
    m_Pending[id] = cPending{node, index < 0, {}};
    writer = cArchiveWriter();
    writer.m_Archive = this;
    writer.m_Serial = m_Serial;
    writer.m_Id = id;
    return true;
}

bool cArchive::IsSession(uint64_t serial) const
{
    return serial == m_Serial && m_File;
}

bool cArchive::ReadData(uint64_t serial, uint64_t offset, void* buffer, size_t count)
{
    std::lock_guard<std::mutex> hold(m_FileLock);
    // A failure leaves m_Error alone: views may get here from other threads, and the lock does not
    // cover that string.
    return IsSession(serial) && m_File->ReadAt(offset, buffer, count);
}

bool cArchive::ReadFile(uint64_t offset, void* buffer, size_t count)
{
    std::lock_guard<std::mutex> hold(m_FileLock);
    return m_File->ReadAt(offset, buffer, count);
}

bool cArchive::AppendData(uint64_t serial, int id, const void* data, size_t count)
{
    auto pending = serial == m_Serial ? m_Pending.find(id) : m_Pending.end();
    if (pending == m_Pending.end())
        return Fail("the entry writer is closed");
    std::vector<uint8_t>& bytes = pending->second.m_Data;
    // The bytes collected so far never exceed MaxFileSize, so the subtraction cannot wrap, however
    // large count is.
    if (count > MaxFileSize - bytes.size())
        return Fail("an entry holds at most 4 GiB - 1 bytes");
    const uint8_t* from = static_cast<const uint8_t*>(data);
    try
    {
        bytes.insert(bytes.end(), from, from + count);
    }
    catch (const std::bad_alloc&)
    {
        return Fail("out of memory for the entry being written");
    }
    return true;
}

bool cArchive::CloseWriter(uint64_t serial, int id)
{
    auto pending = serial == m_Serial ? m_Pending.find(id) : m_Pending.end();
    if (pending == m_Pending.end())
        return Fail("the entry writer is closed");
    // Taken out of the map before it is stored: the writer is finished whatever the outcome, a
    // second close fails, and Detach does not store the entry again.
    cPending closing = std::move(pending->second);
    m_Pending.erase(pending);
    return StoreData(closing);
}

bool cArchive::StoreData(const cPending& pending)
{
    const std::vector<uint8_t>& data = pending.m_Data;
    cArchiveTable::cNode& entry = m_Table.GetNode(pending.m_Node);
    std::vector<uint8_t> packed;
    // For 1600 bytes the required saving is 1600 / 16 = 100: packed to 1499 they are deflated,
    // packed to 1500 they are stored plain. Empty data never passes the test and is stored.
    bool deflate = m_Compress && data.size() <= cDeflate::MaxFullSize && cDeflate::Compress(data, packed) &&
                   packed.size() + data.size() / MinSavingPart < data.size();
    // WriteData moves m_End only on success. After a failure the node is unchanged, and the next
    // write starts at the same place, over whatever was partly written.
    uint64_t at = m_End;
    if (!WriteData(deflate ? packed : data, entry.m_Name))
        return false;
    entry.m_Offset = uint32_t(at);
    entry.m_Size = uint32_t(data.size());
    entry.m_Stored = uint32_t(m_End - at);
    entry.m_Method = deflate ? cArchiveTable::emDeflated : cArchiveTable::emStored;
    if (pending.m_New)
        m_Table.LinkNode(pending.m_Node);
    m_Changed = true;
    return true;
}

bool cArchive::WriteData(const std::vector<uint8_t>& data, const std::string& name)
{
    // An attached file may already be larger than the limit; testing m_End first keeps the
    // subtraction from wrapping.
    if (m_End > MaxFileSize || data.size() > MaxFileSize - m_End)
        return Fail("the archive would grow past 4 GiB - 1 bytes with \"" + name + "\"");
    std::lock_guard<std::mutex> hold(m_FileLock);
    if (!data.empty() && !m_File->WriteAt(m_End, data.data(), data.size()))
        return Fail("could not write the entry \"" + name + "\"");
    m_End += data.size();
    return true;
}

bool cArchive::WriteDirectory()
{
    std::vector<uint8_t> block, header;
    // Encode takes a 32-bit position, so it may run only while m_End fits in one. The size of its
    // block is known only afterwards, hence the second test.
    if (m_End <= MaxFileSize)
        m_Table.Encode(uint32_t(m_End), block, header);
    if (m_End > MaxFileSize || block.size() > MaxFileSize - m_End)
        return Fail("the archive would grow past 4 GiB - 1 bytes with its directory");
    std::lock_guard<std::mutex> hold(m_FileLock);
    // The first Flush has to come between the two writes: without it the header could reach the
    // disk before the directory it points to.
    if (!m_File->WriteAt(m_End, block.data(), block.size()) || !m_File->Flush() ||
        !m_File->WriteAt(0, header.data(), header.size()) || !m_File->Flush())
        return Fail("could not write the archive directory");
    m_End += block.size();
    m_Changed = false;
    return true;
}
