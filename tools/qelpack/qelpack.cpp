// qelpack: packs a folder tree into a .qel archive, lists an archive and
// extracts one. Packing deflates every file where that saves more than a
// sixteenth of it and stores the others as they are (a reader inflates a
// deflated entry whole when it opens it, but reads a stored one as it goes),
// or stores every file with --store; names after the archive pack only those
// entries of the folder. Archive paths join names with backslashes, as the game's
// "chunk://" URLs name them. Failures print one line and give exit code 1;
// a wrong command line gives the usage and exit code 2.
#include "qel_archive.h"
#include "qel_filebytefile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

const char Usage[] = "usage: qelpack pack [--store] <folder> <archive.qel> [<name>...]\n"
                     "         deflates each file that deflate makes more than 1/16 smaller;\n"
                     "         --store keeps every file as it is\n"
                     "       qelpack list <archive.qel>\n"
                     "       qelpack extract <archive.qel> <folder>\n";

[[noreturn]] void fail(const std::string& message)
{
    throw std::runtime_error(message);
}

// A name as it can be shown: bytes that are not printable ASCII as \xNN.
std::string shown(const std::string& name)
{
    std::string text;
    for (unsigned char c : name)
    {
        char escaped[5];
        snprintf(escaped, sizeof escaped, "\\x%02X", c);
        text += c >= 0x20 && c < 0x7F ? std::string(1, char(c)) : escaped;
    }
    return text;
}

// A name that is one plain path component on every system: it cannot name a
// parent, a drive or a root, and the archive can store it.
bool isPlainName(const std::string& name)
{
    return cArchiveTable::IsValidName(name) && name != "." && name != ".." && name.find(':') == std::string::npos;
}

// The archive over a file, attached for reading.
struct cOpenArchive
{
    explicit cOpenArchive(const std::string& path)
    {
        if (!m_File.Open(path, cFileByteFile::omRead))
            fail("cannot open " + path);
        if (!m_Archive.Attach(m_File))
            fail(path + ": " + m_Archive.GetError());
    }

    cFileByteFile m_File;
    cArchive m_Archive;
};

// Calls visit for every entry below the current directory, a directory
// before its entries, while the directory that holds the entry is current.
using tVisitor = std::function<void(const std::vector<std::string>& names, int index)>;

void walk(cArchive& archive, std::vector<std::string>& names, const tVisitor& visit)
{
    for (int index = 0; index < archive.GetEntryCount(); index++)
    {
        names.push_back(archive.GetEntryName(index));
        visit(names, index);
        if (archive.IsDirectory(index) && archive.EnterDirectory(index))
        {
            walk(archive, names, visit);
            archive.EnterParent();
        }
        names.pop_back();
    }
}

void walk(cArchive& archive, const tVisitor& visit)
{
    std::vector<std::string> names;
    archive.GoToRoot();
    walk(archive, names, visit);
}

std::string archivePath(const std::vector<std::string>& names)
{
    std::string path;
    for (const std::string& name : names)
        path += (path.empty() ? "" : "\\") + shown(name);
    return path;
}

std::vector<char> readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes(size_t(fs::file_size(path)));
    if (!in || !in.read(bytes.data(), std::streamsize(bytes.size())))
        fail("cannot read " + path.string());
    return bytes;
}

// The entries of a folder sorted by name, so that the same tree always
// gives the same archive.
std::vector<fs::directory_entry> sortedEntries(const fs::path& folder)
{
    std::vector<fs::directory_entry> entries(fs::directory_iterator(folder), fs::directory_iterator{});
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename().string() < b.path().filename().string(); });
    return entries;
}

// What to pack: deflated or not, and which entries of the top folder (all
// when none is named).
struct sPackOptions
{
    bool m_Store = false;
    std::vector<std::string> m_Names;
};

bool isPacked(const sPackOptions& options, const fs::path& folder, const fs::path& top, const std::string& name)
{
    return folder != top || options.m_Names.empty() ||
           std::find(options.m_Names.begin(), options.m_Names.end(), name) != options.m_Names.end();
}

void packFolder(cArchive& archive, const fs::path& folder, const fs::path& top, const sPackOptions& options)
{
    for (const fs::directory_entry& entry : sortedEntries(folder))
    {
        std::string name = entry.path().filename().string();
        std::string where = entry.path().string();
        if (!isPacked(options, folder, top, name))
            continue;
        if (!isPlainName(name))
            fail("cannot pack " + shown(where) +
                 ": an archive name has 1 to 255 bytes, is not \".\" or \"..\" "
                 "and holds no '/', '\\', ':' or NUL");
        if (archive.FindEntry(name) >= 0)
            fail("cannot pack " + shown(where) + ": its name differs only in case from another one in its folder");
        if (entry.is_directory() && entry.is_symlink())
            fail("cannot pack " + shown(where) + ": a link to a folder is not followed");
        if (entry.is_directory())
        {
            int index = archive.AddDirectory(name);
            if (index < 0 || !archive.EnterDirectory(index))
                fail("cannot pack " + shown(where) + ": " + archive.GetError());
            packFolder(archive, entry.path(), top, options);
            archive.EnterParent();
            continue;
        }
        if (!entry.is_regular_file())
            fail("cannot pack " + shown(where) + ": not a file or folder");
        std::vector<char> bytes = readFile(entry.path());
        cArchiveWriter writer;
        if (!archive.AddFile(name, writer) || !writer.Write(bytes.data(), bytes.size()) || !writer.Close())
            fail("cannot pack " + shown(where) + ": " + archive.GetError());
    }
}

void writeArchive(const fs::path& folder, const fs::path& target, const sPackOptions& options)
{
    cFileByteFile file;
    if (!file.Open(target.string(), cFileByteFile::omCreate))
        fail("cannot create " + target.string());
    cArchive archive;
    if (!archive.Create(file))
        fail(target.string() + ": " + archive.GetError());
    archive.SetCompression(!options.m_Store);
    packFolder(archive, folder, folder, options);
    if (!archive.Detach())
        fail(target.string() + ": " + archive.GetError());
}

bool isInside(const fs::path& path, const fs::path& folder)
{
    fs::path inner = fs::weakly_canonical(path);
    fs::path outer = fs::canonical(folder);
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

// The archive is written beside its final name and takes that name only when
// it is complete, so a failure leaves no half archive and keeps an old one.
void pack(const std::string& folder, const std::string& archive, const sPackOptions& options)
{
    if (!fs::is_directory(folder))
        fail("cannot pack " + folder + ": not a folder");
    for (const std::string& name : options.m_Names)
        if (!fs::exists(fs::path(folder) / name))
            fail("cannot pack " + shown(name) + ": " + folder + " holds nothing of that name");
    if (isInside(archive, folder))
        fail("cannot pack " + folder + " into " + archive + ": the archive would lie inside the folder");
    fs::path partial = archive + ".part";
    try
    {
        writeArchive(folder, partial, options);
        fs::rename(partial, archive);
    }
    catch (...)
    {
        std::error_code ignored;
        fs::remove(partial, ignored);
        throw;
    }
}

// One line an entry: its full size, the bytes it takes in the archive, how
// they are stored and its path.
void list(const std::string& path)
{
    cOpenArchive open(path);
    cArchive& archive = open.m_Archive;
    printf("%10s  %10s  %-8s  %s\n", "size", "stored", "method", "path");
    walk(archive, [&](const std::vector<std::string>& names, int index) {
        if (archive.IsDirectory(index))
            printf("%10s  %10s  %-8s  %s\\\n", "<dir>", "", "", archivePath(names).c_str());
        else
            printf("%10u  %10u  %-8s  %s\n", unsigned(archive.GetEntrySize(index)),
                   unsigned(archive.GetStoredSize(index)), archive.IsDeflated(index) ? "deflated" : "stored",
                   archivePath(names).c_str());
    });
}

void extractFile(cArchive& archive, int index, const fs::path& target)
{
    cArchiveView view;
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!archive.OpenEntry(index, view) || !out)
        fail("cannot extract to " + target.string());
    std::vector<char> buffer(1 << 16);
    while (view.Tell() < view.GetSize())
    {
        size_t count = view.Read(buffer.data(), buffer.size());
        if (count == 0 || !out.write(buffer.data(), std::streamsize(count)))
            fail("cannot extract to " + target.string());
    }
    if (!out.flush())
        fail("cannot extract to " + target.string());
}

// Every name is checked before anything is written, so a refused archive
// leaves the folder untouched.
void extract(const std::string& path, const std::string& folder)
{
    cOpenArchive open(path);
    cArchive& archive = open.m_Archive;
    walk(archive, [](const std::vector<std::string>& names, int) {
        if (!isPlainName(names.back()))
            fail("refusing to extract \"" + archivePath(names) + "\": the name could lead out of the folder");
    });
    fs::create_directories(folder);
    walk(archive, [&](const std::vector<std::string>& names, int index) {
        fs::path target(folder);
        for (const std::string& name : names)
            target /= name;
        if (!archive.IsDirectory(index))
            extractFile(archive, index, target);
        else if (!fs::is_directory(target))
            fs::create_directory(target);
    });
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    try
    {
        sPackOptions options;
        options.m_Store = args.size() > 1 && args[0] == "pack" && args[1] == "--store";
        if (options.m_Store)
            args.erase(args.begin() + 1);
        if (args.size() >= 3 && args[0] == "pack")
        {
            options.m_Names.assign(args.begin() + 3, args.end());
            pack(args[1], args[2], options);
        }
        else if (args.size() == 2 && args[0] == "list")
            list(args[1]);
        else if (args.size() == 3 && args[0] == "extract")
            extract(args[1], args[2]);
        else
        {
            fputs(Usage, stderr);
            return 2;
        }
    }
    catch (const std::exception& e)
    {
        fprintf(stderr, "qelpack: %s\n", e.what());
        return 1;
    }
    return 0;
}
