// Loading trusts nothing in the file: every count is bounded before memory
// is reserved for it, every offset and size is compared with the file size
// in 64-bit arithmetic, and the entries must form one tree whose parents come
// before their children, so no walk over it can loop.
#include "qel_archivetable.h"

#include "qel_deflate.h"

#include <algorithm>
#include <cstring>

static const char Signature[4] = {'Q', 'E', 'L', 'A'};

// Numbers in the file are little-endian whatever the machine: the bytes 2C 01 00 00 give 0x2C +
// 0x01 * 256 = 300. Each byte is widened before the shift, so that the top one is not shifted into
// the sign of an int.
static uint32_t getU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The inverse of getU32: appends the lowest byte first.
static void putU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(uint8_t(v >> shift));
}

// Works on ASCII letters alone and without the locale, so names match the same way on every
// machine and bytes of other characters stay as they are.
static char folded(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Gives names that SameName treats as equal the same spelling, so that sorting brings them
// together.
static std::string foldedName(const std::string& name)
{
    std::string f(name);
    std::transform(f.begin(), f.end(), f.begin(), folded);
    return f;
}

static bool fail(std::string& error, const std::string& message)
{
    error = message;
    return false;
}

// The index is the position in the entry table, not in a directory.
static std::string entryText(uint64_t index)
{
    return "entry " + std::to_string(index) + ": ";
}

static std::string rangeText(uint64_t offset, uint64_t length)
{
    return "(offset " + std::to_string(offset) + ", " + std::to_string(length) + " bytes)";
}

// Reads a block after checking that it lies in the file behind the header.
static bool readBlock(iByteFile& file, uint64_t fileSize, const cArchiveTable::sBlock& block, std::vector<uint8_t>& out,
                      std::string& error)
{
    uint64_t offset = block.m_Offset, length = block.m_Length;
    // The offset is compared with the file size first, so that the subtraction cannot wrap. In a
    // file of 1000 bytes a block at 900 with 200 bytes is refused, since only 100 are left.
    if (offset < cArchiveTable::HeaderSize || offset > fileSize || length > fileSize - offset)
        return fail(error, std::string("the ") + block.m_What + " " + rangeText(offset, length) +
                               " is not inside the file (" + std::to_string(fileSize) + " bytes) behind the header");
    // Reserved only after the range check, so a false length cannot ask for more memory than the
    // file has bytes.
    out.resize(size_t(length));
    if (length > 0 && !file.ReadAt(offset, out.data(), out.size()))
        return fail(error, std::string("could not read the ") + block.m_What);
    return true;
}

// Blocks that merely touch do not overlap: data at 100 with 50 bytes ends where a block at 150
// begins, and 150 < 150 is false. An empty range overlaps nothing.
static bool overlaps(uint64_t offset, uint64_t length, const cArchiveTable::sBlock& block)
{
    return length > 0 && block.m_Length > 0 && offset < block.m_Offset + block.m_Length &&
           block.m_Offset < offset + length;
}

cArchiveTable::cArchiveTable()
{
    Reset();
}

// The nodes of a large refused table are given back, not kept as spare room.
void cArchiveTable::Reset()
{
    std::vector<cNode>(1).swap(m_Nodes);
    // Node 0 is the root even when nothing is loaded, so walks from the root and lookups in it
    // need no special case.
    m_Nodes[0].m_Kind = ekDirectory;
}

// Fills the table from the file, or leaves it with an empty root and a message in error. The
// header holds, in 4-byte fields after the signature, the version, the offset of the entry table,
// the entry count, and the offset and size of the name block.
bool cArchiveTable::Load(iByteFile& file, std::string& error)
{
    Reset();
    uint64_t fileSize = file.GetSize();
    uint8_t header[HeaderSize];
    if (fileSize < HeaderSize || !file.ReadAt(0, header, HeaderSize))
        return fail(error, "the file is too short for an archive header (" + std::to_string(fileSize) + " bytes)");
    if (memcmp(header, Signature, sizeof Signature) != 0)
        return fail(error, "the file is not a qel archive (wrong signature)");
    uint32_t version = getU32(header + 4);
    if (version != Version && version != PlainVersion)
        return fail(error, "unsupported archive version " + std::to_string(version));
    // The plain version has shorter records, without stored size and method; the fields both share
    // lie at the same places.
    uint32_t recordSize = version == PlainVersion ? PlainEntrySize : EntrySize;
    uint32_t count = getU32(header + 12);
    uint32_t namesSize = getU32(header + 20);
    if (count == 0 || count > uint32_t(MaxEntries))
        return fail(error, "the entry count " + std::to_string(count) + " is out of range (1 to " +
                               std::to_string(MaxEntries) + ")");
    // Multiplied in 64 bits, so that a large count cannot wrap to a small limit.
    if (namesSize > uint64_t(count) * MaxNameLength)
        return fail(error, "the name block (" + std::to_string(namesSize) + " bytes) is larger than " +
                               std::to_string(count) + " names can be");
    std::vector<uint8_t> table, names;
    // CheckDataRanges gets both blocks as well, to keep file data off them.
    const sBlock blocks[] = {{"entry table", getU32(header + 8), uint64_t(count) * recordSize},
                             {"name block", getU32(header + 16), namesSize}};
    // The order matters: DecodeEntries creates the nodes the later steps work on, and
    // CheckUniqueNames needs the children that LinkChildren sets. The first step to fail ends the
    // chain and leaves its message.
    bool loaded = readBlock(file, fileSize, blocks[0], table, error) &&
                  readBlock(file, fileSize, blocks[1], names, error) &&
                  DecodeEntries(table, recordSize, names, fileSize, error) && CheckDataRanges(blocks, error) &&
                  LinkChildren(table, recordSize, error) && CheckUniqueNames(error);
    if (!loaded)
        Reset();
    return loaded;
}

bool cArchiveTable::DecodeEntries(const std::vector<uint8_t>& table, uint32_t recordSize,
                                  const std::vector<uint8_t>& names, uint64_t fileSize, std::string& error)
{
    // Equal to the count in the header, since the table was read with exactly that many records.
    size_t count = table.size() / recordSize;
    m_Nodes.assign(count, cNode());
    // Names may not share bytes, so that all of them together take no more
    // memory than the name block.
    uint64_t nameBytes = 0;
    for (size_t i = 0; i < count; i++)
    {
        const uint8_t* record = &table[i * recordSize];
        uint32_t kind = getU32(record);
        uint32_t nameOffset = getU32(record + 4);
        uint32_t nameLength = getU32(record + 8);
        cNode& node = m_Nodes[i];
        if (kind != ekFile && kind != ekDirectory)
            return fail(error, entryText(i) + "unknown kind " + std::to_string(kind));
        // Two tests instead of a sum, because offset plus length could wrap in 32 bits.
        if (nameOffset > names.size() || nameLength > names.size() - nameOffset)
            return fail(error, entryText(i) + "the name runs past the end of the name block");
        // With a name block of 10 bytes, two entries that both name the 6 bytes at offset 0 each
        // lie inside it, but their total of 12 is refused.
        nameBytes += nameLength;
        if (nameBytes > names.size())
            return fail(error, entryText(i) + "the names add up to more than the name block (" +
                                   std::to_string(names.size()) + " bytes)");
        node.m_Kind = EKind(kind);
        node.m_Name.assign(reinterpret_cast<const char*>(names.data()) + nameOffset, nameLength);
        // The root is the only entry without a name, which IsValidName would refuse, so it is
        // checked apart.
        if (i == 0 && (node.m_Kind != ekDirectory || nameLength != 0))
            return fail(error, "entry 0 is not the root directory");
        if (i > 0 && !IsValidName(node.m_Name))
            return fail(error, entryText(i) + "the name is not allowed");
        // In a directory's record the fields after the name give its run of entries; LinkChildren
        // reads them.
        if (node.m_Kind != ekFile)
            continue;
        if (!DecodeData(record, recordSize == PlainEntrySize, fileSize, node, error))
            return fail(error, entryText(i) + error);
    }
    return true;
}

// Where a file's bytes lie and how they are stored; a deflated file must
// be one that deflate could have made and a reader may inflate.
bool cArchiveTable::DecodeData(const uint8_t* record, bool plain, uint64_t fileSize, cNode& node, std::string& error)
{
    node.m_Offset = getU32(record + 12);
    node.m_Size = getU32(record + 16);
    // Plain records end before these two fields, so reading them there would take bytes of the
    // next record.
    node.m_Stored = plain ? node.m_Size : getU32(record + 20);
    uint32_t method = plain ? uint32_t(emStored) : getU32(record + 24);
    if (method != emStored && method != emDeflated)
        return fail(error, "unknown storage method " + std::to_string(method));
    node.m_Method = EMethod(method);
    // A file without stored bytes may have an offset inside the header, since nothing is read from
    // there, but not one past the end of the file. The sum is made in 64 bits so that it cannot
    // wrap.
    if ((node.m_Stored > 0 && node.m_Offset < HeaderSize) || uint64_t(node.m_Offset) + node.m_Stored > fileSize)
        return fail(error, "the data (offset " + std::to_string(node.m_Offset) + ", " + std::to_string(node.m_Stored) +
                               " bytes) is not inside the file (" + std::to_string(fileSize) +
                               " bytes) behind the header");
    if (node.m_Method == emStored && node.m_Stored != node.m_Size)
        return fail(error, "a stored file of " + std::to_string(node.m_Size) + " bytes takes " +
                               std::to_string(node.m_Stored));
    if (node.m_Method == emDeflated && node.m_Size > cDeflate::MaxFullSize)
        return fail(error, "a deflated file of " + std::to_string(node.m_Size) + " bytes is larger than " +
                               std::to_string(cDeflate::MaxFullSize));
    // Bounds the memory a small file can claim before anything is inflated. With no stored bytes
    // the limit is 0, so only an empty file passes.
    if (node.m_Method == emDeflated && node.m_Size > uint64_t(node.m_Stored) * cDeflate::MaxRatio)
        return fail(error, "a deflated file of " + std::to_string(node.m_Size) + " bytes cannot come from " +
                               std::to_string(node.m_Stored) + " stored bytes");
    return true;
}

// Every byte of the file holds at most one thing: the data of no two files
// overlap, and none lies over the entry table or the name block, so that an
// archive cannot extract to more than its stored bytes allow.
bool cArchiveTable::CheckDataRanges(const sBlock (&blocks)[2], std::string& error) const
{
    std::vector<int> files;
    // Files without stored bytes take no room and may share an offset with others, so they are
    // left out.
    for (size_t i = 0; i < m_Nodes.size(); i++)
        if (m_Nodes[i].m_Kind == ekFile && m_Nodes[i].m_Stored > 0)
            files.push_back(int(i));
    // Sorting by offset makes one comparison with the file before enough, instead of one for each
    // pair.
    std::sort(files.begin(), files.end(), [this](int a, int b) { return m_Nodes[a].m_Offset < m_Nodes[b].m_Offset; });
    // Sorted and apart so far, the previous file's data reaches furthest.
    int previous = -1;
    for (int id : files)
    {
        const cNode& node = m_Nodes[id];
        auto refuse = [&](const std::string& why) {
            return fail(error, entryText(id) + "the data " + rangeText(node.m_Offset, node.m_Stored) + " " + why);
        };
        for (const sBlock& block : blocks)
            if (overlaps(node.m_Offset, node.m_Stored, block))
                return refuse(std::string("lies over the ") + block.m_What);
        // Data at 100 with 100 bytes ends at 200: a next file at 150 is refused, one at 200 is
        // accepted.
        if (previous >= 0 && uint64_t(m_Nodes[previous].m_Offset) + m_Nodes[previous].m_Stored > node.m_Offset)
            return refuse("overlaps the data of entry " + std::to_string(previous));
        previous = id;
    }
    return true;
}

// The entries of each directory are a run that starts where the runs of the
// directories before it ended, after the directory itself; together the
// runs hold every entry but the root exactly once.
bool cArchiveTable::LinkChildren(const std::vector<uint8_t>& table, uint32_t recordSize, std::string& error)
{
    uint64_t count = m_Nodes.size();
    // The first entry that has no parent yet; it starts at 1 because entry 0 is the root. If the
    // root has 2 entries, next becomes 3, so the first directory after it that has entries must
    // start its run at 3.
    uint64_t next = 1;
    for (uint64_t i = 0; i < count; i++)
    {
        const uint8_t* record = &table[i * recordSize];
        uint32_t first = getU32(record + 12);
        uint32_t children = getU32(record + 16);
        // The first entry of an empty directory means nothing and is not checked.
        if (m_Nodes[i].m_Kind != ekDirectory || children == 0)
            continue;
        // Requiring first to equal next gives no entry two parents, and requiring it to lie after
        // i keeps a directory from holding itself. As next never passes count, the subtraction
        // cannot wrap.
        if (first != next || first <= i || children > count - next)
            return fail(error, entryText(i) + "its entries (first " + std::to_string(first) + ", " +
                                   std::to_string(children) + " of them) are not where the table puts them");
        // The depth of entry i is final here: i lies before next, so it is the root or was already
        // linked by its parent's run.
        if (m_Nodes[i].m_Depth >= MaxDepth)
            return fail(error, entryText(i) + "paths are longer than " + std::to_string(MaxDepth) + " names");
        for (uint64_t child = first; child < first + uint64_t(children); child++)
        {
            m_Nodes[child].m_Parent = int(i);
            m_Nodes[child].m_Depth = m_Nodes[i].m_Depth + 1;
            m_Nodes[i].m_Children.push_back(int(child));
        }
        next += children;
    }
    // With 6 entries and next at 4, the last 2 were claimed by no directory and could not be
    // reached.
    if (next != count)
        return fail(error, std::to_string(count - next) + " entries belong to no directory");
    return true;
}

// Sorting the folded names puts equal ones side by side, which keeps the check quick for large
// directories. It needs the children, so it runs after LinkChildren.
bool cArchiveTable::CheckUniqueNames(std::string& error) const
{
    std::vector<std::string> names;
    for (size_t i = 0; i < m_Nodes.size(); i++)
    {
        names.clear();
        for (int child : m_Nodes[i].m_Children)
            names.push_back(foldedName(m_Nodes[child].m_Name));
        std::sort(names.begin(), names.end());
        if (std::adjacent_find(names.begin(), names.end()) != names.end())
            return fail(error, entryText(i) + "the directory holds two entries of the same name");
    }
    return true;
}

// Breadth first: the entries of each directory follow each other, and they
// come after every directory before it, as loading requires.
void cArchiveTable::Encode(uint32_t at, std::vector<uint8_t>& block, std::vector<uint8_t>& header) const
{
    std::vector<int> order(1, 0);
    // The list grows while it is walked, so it is indexed rather than iterated. A node's position
    // in it becomes its entry number in the file, which may differ from its node number.
    for (size_t k = 0; k < order.size(); k++)
        for (int child : m_Nodes[order[k]].m_Children)
            order.push_back(child);

    bool plain = IsPlain();
    std::string names;
    block.clear();
    uint32_t next = 1;
    for (int id : order)
    {
        const cNode& node = m_Nodes[id];
        bool directory = node.m_Kind == ekDirectory;
        uint32_t children = uint32_t(node.m_Children.size());
        putU32(block, node.m_Kind);
        putU32(block, uint32_t(names.size()));
        putU32(block, uint32_t(node.m_Name.size()));
        // The run of a directory starts where the runs before it ended, counted just as
        // LinkChildren does: a root with 2 entries writes first 1, and the next directory writes
        // 3.
        putU32(block, directory ? next : node.m_Offset);
        putU32(block, directory ? children : node.m_Size);
        // The version holds for the whole archive, so one deflated file gives every record the two
        // extra fields.
        if (!plain)
        {
            putU32(block, directory ? 0 : node.m_Stored);
            putU32(block, directory ? uint32_t(emStored) : uint32_t(node.m_Method));
        }
        names += node.m_Name;
        next += directory ? children : 0;
    }
    // The names follow the table directly: with at = 1000 and 3 plain records of 20 bytes they
    // start at 1060. This sum is 32-bit; WriteDirectory compares the block with the room left
    // before it writes the header.
    uint32_t namesOffset = at + uint32_t(block.size());
    block.insert(block.end(), names.begin(), names.end());

    // The order of these fields must match the offsets at which Load reads them.
    header.assign(Signature, Signature + sizeof Signature);
    putU32(header, plain ? PlainVersion : Version);
    putU32(header, at);
    putU32(header, uint32_t(order.size()));
    putU32(header, namesOffset);
    putU32(header, uint32_t(names.size()));
}

// An archive without deflated files is written in version 1, which every
// reader of .qel files knows.
bool cArchiveTable::IsPlain() const
{
    return std::none_of(m_Nodes.begin(), m_Nodes.end(), [](const cNode& node) { return node.m_Method != emStored; });
}

int cArchiveTable::GetNodeCount() const
{
    // Counts the root and also nodes that are not linked to a directory yet.
    return int(m_Nodes.size());
}

const cArchiveTable::cNode& cArchiveTable::GetNode(int id) const
{
    return m_Nodes[size_t(id)];
}

// The id is not checked, so callers must rule out -1 first. The reference holds only until the
// next AddNode or Reset, which may move or drop the nodes.
cArchiveTable::cNode& cArchiveTable::GetNode(int id)
{
    return m_Nodes[size_t(id)];
}

// Creates a node without showing it in its parent; LinkNode does that. Names already in use are
// not looked for here, so callers must do so first, or the archive would be refused by
// CheckUniqueNames on its next load.
int cArchiveTable::AddNode(int parent, const std::string& name, EKind kind, std::string& error)
{
    int depth = m_Nodes[size_t(parent)].m_Depth + 1;
    if (!IsValidName(name))
        error = "the entry name is not allowed (1 to 255 bytes, no NUL, '/' or '\\')";
    else if (GetNodeCount() >= MaxEntries)
        error = "the archive is full (" + std::to_string(MaxEntries) + " entries)";
    else if (depth > MaxDepth)
        error = "paths are limited to " + std::to_string(MaxDepth) + " names";
    else
    {
        cNode node;
        node.m_Name = name;
        node.m_Kind = kind;
        node.m_Parent = parent;
        node.m_Depth = depth;
        m_Nodes.push_back(node);
        return GetNodeCount() - 1;
    }
    return -1;
}

void cArchiveTable::LinkNode(int id)
{
    // Must be called once for each node: a second call would list it twice, and Encode would write
    // it as two entries.
    m_Nodes[size_t(m_Nodes[size_t(id)].m_Parent)].m_Children.push_back(id);
}

bool cArchiveTable::IsValidName(const std::string& name)
{
    // The length 3 is given because the characters begin with a NUL, at which a plain C string
    // would end.
    return !name.empty() && name.size() <= MaxNameLength &&
           name.find_first_of(std::string("\0/\\", 3)) == std::string::npos;
}

bool cArchiveTable::SameName(const std::string& a, const std::string& b)
{
    // The sizes are compared first, since std::equal reads as many characters from b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return folded(x) == folded(y); });
}
