// The .qel reader on any file: Attach, then every directory walked and every
// entry read, whole and from a position on; a deflated entry may instead be
// refused when opened, with a reason. An archive it attaches also takes a
// new entry, and reads back after Detach as the same tree with it.
#include "fuzz_check.h"
#include "samplearchive.h"

namespace
{
const char kNewName[] = "fuzz.new";
const char kNewBytes[] = "written by the fuzzer";

// Every entry of the current directory and below: names findable, sizes
// as announced, the tail read from any position equal to the same bytes
// of the whole.
void walk(cArchive& archive, int depth)
{
    FUZZ_CHECK(depth <= cArchiveTable::MaxDepth);
    for (int i = 0; i < archive.GetEntryCount(); i++)
    {
        const std::string& name = archive.GetEntryName(i);
        FUZZ_CHECK(cArchiveTable::IsValidName(name) && archive.FindEntry(name) == i);
        if (archive.IsDirectory(i))
        {
            FUZZ_CHECK(archive.EnterDirectory(i));
            walk(archive, depth + 1);
            FUZZ_CHECK(archive.EnterParent());
            continue;
        }
        cArchiveView view;
        if (!archive.OpenEntry(i, view))
        {
            FUZZ_CHECK(archive.IsDeflated(i) && !archive.GetError().empty() && !view.IsOpen());
            continue;
        }
        std::string whole = readEntry(archive, i);
        FUZZ_CHECK(whole.size() == archive.GetEntrySize(i));
        uint32_t from = uint32_t(whole.size() / 3);
        FUZZ_CHECK(view.Seek(from) && !view.Seek(uint32_t(whole.size()) + 1));
        std::string tail(whole.size() - from, '\0');
        FUZZ_CHECK(view.Read(&tail[0], tail.size() + 7) == tail.size() && whole.compare(from, tail.size(), tail) == 0);
        FUZZ_CHECK(view.Read(&tail[0], 1) == 0);
    }
}

// The tree once kNewName holds kNewBytes in the root: a file of that name
// (whatever its case) is replaced, keeping its stored name.
tTree withNewEntry(cArchive& archive, tTree tree)
{
    int index = archive.FindEntry(kNewName);
    std::string name = index >= 0 ? archive.GetEntryName(index) : kNewName;
    tree[name] = kNewBytes;
    return tree;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cMemoryByteFile file(std::vector<uint8_t>(data, data + size));
    cArchive archive;
    if (!archive.Attach(file))
    {
        FUZZ_CHECK(!archive.IsAttached() && !archive.GetError().empty() && archive.GetEntryCount() == 0);
        FUZZ_CHECK(file.m_Writes == 0);
        return 0;
    }
    walk(archive, 0);
    FUZZ_CHECK(!archive.EnterParent());
    tTree tree = snapshot(archive);
    FUZZ_CHECK(file.m_Writes == 0);

    int existing = archive.FindEntry(kNewName);
    if (existing >= 0 && archive.IsDirectory(existing))
    {
        cArchiveWriter writer;
        FUZZ_CHECK(!archive.AddFile(kNewName, writer));
        return 0;
    }
    tTree expected = withNewEntry(archive, tree);
    FUZZ_CHECK(addFile(archive, kNewName, kNewBytes));
    FUZZ_CHECK(archive.Detach());

    cArchive reread;
    FUZZ_CHECK(reread.Attach(file));
    FUZZ_CHECK(snapshot(reread) == expected);
    return 0;
}
