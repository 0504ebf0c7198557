/*
 * Tests how the plugin system saves objects to URLs and loads them back. A stored object is its
 * four-byte class identifier followed by whatever its Save writes. Saving happens between InitSave
 * and ExitSave, and a serializable object is written once in such a pass; loading keeps
 * serializable objects by URL until they are destroyed. The tests watch this through the stored
 * bytes, the load counter, the number of spawned objects and the log.
 */
#include "stream_fixture.h"
#include "test_note.h"

#include "child_process.h"

#include "qel_exception.h"

#include <windows.h>

namespace
{
class Persistence : public StreamTest
{
protected:
    // LoadPlugin finds a class by the identifier in the stream, so every class stored here has to
    // be registered, even the one that cannot be made.
    void RegisterBeforeLink() override
    {
        m_Plugins->Register(cTestNote::Descriptor());
        m_Plugins->Register(cTestPlain::Descriptor());
        m_Plugins->Register(cTestSlotNote::Descriptor());
        m_Plugins->Register(cTestUnmakeable::Descriptor());
    }

    template <class T>
    T* make()
    {
        return dynamic_cast<T*>(m_Plugins->Create(T::Descriptor()->GetClassID()));
    }

    // Deletes the log before reading its file, so call it once, after the last step whose messages
    // matter.
    std::string log()
    {
        cLog::Delete();
        return gReadFile(m_LogName);
    }
};

// The identifier as it lies in a stream, lowest byte first. The braces make a string of exactly
// four characters, zeros included.
std::string idBytes(unsigned long id)
{
    return std::string{char(id), char(id >> 8), char(id >> 16), char(id >> 24)};
}

std::string idBytes(cObject* o)
{
    return idBytes(o->GetClassID());
}
} // namespace

TEST_F(Persistence, SavingNeedsAPass)
{
    cTestNote* note = make<cTestNote>();
    try
    {
        m_Plugins->SavePlugin(note, "memory://n");
        FAIL() << "no exception";
    }
    catch (cException& e)
    {
        EXPECT_STREQ("Call InitSave() before saving a plugin", e.GetErrorMessage());
        EXPECT_STREQ("qel_pluginsystem", e.GetSourceFile());
        EXPECT_EQ(325, e.GetLine());
    }
    m_Plugins->InitSave();
    // A second InitSave without ExitSave is logged but leaves the pass usable, as the save below
    // shows.
    m_Plugins->InitSave();
    m_Plugins->SavePlugin(note, "memory://n");
    // An empty note is its identifier and a zero length, 8 bytes. The count of 4 is needed because
    // the literal would otherwise end at its first zero.
    EXPECT_EQ(idBytes(note) + std::string("\0\0\0\0", 4), get("memory://n"));
    m_Plugins->ExitSave();
    std::string text = log();
    size_t first = text.find("Called InitSave without ExitSave.");
    EXPECT_NE(std::string::npos, first);
    // Searching on from first + 1 proves that only one of the two InitSave calls was logged.
    EXPECT_EQ(std::string::npos, text.find("Called InitSave without ExitSave.", first + 1));
}

TEST_F(Persistence, APassWritesEachSerializableObjectOnce)
{
    cTestNote* note = make<cTestNote>();
    note->m_Text = "hi";
    m_Plugins->InitSave();
    m_Plugins->SavePlugin(note, "memory://one");
    m_Plugins->SavePlugin(note, "memory://two");
    EXPECT_EQ(idBytes(note) + std::string("\2\0\0\0hi", 6), get("memory://one"));
    // The second save in the pass does not even create the stream, so opening it for reading
    // fails.
    EXPECT_EQ("(null)", get("memory://two"));
    m_Plugins->ExitSave();
    // A new pass forgets what the last one wrote, so the same note can be saved again.
    m_Plugins->InitSave();
    m_Plugins->SavePlugin(note, "memory://two");
    EXPECT_EQ(idBytes(note) + std::string("\2\0\0\0hi", 6), get("memory://two"));

    cTestPlain* plain = make<cTestPlain>();
    m_Plugins->SavePlugin(plain, "memory://plain");
    m_Plugins->SavePlugin(plain, "memory://plain2");
    EXPECT_EQ(idBytes(plain), get("memory://plain"));
    EXPECT_EQ(idBytes(plain), get("memory://plain2")) << "not serializable: written again";
    m_Plugins->ExitSave();
}

TEST_F(Persistence, LoadingCachesSerializableObjectsByUrl)
{
    cTestNote* note = make<cTestNote>();
    note->m_Text = "cached";
    cTestPlain* plain = make<cTestPlain>();
    m_Plugins->InitSave();
    m_Plugins->SavePlugin(note, "memory://note");
    m_Plugins->SavePlugin(plain, "memory://plain");
    m_Plugins->ExitSave();

    // The counter is static and may hold loads from earlier tests.
    cTestNote::theLoads = 0;
    cObject* first = m_Plugins->LoadPlugin("memory://note");
    ASSERT_NE(nullptr, dynamic_cast<cTestNote*>(first));
    EXPECT_EQ("cached", dynamic_cast<cTestNote*>(first)->m_Text);
    EXPECT_EQ(first, m_Plugins->LoadPlugin("memory://note"));
    // One load after two calls also shows that saving did not put the note in the cache, or there
    // would be none.
    EXPECT_EQ(1, cTestNote::theLoads) << "the cached object is not read again";
    EXPECT_NE(first, m_Plugins->LoadPlugin("MEMORY://note")) << "URLs differing in case are other keys";

    cObject* p1 = m_Plugins->LoadPlugin("memory://plain");
    cObject* p2 = m_Plugins->LoadPlugin("memory://plain");
    EXPECT_NE(nullptr, p1);
    EXPECT_NE(p1, p2) << "objects that are not serializable are made anew";

    m_Plugins->Destroy(first);
    cObject* again = m_Plugins->LoadPlugin("memory://note");
    ASSERT_NE(nullptr, again);
    EXPECT_EQ("cached", dynamic_cast<cTestNote*>(again)->m_Text);
    // The three are the first load, the one under the upper-case URL and the one after Destroy.
    // Plain objects do not touch the counter.
    EXPECT_EQ(3, cTestNote::theLoads);
}

// A destroyed object leaves the cache: the object loaded next at its
// address is not returned for its URL.
TEST_F(Persistence, ANewObjectAtADestroyedAddressIsNotTakenForIt)
{
    cTestSlotNote* note = make<cTestSlotNote>();
    m_Plugins->InitSave();
    note->m_Text = "first";
    m_Plugins->SavePlugin(note, "memory://a");
    m_Plugins->ExitSave();
    // A second pass is needed because one pass would write the note only once, and "second" would
    // never be stored.
    m_Plugins->InitSave();
    note->m_Text = "second";
    m_Plugins->SavePlugin(note, "memory://b");
    m_Plugins->ExitSave();
    m_Plugins->Destroy(note);

    cObject* a = m_Plugins->LoadPlugin("memory://a");
    ASSERT_NE(nullptr, a);
    m_Plugins->Destroy(a);
    cObject* b = m_Plugins->LoadPlugin("memory://b");
    ASSERT_EQ(a, b) << "the fixture reuses the address";
    EXPECT_EQ("second", dynamic_cast<cTestNote*>(b)->m_Text);
    cObject* again = m_Plugins->LoadPlugin("memory://a");
    ASSERT_NE(nullptr, again);
    EXPECT_NE(b, again);
    EXPECT_EQ("first", dynamic_cast<cTestNote*>(again)->m_Text);
    EXPECT_EQ(b, m_Plugins->LoadPlugin("memory://b")) << "b's own entry stays";
    // Both slots are in use now, so these lookups must hit the cache: making a third slot note
    // would abort.
    EXPECT_EQ(again, m_Plugins->LoadPlugin("memory://a"));
}

// Whatever the object's Save, Load or construction throws, the stream
// goes back to the manager: no stream object is left behind.
TEST_F(Persistence, StreamsAreClosedWhenTheObjectThrows)
{
    cTestNote* note = make<cTestNote>();
    note->m_Text = "x";
    m_Plugins->InitSave();
    m_Plugins->SavePlugin(note, "memory://good");
    m_Plugins->ExitSave();
    // Without a new pass the note would count as already written, and its Save would not be called
    // to throw.
    m_Plugins->InitSave();
    int spawned = m_Plugins->Spawned();
    cTestNote::theThrows = true;
    // EXPECT rather than ASSERT, so a failure still reaches the line that resets theThrows, which
    // is static and would affect later tests.
    EXPECT_THROW(m_Plugins->SavePlugin(note, "memory://thrown"), cException);
    EXPECT_EQ(spawned, m_Plugins->Spawned()) << "Save";
    EXPECT_THROW(m_Plugins->LoadPlugin("memory://good"), cException);
    // The note was made before its Load threw and is not destroyed, hence one more object; a
    // stream left open would make it two.
    EXPECT_EQ(spawned + 1, m_Plugins->Spawned()) << "Load: only the new note is left";
    cTestNote::theThrows = false;
    m_Plugins->ExitSave();
    // Only an identifier is stored, since construction throws before anything more would be read.
    put("memory://unmakeable", idBytes(cTestUnmakeable::Descriptor()->GetClassID()));
    EXPECT_THROW(m_Plugins->LoadPlugin("memory://unmakeable"), cException);
    EXPECT_EQ(spawned + 1, m_Plugins->Spawned()) << "Create";
}

TEST_F(Persistence, StreamsWithoutAnObjectGiveNull)
{
    // Two bytes are too few for an identifier; the four of "wxyz" make one that belongs to no
    // registered class.
    put("memory://short", "ab");
    put("memory://unknown", "wxyz");
    // Taken after the puts, so only streams opened by the loads can change the count.
    int spawned = m_Plugins->Spawned();
    EXPECT_EQ(nullptr, m_Plugins->LoadPlugin("memory://short"));
    EXPECT_EQ(nullptr, m_Plugins->LoadPlugin("memory://unknown"));
    EXPECT_EQ(nullptr, m_Plugins->LoadPlugin("memory://absent"));
    EXPECT_EQ(spawned, m_Plugins->Spawned()) << "every stream was closed";
    std::string text = log();
    EXPECT_NE(std::string::npos, text.find("memory://short holds no class identifier"));
    EXPECT_NE(std::string::npos, text.find("no object of class"));
}

TEST_F(Persistence, FilesAreReadBackInAFreshProcess)
{
    // Removes a file left by an earlier run, which could otherwise pass for the one saved here.
    DeleteFileA("note.bin");
    cTestNote* note = make<cTestNote>();
    note->m_Text = "kept across processes";
    m_Plugins->InitSave();
    m_Plugins->SavePlugin(note, "file://note.bin");
    m_Plugins->ExitSave();
    cTestNote* same = dynamic_cast<cTestNote*>(m_Plugins->LoadPlugin("file://note.bin"));
    ASSERT_NE(nullptr, same);
    EXPECT_EQ(note->m_Text, same->m_Text);
    // The child returns the text's length, 21, only if the text equals its own copy of this
    // literal, so change both together. A note that is absent or different gives -1.
    EXPECT_EQ(long(note->m_Text.size()), gRunChild("persistence_child.exe", "note.bin"));
}
