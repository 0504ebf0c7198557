// Helpers the archive tests share: a small archive with every kind of entry,
// and a snapshot of an archive's whole tree to compare with.
#pragma once

#include "memorybytefile.h"
#include "qel_archive.h"

#include <map>
#include <string>
#include <vector>

// Path (names joined by '\\') to contents; directories end in '\\'.
using tTree = std::map<std::string, std::string>;

inline bool addFile(cArchive& archive, const std::string& name, const std::string& contents)
{
    cArchiveWriter writer;
    return archive.AddFile(name, writer) && writer.Write(contents.data(), contents.size()) && writer.Close();
}

inline std::string readEntry(cArchive& archive, int index)
{
    cArchiveView view;
    if (!archive.OpenEntry(index, view))
        return "<not a file>";
    std::string bytes(view.GetSize(), '\0');
    bytes.resize(view.Read(&bytes[0], bytes.size()));
    return bytes;
}

// The tree below the current directory, which is the current one again afterwards.
inline void collectTree(cArchive& archive, const std::string& prefix, tTree& tree)
{
    for (int i = 0; i < archive.GetEntryCount(); i++)
    {
        std::string path = prefix + archive.GetEntryName(i);
        if (!archive.IsDirectory(i))
            tree[path] = readEntry(archive, i);
        else if (archive.EnterDirectory(i))
        {
            tree[path + "\\"] = "";
            collectTree(archive, path + "\\", tree);
            archive.EnterParent();
        }
    }
}

inline tTree snapshot(cArchive& archive)
{
    tTree tree;
    archive.GoToRoot();
    collectTree(archive, "", tree);
    archive.GoToRoot();
    return tree;
}

inline std::string everyByte()
{
    std::string bytes;
    for (int i = 0; i < 256; i++)
        bytes += char(i);
    return bytes;
}

inline std::string patternBytes(size_t count)
{
    std::string bytes;
    for (size_t i = 0; i < count; i++)
        bytes += char(i * 7 + 3);
    return bytes;
}

// Entries in table order: 0 root, 1 gfx, 2 sfx, 3 empty, 4 readme.txt,
// 5 gfx\loading.jpg, 6 gfx\Logo.bmp, 7 sfx\sfx_fly.mp3.
inline const tTree& sampleTree()
{
    static const tTree tree = {
        {"gfx\\", ""},
        {"gfx\\loading.jpg", patternBytes(300)},
        {"gfx\\Logo.bmp", everyByte()},
        {"sfx\\", ""},
        {"sfx\\sfx_fly.mp3", "buzz"},
        {"empty\\", ""},
        {"readme.txt", ""},
    };
    return tree;
}

// Bytes that deflate cannot make smaller (as in MP3 and JPEG files),
// different for each seed.
inline std::string noiseBytes(size_t count, uint32_t seed)
{
    std::string bytes;
    while (bytes.size() < count)
        bytes += char((seed = seed * 1664525u + 1013904223u) >> 24);
    return bytes;
}

// Text that deflates well, different for each seed.
inline std::string compressibleBytes(size_t count, int seed)
{
    std::string bytes;
    while (bytes.size() < count)
        bytes += "pixel row " + std::to_string(bytes.size() / 64 % 7 + seed) + " of the picture; ";
    bytes.resize(count);
    return bytes;
}

// Entries in table order: 0 root, 1 gfx, 2 notes.txt (deflated),
// 3 raw.bin (every byte, stored: deflate would not shrink it), 4 empty.txt,
// 5 gfx\sparks.bmp (deflated). Version 2, 28-byte records.
inline const tTree& deflatedTree()
{
    static const tTree tree = {
        {"gfx\\", ""},
        {"gfx\\sparks.bmp", compressibleBytes(5000, 1)},
        {"notes.txt", compressibleBytes(700, 2)},
        {"raw.bin", everyByte()},
        {"empty.txt", ""},
    };
    return tree;
}

inline std::vector<uint8_t> makeDeflatedArchive()
{
    cMemoryByteFile file;
    cArchive archive;
    archive.Create(file);
    archive.SetCompression(true);
    archive.AddDirectory("gfx");
    addFile(archive, "notes.txt", compressibleBytes(700, 2));
    addFile(archive, "raw.bin", everyByte());
    addFile(archive, "empty.txt", "");
    archive.EnterDirectory(0);
    addFile(archive, "sparks.bmp", compressibleBytes(5000, 1));
    archive.Detach();
    return file.m_Bytes;
}

inline std::vector<uint8_t> makeSampleArchive()
{
    cMemoryByteFile file;
    cArchive archive;
    archive.Create(file);
    archive.EnterDirectory(archive.AddDirectory("gfx"));
    addFile(archive, "loading.jpg", patternBytes(300));
    addFile(archive, "Logo.bmp", everyByte());
    archive.GoToRoot();
    archive.EnterDirectory(archive.AddDirectory("sfx"));
    addFile(archive, "sfx_fly.mp3", "buzz");
    archive.GoToRoot();
    archive.AddDirectory("empty");
    addFile(archive, "readme.txt", "");
    archive.Detach();
    return file.m_Bytes;
}
