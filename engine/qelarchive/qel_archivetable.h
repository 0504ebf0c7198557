// cArchiveTable: the directory tree of an archive in memory, and its
// encoding in the archive file (entry table, name block and the header that
// points at them; the layout is described in FORMAT.md). Loading checks every
// count, offset, size and name against the file before it is used.
#pragma once

#include "qel_bytefile.h"

#include <cstdint>
#include <string>
#include <vector>

class cArchiveTable
{
public:
    enum EKind
    {
        ekFile = 1,
        ekDirectory = 2
    };

    // How a file's bytes are stored.
    enum EMethod
    {
        emStored = 0,
        emDeflated = 1
    };

    // One entry; node 0 is the root directory, whose name is empty.
    struct cNode
    {
        std::string m_Name;
        EKind m_Kind = ekFile;
        uint32_t m_Offset = 0; // a file's bytes: where they start in the archive file
        uint32_t m_Size = 0;   // its full size
        uint32_t m_Stored = 0; // how many bytes it takes in the archive file
        EMethod m_Method = emStored;
        int m_Parent = -1;
        int m_Depth = 0; // directories above it, the root included
        std::vector<int> m_Children;
    };

    static const uint32_t HeaderSize = 24;
    // Version 1 stores every file as it is, in 20-byte records; version 2
    // adds the stored size and method of each file (28-byte records).
    static const uint32_t PlainVersion = 1;
    static const uint32_t Version = 2;
    static const uint32_t PlainEntrySize = 20;
    static const uint32_t EntrySize = 28;
    static const int MaxEntries = 1 << 20;
    static const int MaxDepth = 64;
    static const size_t MaxNameLength = 255;

    // A block of the file that Load reads: the entry table or the name block.
    struct sBlock
    {
        const char* m_What;
        uint64_t m_Offset;
        uint64_t m_Length;
    };

    cArchiveTable();

    // Back to a tree of just the empty root.
    void Reset();
    // Reads the tree of the archive in file; false with a message in error
    // when the file is not an archive this code can read safely.
    bool Load(iByteFile& file, std::string& error);
    // The entry table and name block of the tree as one block to be written
    // at offset at, and the header that points at it.
    void Encode(uint32_t at, std::vector<uint8_t>& block, std::vector<uint8_t>& header) const;

    int GetNodeCount() const;
    const cNode& GetNode(int id) const;
    cNode& GetNode(int id);
    // A new node below directory parent, not yet one of its entries; -1 with
    // a message in error when the name is not allowed or a limit would be
    // passed.
    int AddNode(int parent, const std::string& name, EKind kind, std::string& error);
    // Makes a new node the last entry of its directory.
    void LinkNode(int id);

    // 1 to MaxNameLength bytes, none of them NUL, '/' or '\\'.
    static bool IsValidName(const std::string& name);
    // Names compare without regard to the case of ASCII letters.
    static bool SameName(const std::string& a, const std::string& b);

private:
    bool DecodeEntries(const std::vector<uint8_t>& table, uint32_t recordSize, const std::vector<uint8_t>& names,
                       uint64_t fileSize, std::string& error);
    bool DecodeData(const uint8_t* record, bool plain, uint64_t fileSize, cNode& node, std::string& error);
    bool CheckDataRanges(const sBlock (&blocks)[2], std::string& error) const;
    bool LinkChildren(const std::vector<uint8_t>& table, uint32_t recordSize, std::string& error);
    bool IsPlain() const;
    bool CheckUniqueNames(std::string& error) const;

    std::vector<cNode> m_Nodes;
};
