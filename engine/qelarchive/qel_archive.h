// cArchive: a .qel archive over an iByteFile, a tree of directories and file
// entries (FORMAT.md). It keeps a current directory: entries are found, read,
// entered and created by their index in it. Names compare without regard to
// the case of ASCII letters and keep the case they were created with.
//
// Failures return false, a negative index or an empty result, and leave a
// message for the caller to log in GetError. A damaged file is refused by
// Attach; nothing read from it is used before it has been checked.
//
// Files are written as they are, or deflated while SetCompression is on and
// deflate saves more than a sixteenth of them; reading gives the full bytes
// either way. A deflated file is inflated whole when it is opened, a stored
// one is read from the file as its view is read.
//
// Threads: views may be read on other threads (each view by one thread at a
// time) while one thread uses the archive otherwise, opening entries and
// writing; every access to the file is made under one lock. Attach, Create
// and Detach must not run while a view is being read.
//
// Written entries reach the file when their writer closes; the directory
// that makes them reachable is written by Detach (also from the destructor).
// Until then the file keeps its previous directory, so an interrupted session
// leaves the archive as it was.
#pragma once

#include "qel_archivetable.h"
#include "qel_archiveview.h"
#include "qel_archivewriter.h"
#include "qel_bytefile.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

class cArchive
{
public:
    cArchive() = default;
    ~cArchive();
    cArchive(const cArchive&) = delete;
    cArchive& operator=(const cArchive&) = delete;

    // Reads the archive in file, which must stay alive until Detach; the
    // root becomes the current directory. An archive attached before is
    // detached first; if that fails, none is attached.
    bool Attach(iByteFile& file);
    // Starts a new, empty archive in file, which must be empty.
    bool Create(iByteFile& file);
    // Stores the entries still being written and, if anything changed, the
    // directory; then lets go of the file, whatever the outcome. Views and
    // writers of the archive stop working.
    bool Detach();
    bool IsAttached() const;
    // The message of the latest failure.
    const std::string& GetError() const;
    // Whether files stored from now on are deflated where that saves more
    // than a sixteenth of them (up to cDeflate::MaxFullSize bytes); off until
    // set.
    void SetCompression(bool on);

    void GoToRoot();
    // Makes a directory entry of the current directory the current one.
    bool EnterDirectory(int index);
    // Goes up one level; false at the root.
    bool EnterParent();

    int GetEntryCount() const;
    // The index of the entry called name in the current directory, or -1.
    int FindEntry(const std::string& name) const;
    // Name, kind and size of an entry of the current directory; empty, false
    // and 0 for an index that is not there.
    const std::string& GetEntryName(int index) const;
    bool IsDirectory(int index) const;
    uint32_t GetEntrySize(int index) const;
    // The bytes a file takes in the archive file, and whether it is deflated.
    uint32_t GetStoredSize(int index) const;
    bool IsDeflated(int index) const;

    // Opens a file entry of the current directory for reading; a deflated
    // one is inflated and checked whole here, and refused when damaged.
    bool OpenEntry(int index, cArchiveView& view);
    // Adds a directory to the current directory, or finds the one of that
    // name; returns its index, or -1.
    int AddDirectory(const std::string& name);
    // Starts writing a file entry of the current directory. The entry (a new
    // one, or the file of that name with its new contents) is there once the
    // writer has closed.
    bool AddFile(const std::string& name, cArchiveWriter& writer);

private:
    friend class cArchiveView;
    friend class cArchiveWriter;

    // An entry being written and the bytes it has so far.
    struct cPending
    {
        int m_Node;
        bool m_New; // not yet an entry of its directory
        std::vector<uint8_t> m_Data;
    };

    bool Fail(const std::string& message);
    bool CheckAttached();
    int NodeOf(int index) const;
    bool IsBeingWritten(const std::string& name) const;
    void Forget();
    bool Inflate(const cArchiveTable::cNode& node, cArchiveView& view);
    // Whether handles made with serial still belong to the attached file.
    bool IsSession(uint64_t serial) const;
    bool ReadData(uint64_t serial, uint64_t offset, void* buffer, size_t count);
    bool ReadFile(uint64_t offset, void* buffer, size_t count);
    bool AppendData(uint64_t serial, int id, const void* data, size_t count);
    bool CloseWriter(uint64_t serial, int id);
    bool StoreData(const cPending& pending);
    bool WriteData(const std::vector<uint8_t>& data, const std::string& name);
    bool WriteDirectory();

    iByteFile* m_File = nullptr;
    std::mutex m_FileLock; // held for each read and write of m_File by an open archive
    cArchiveTable m_Table;
    int m_Current = 0;
    uint64_t m_End = 0; // where the next bytes go: the end of the file
    bool m_Changed = false;
    bool m_Compress = false;
    uint64_t m_Serial = 0;
    int m_NextWriter = 0;
    std::map<int, cPending> m_Pending;
    std::string m_Error;
};
