/*
 * Tests the plug-in system with real libraries and with fake descriptors. Each test gets a new
 * application, which brings the plug-in system and the log with it, then links libraries or
 * registers descriptors, creates objects by class identifier and checks the system's state, the
 * log or both. Several of the libraries write lines of their own through trace, so the log also
 * shows what ran inside them and in which order. Objects of cTracked report their destruction in
 * gDestroyed instead. TearDown deletes the application first and then removes the registry entries
 * that bind made.
 */
#include "qel_application.h"
#include "qel_exception.h"
#include "qel_log.h"
#include "qel_object.h"
#include "qel_pluginsystem.h"

#include "child_process.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

namespace
{
class cTestApp : public cApplication
{
public:
    cTestApp() : cApplication("QelTests\\Plugins") {}
    bool Init() override { return true; }
    void Run() override {}
    void Finish() override {}
};

unsigned long idOf(const char* name)
{
    return static_cast<unsigned long>(gCRC32(name));
}

// Pads to eight lower-case digits, the form that the log lines and the registry keys use: 0x2a
// becomes 0000002a.
std::string hex8(unsigned long value)
{
    char text[16];
    snprintf(text, sizeof text, "%08lx", value);
    return text;
}

// Cuts the address to an unsigned long just as the trace calls in the plug-ins do, so both texts
// agree for one object.
std::string hex8(const void* address)
{
    return hex8(static_cast<unsigned long>(reinterpret_cast<uintptr_t>(address)));
}

std::string besideTests(const std::string& name)
{
    char path[MAX_PATH];
    std::string module(path, GetModuleFileNameA(nullptr, path, sizeof path));
    return module.substr(0, module.find_last_of('\\') + 1) + name;
}

// GetModuleHandleA does not raise the library's reference count, so asking does not keep it
// loaded.
bool loaded(const char* library)
{
    return GetModuleHandleA(library) != nullptr;
}

std::string info(const std::string& text)
{
    return "<Font Color=\"#0000FF\">Info      : </Font>" + text + "\r\n";
}

std::string debug(const std::string& text)
{
    return "<Font Color=\"#326496\">Debug     : </Font>" + text + "\r\n";
}

std::string error(const std::string& text)
{
    return "<Font Color=\"#FF0000\"><B>Error     : </B></Font><Font Color=\"#FF0000\" Size=\"+2\"><B>" + text +
           "</B></Font>\r\n";
}

// Counts without overlap, as each search resumes behind the previous match: "aa" is found twice in
// "aaaa". The part must not be empty, or the search would never advance.
size_t count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        n++;
    return n;
}

// Each search starts where the last match ended. Other lines may stand between the texts, but the
// order must hold, and a text listed twice must occur twice.
bool inOrder(const std::string& log, const std::vector<std::string>& texts)
{
    size_t at = 0;
    for (const std::string& t : texts)
    {
        at = log.find(t, at);
        if (at == std::string::npos)
            return false;
        at += t.size();
    }
    return true;
}

// Objects of the test program itself; each records its destruction.
std::vector<const cObject*> gDestroyed;

class cTracked : public cObject
{
public:
    ~cTracked() override { gDestroyed.push_back(this); }
};

cObject* makeTracked()
{
    return new cTracked;
}

// A descriptor with a chosen identifier, version and factory.
class cFakeDesc : public iClassDesc
{
public:
    // The identifier comes from the name, so two descriptors with the same name compete as
    // versions of one class. The text pointers are stored without a copy, so the strings must
    // outlive the descriptor. A null factory makes Create return null.
    cFakeDesc(const char* name, const char* description, float version, cObject* (*make)())
        : iClassDesc(cObject::Descriptor(), gCRC32(name), cInterfaceID()), m_Name(name), m_Description(description),
          m_Version(version), m_Make(make)
    {
    }
    cObject* Create() override { return m_Make ? m_Make() : nullptr; }
    const char* GetClassNameA() override { return m_Name; }
    const char* GetClassDescription() override { return m_Description; }
    float GetVersion() override { return m_Version; }

private:
    const char* m_Name;
    const char* m_Description;
    float m_Version;
    cObject* (*m_Make)();
};

cFakeDesc gTracked("cTracked", "tracked", 1.0f, makeTracked);

// Below this key a class has a subkey with its identifier in braces, whose URL value names the
// library to link.
const char* kClsid = "Software\\Quellan Entertainment BV\\CLSID";

// A fresh application, and with it a fresh plug-in system and log, for
// every test; Debug lines are shown.
class PluginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Objects left at the end of a test are destroyed in its TearDown and recorded then, so
        // the list starts with old entries.
        gDestroyed.clear();
        m_App = new cTestApp;
        cLog::GetInstance()->ShowType(cLog::ltDebug);
        m_Plugins = cPluginSystem::GetInstance();
        ASSERT_NE(nullptr, m_Plugins);
    }

    void TearDown() override
    {
        delete m_App;
        for (unsigned long id : m_Bound)
            RegDeleteTreeA(HKEY_LOCAL_MACHINE, (std::string(kClsid) + "\\{" + hex8(id) + "}").c_str());
        // The parents go only when nothing else lives in them.
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kClsid);
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Quellan Entertainment BV");
    }

    std::string log() { return gReadFile("plugins_tests.html"); }

    // Names a library for a class identifier in the Windows registry.
    void bind(unsigned long id, const std::string& url)
    {
        // RegCreateKeyExA also creates missing parent keys. If it fails, the assertion returns
        // before the identifier reaches m_Bound, so TearDown deletes only keys that were opened
        // here.
        HKEY key;
        std::string path = std::string(kClsid) + "\\{" + hex8(id) + "}";
        ASSERT_EQ(ERROR_SUCCESS,
                  RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr));
        // A REG_SZ value is stored with its closing zero, hence the size plus one.
        RegSetValueExA(key, "URL", 0, REG_SZ, reinterpret_cast<const BYTE*>(url.c_str()),
                       static_cast<DWORD>(url.size() + 1));
        RegCloseKey(key);
        m_Bound.push_back(id);
    }

    cTestApp* m_App = nullptr;
    cPluginSystem* m_Plugins = nullptr;
    std::vector<unsigned long> m_Bound;
};
} // namespace

TEST_F(PluginTest, LinkedLibraryRegistersItsClassesForCreate)
{
    ASSERT_TRUE(m_Plugins->LinkDLL("plugin_shapes.dll"));
    std::string text = log();
    EXPECT_TRUE(inOrder(text, {info("Registered: (ClassID: 0x" + hex8(idOf("cTestShape")) + ") test shape v1.0"),
                               info("Registered: (ClassID: 0x" + hex8(idOf("cTestCircle")) + ") test circle v1.0"),
                               debug("loaded pluginpack plugin_shapes.dll")}))
        << text;

    const iClassDesc* circle = m_Plugins->GetDescriptor(idOf("cTestCircle"));
    ASSERT_NE(nullptr, circle);
    EXPECT_STREQ("cTestCircle", const_cast<iClassDesc*>(circle)->GetClassNameA());
    EXPECT_EQ(nullptr, m_Plugins->GetDescriptor(idOf("cNothing")));

    cObject* object = m_Plugins->Create(idOf("cTestCircle"));
    ASSERT_NE(nullptr, object);
    EXPECT_STREQ("cTestCircle", object->GetClassNameA());
    EXPECT_TRUE(object->IsOfType(idOf("cTestShape")));
    EXPECT_EQ(1, m_Plugins->Spawned());
    EXPECT_EQ(object, m_Plugins->Get(0));
    // One object was made, so index 0 is the only valid one; an index past either end gives null.
    EXPECT_EQ(nullptr, m_Plugins->Get(1));
    EXPECT_EQ(nullptr, m_Plugins->Get(-1));
}

TEST_F(PluginTest, LibrariesThatBreakTheContractAreRefusedAndUnloaded)
{
    struct sRow
    {
        const char* m_File;
        std::vector<std::string> m_Logged;
        std::vector<std::string> m_NotLogged;
    };
    std::string handed = "qelLink(" + hex8(cApplication::GetInstance()) + ", " + hex8(m_Plugins) + ")";
    // The rows fail at different steps: no file, no qelLink, a refused version, a failed qelLink,
    // and last two failures after a class was registered. The texts that must be missing show what
    // did not happen: qelInfo is not called in a library without qelLink, nor qelLink after a
    // refusal.
    const sRow rows[] = {
        {"no_such_plugin.dll", {error("Exception while loading: no_such_plugin.dll")}, {}},
        {"plugin_nolink.dll", {info("Not a quellan Library plugin. (plugin_nolink.dll)")}, {"nolink qelInfo called"}},
        {"plugin_refuse.dll",
         {info("qelInfo(1, 0, 15)"), info("Wrong build version. (plugin_refuse.dll)")},
         {"refuse qelLink called"}},
        {"plugin_linkfail.dll", {info(handed)}, {"plugin_linkfail.dll"}},
        {"plugin_registerfail.dll", {}, {"plugin_registerfail.dll"}},
        {"plugin_registerrefuse.dll", {info("Wrong build version. (plugin_registerrefuse.dll)")}, {}},
    };
    for (const sRow& r : rows)
    {
        EXPECT_FALSE(m_Plugins->LinkDLL(r.m_File)) << r.m_File;
        EXPECT_FALSE(loaded(r.m_File)) << r.m_File << " stayed loaded";
        // What a failed library registered left with it.
        EXPECT_EQ(nullptr, m_Plugins->GetDescriptor(idOf("cFailingShape"))) << r.m_File;
        tArray<unsigned long> classes;
        // The empty mask matches each registered class, so a length of 0 means that nothing is
        // registered.
        m_Plugins->Find(cInterfaceID(), classes);
        EXPECT_EQ(0, classes.GetLength()) << r.m_File;
        // A descriptor left behind would point into an unloaded library, and Create would call
        // into it.
        EXPECT_EQ(nullptr, m_Plugins->Create(idOf("cFailingShape"))) << r.m_File;
    }
    std::string text = log();
    for (const sRow& r : rows)
    {
        for (const std::string& line : r.m_Logged)
            EXPECT_NE(std::string::npos, text.find(line)) << line << "\n" << text;
        for (const std::string& part : r.m_NotLogged)
            EXPECT_EQ(std::string::npos, text.find(part)) << part;
    }
    EXPECT_EQ(0, m_Plugins->Spawned());
}

TEST_F(PluginTest, LinkingTwiceKeepsTheFirstDescriptors)
{
    ASSERT_TRUE(m_Plugins->LinkDLL("plugin_shapes.dll"));
    const iClassDesc* first = m_Plugins->GetDescriptor(idOf("cTestShape"));
    // The second link succeeds although it registers nothing new: both classes arrive with the
    // equal version 1.0 and are skipped, so GetDescriptor still gives the pointer from the first
    // link.
    ASSERT_TRUE(m_Plugins->LinkDLL("plugin_shapes.dll"));
    EXPECT_EQ(first, m_Plugins->GetDescriptor(idOf("cTestShape")));
    std::string text = log();
    EXPECT_EQ(1u, count(text, debug("Older version: [test shape] skipped.")));
    EXPECT_EQ(1u, count(text, debug("Older version: [test circle] skipped.")));
    EXPECT_EQ(2u, count(text, debug("loaded pluginpack plugin_shapes.dll")));
    tArray<unsigned long> all;
    m_Plugins->Find(cInterfaceID(), all);
    EXPECT_EQ(2, all.GetLength());
}

TEST_F(PluginTest, NewerVersionReplacesAndOlderOrEqualIsSkipped)
{
    cFakeDesc v10("cVersioned", "versioned 1.0", 1.0f, nullptr);
    cFakeDesc v15("cVersioned", "versioned 1.5", 1.5f, nullptr);
    cFakeDesc other("cOther", "other", 1.0f, nullptr);
    unsigned long id = idOf("cVersioned");

    // Register returns the identifier when it takes a descriptor and 0xFFFFFFFF when it skips one.
    // Version 1.5 displaces 1.0; after that 1.0 is older and 1.5 merely equal, and both are
    // skipped.
    EXPECT_EQ(id, m_Plugins->Register(&v10));
    EXPECT_EQ(idOf("cOther"), m_Plugins->Register(&other));
    EXPECT_EQ(id, m_Plugins->Register(&v15));
    EXPECT_EQ(&v15, m_Plugins->GetDescriptor(id));
    EXPECT_EQ(0xFFFFFFFFul, m_Plugins->Register(&v10));
    EXPECT_EQ(0xFFFFFFFFul, m_Plugins->Register(&v15));
    EXPECT_EQ(&v15, m_Plugins->GetDescriptor(id));

    std::string text = log();
    EXPECT_TRUE(inOrder(text, {info("Registered: (ClassID: 0x" + hex8(id) + ") versioned 1.0 v1.0"),
                               debug("Newer version: (ClassID: 0x" + hex8(id) + ") [versioned 1.5]"),
                               debug("Older version: [versioned 1.0] skipped."),
                               debug("Older version: [versioned 1.5] skipped.")}))
        << text;

    // The replaced class stands at the place of its newer registration.
    tArray<unsigned long> all;
    m_Plugins->Find(cInterfaceID(), all);
    ASSERT_EQ(2, all.GetLength());
    EXPECT_EQ(idOf("cOther"), all[0]);
    EXPECT_EQ(id, all[1]);
}

TEST_F(PluginTest, FindByInterfacesAndByBaseClassAppends)
{
    ASSERT_TRUE(m_Plugins->LinkDLL("plugin_shapes.dll"));
    unsigned long shape = idOf("cTestShape"), circle = idOf("cTestCircle");
    struct sRow
    {
        cInterfaceID m_Interfaces;
        std::vector<unsigned long> m_Found;
    };
    // cTestShape has bit 128; cTestCircle inherits it and adds 256. A class must have all
    // requested bits, so idiUpdate alone and the pair of 384 both leave out the shape.
    const sRow rows[] = {
        {cInterfaceID(), {shape, circle}}, {idiThread, {shape, circle}}, {idiUpdate, {circle}},
        {idiThread | idiUpdate, {circle}}, {idiSerializable, {}},
    };
    for (const sRow& r : rows)
    {
        tArray<unsigned long> found;
        // A value already in the array shows that Find appends, so the lengths below are one more
        // than the number of matches.
        found.Add(7);
        m_Plugins->Find(r.m_Interfaces, found);
        ASSERT_EQ(int(r.m_Found.size()) + 1, found.GetLength()) << r.m_Interfaces.GetMask();
        EXPECT_EQ(7ul, found[0]) << "the earlier content stays";
        for (size_t i = 0; i < r.m_Found.size(); i++)
            EXPECT_EQ(r.m_Found[i], found[int(i) + 1]) << r.m_Interfaces.GetMask();
    }

    // An unsigned long selects the search by base class. A class counts as its own base, so the
    // shape finds two and the circle one. cObject finds two, not three, as it is not registered
    // itself.
    tArray<unsigned long> ofShape, ofCircle, ofObject;
    m_Plugins->Find(shape, ofShape);
    m_Plugins->Find(circle, ofCircle);
    m_Plugins->Find(idOf("cObject"), ofObject);
    ASSERT_EQ(2, ofShape.GetLength());
    EXPECT_EQ(shape, ofShape[0]);
    EXPECT_EQ(circle, ofShape[1]);
    ASSERT_EQ(1, ofCircle.GetLength());
    EXPECT_EQ(circle, ofCircle[0]);
    EXPECT_EQ(2, ofObject.GetLength());
}

TEST_F(PluginTest, CreateFindsAnUnknownClassThroughTheRegistry)
{
    std::string path = besideTests("plugin_bound.dll");
    unsigned long id = idOf("cBoundThing");
    bind(id, path);
    ASSERT_EQ(nullptr, m_Plugins->GetDescriptor(id));

    cObject* object = m_Plugins->Create(id);
    ASSERT_NE(nullptr, object);
    EXPECT_STREQ("cBoundThing", object->GetClassNameA());
    EXPECT_TRUE(loaded("plugin_bound.dll"));
    EXPECT_NE(nullptr, m_Plugins->Create(id));
    EXPECT_EQ(2, m_Plugins->Spawned());
    EXPECT_EQ(1u, count(log(), debug("loaded pluginpack " + path))) << "the second Create links nothing";
}

TEST_F(PluginTest, UnknownClassWithoutRegistryEntryGivesNullAndTwoLines)
{
    unsigned long id = idOf("cKnownNowhere");
    EXPECT_EQ(nullptr, m_Plugins->Create(id));
    EXPECT_EQ(0, m_Plugins->Spawned());
    std::string text = log();
    // The pattern joins the two lines without a gap, so they must be neighbours. The source line
    // number and the message are left open. The info text holds no character special to a regular
    // expression and goes in unescaped.
    std::regex lines("Exception : </B></Font><Font Color=\"#7F007F\"><B>File:\\[qel_registry\\] Line:\\[\\d+\\] "
                     "Message: \\[[^\\]]+\\]</B></Font>\r\n" +
                     info("Can't create plugin of selected id:" + hex8(id)));
    EXPECT_TRUE(std::regex_search(text, lines)) << text;
}

TEST_F(PluginTest, RegistryEntryThatRegistersNothingGivesNullQuietly)
{
    // Both entries lead to a library but not to the class: the first library is no plug-in, the
    // second links and registers other classes. Neither case throws, so the line about a failed
    // creation, which follows a caught exception, does not appear.
    unsigned long notAPlugin = idOf("cPhantom"), wrongLibrary = idOf("cMissingShape");
    bind(notAPlugin, besideTests("plugin_nolink.dll"));
    bind(wrongLibrary, besideTests("plugin_shapes.dll"));
    EXPECT_EQ(nullptr, m_Plugins->Create(notAPlugin));
    EXPECT_EQ(nullptr, m_Plugins->Create(wrongLibrary));
    EXPECT_EQ(0, m_Plugins->Spawned());
    std::string text = log();
    EXPECT_NE(std::string::npos, text.find("Not a quellan Library plugin."));
    EXPECT_NE(nullptr, m_Plugins->GetDescriptor(idOf("cTestShape"))) << "the library linked all the same";
    EXPECT_EQ(std::string::npos, text.find("Can't create plugin"));
}

TEST_F(PluginTest, ExceptionsAreCaughtOnlyOnTheBindingPath)
{
    unsigned long id = idOf("cBoundThrower");
    bind(id, besideTests("plugin_bound.dll"));
    // This call links the library through the registry, which registers the class, and only then
    // does the constructor throw. The exception is caught and logged, and the class stays
    // registered.
    EXPECT_EQ(nullptr, m_Plugins->Create(id));
    std::string text = log();
    EXPECT_TRUE(
        inOrder(text, {"Message: [cannot make a thrower]", info("Can't create plugin of selected id:" + hex8(id))}))
        << text;
    EXPECT_EQ(0, m_Plugins->Spawned());

    // Now registered: the exception reaches the caller.
    EXPECT_THROW(m_Plugins->Create(id), cException);
    EXPECT_EQ(0, m_Plugins->Spawned());
}

TEST_F(PluginTest, NullFromADescriptorIsRecordedAndDestroyable)
{
    cFakeDesc nothing("cGivesNull", "gives null", 1.0f, nullptr);
    m_Plugins->Register(&nothing);
    m_Plugins->Register(&gTracked);
    cObject* tracked = m_Plugins->Create(idOf("cTracked"));
    // The null result takes a place in the list like an object, so Spawned counts 2.
    EXPECT_EQ(nullptr, m_Plugins->Create(idOf("cGivesNull")));
    ASSERT_EQ(2, m_Plugins->Spawned());
    EXPECT_EQ(nullptr, m_Plugins->Get(1));
    // Null matches the entry recorded at index 1 and removes it, leaving the tracked object at
    // index 0.
    m_Plugins->Destroy(nullptr);
    ASSERT_EQ(1, m_Plugins->Spawned());
    EXPECT_EQ(tracked, m_Plugins->Get(0));

    // This object lives on the stack, so the system must not delete it. Its own destructor adds to
    // gDestroyed only after the checks below.
    cTracked mine;
    m_Plugins->Destroy(&mine); // not made here: left alone
    EXPECT_TRUE(gDestroyed.empty());
    EXPECT_EQ(1, m_Plugins->Spawned());
}

TEST_F(PluginTest, PopDestroysTheScopeNewestFirst)
{
    m_Plugins->Register(&gTracked);
    unsigned long id = idOf("cTracked");
    cObject* before = m_Plugins->Create(id);
    m_Plugins->Pop(); // no mark: nothing happens
    EXPECT_EQ(1, m_Plugins->Spawned());

    // Push marks the present number of objects, here 1, and Pop destroys from the end until that
    // number is left. With second destroyed singly the list is before, first, third, so Pop takes
    // third and then first.
    m_Plugins->Push();
    cObject* first = m_Plugins->Create(id);
    cObject* second = m_Plugins->Create(id);
    cObject* third = m_Plugins->Create(id);
    m_Plugins->Destroy(second);
    EXPECT_EQ(3, m_Plugins->Spawned());
    m_Plugins->Pop();
    EXPECT_EQ((std::vector<const cObject*>{second, third, first}), gDestroyed);
    EXPECT_EQ(1, m_Plugins->Spawned());
    EXPECT_EQ(before, m_Plugins->Get(0));

    // Objects older than the mark destroyed singly: nothing more goes.
    m_Plugins->Create(id);
    // The mark is now 2. Without before and inside one object is left, fewer than the mark, so Pop
    // finds nothing to destroy.
    m_Plugins->Push();
    cObject* inside = m_Plugins->Create(id);
    m_Plugins->Destroy(before);
    m_Plugins->Destroy(inside);
    gDestroyed.clear();
    m_Plugins->Pop();
    EXPECT_TRUE(gDestroyed.empty());
    EXPECT_EQ(1, m_Plugins->Spawned());
}

TEST_F(PluginTest, DestroyAllGoesOldestFirstAndKeepsTheMarks)
{
    m_Plugins->Register(&gTracked);
    unsigned long id = idOf("cTracked");
    cObject* a = m_Plugins->Create(id);
    m_Plugins->Push();
    cObject* b = m_Plugins->Create(id);
    m_Plugins->DestroyAll();
    EXPECT_EQ((std::vector<const cObject*>{a, b}), gDestroyed);
    EXPECT_EQ(0, m_Plugins->Spawned());
    cObject* c = m_Plugins->Create(id);
    cObject* d = m_Plugins->Create(id);
    // A mark is a count and not tied to an object. c was made after Push, yet it survives as the
    // first of two objects, and only d goes.
    m_Plugins->Pop(); // the mark of 1 still stands
    EXPECT_EQ((std::vector<const cObject*>{a, b, d}), gDestroyed);
    EXPECT_EQ(c, m_Plugins->Get(0));
}

TEST_F(PluginTest, DeletionDestroysObjectsOldestFirstThenUnloadsInLinkOrder)
{
    ASSERT_TRUE(m_Plugins->LinkDLL("plugin_shapes.dll"));
    ASSERT_TRUE(m_Plugins->LinkDLL(besideTests("plugin_bound.dll").c_str()));
    cObject* shape = m_Plugins->Create(idOf("cTestShape"));
    cObject* bound = m_Plugins->Create(idOf("cBoundThing"));
    cObject* circle = m_Plugins->Create(idOf("cTestCircle"));
    m_Plugins->Push();

    // The destructors are code in the libraries, so the objects must go while these are still
    // loaded; the log has to show each destroyed line before the first detach line.
    cPluginSystem::Delete();
    EXPECT_EQ(nullptr, cPluginSystem::GetInstance());
    EXPECT_FALSE(loaded("plugin_shapes.dll"));
    EXPECT_FALSE(loaded("plugin_bound.dll"));
    std::string text = log();
    EXPECT_TRUE(
        inOrder(text, {info("destroyed " + hex8(shape)), info("destroyed " + hex8(bound)),
                       info("destroyed " + hex8(circle)), info("detach plugin_shapes"), info("detach plugin_bound")}))
        << text;
}

TEST_F(PluginTest, ApplicationDestructorDeletesThePluginSystemBeforeTheLog)
{
    ASSERT_TRUE(m_Plugins->LinkDLL("plugin_shapes.dll"));
    cObject* shape = m_Plugins->Create(idOf("cTestShape"));
    delete m_App;
    // Keeps TearDown from deleting the application a second time.
    m_App = nullptr;
    EXPECT_EQ(nullptr, cPluginSystem::GetInstance());
    EXPECT_TRUE(inOrder(log(), {info("destroyed " + hex8(shape)), info("detach plugin_shapes"), "Log killed"}));
}

TEST_F(PluginTest, NewKeepsTheExistingInstance)
{
    m_Plugins->Register(&gTracked);
    cObject* object = m_Plugins->Create(idOf("cTracked"));
    // With an instance present, New writes a line to the log and leaves the instance and its
    // recorded object as they were.
    cPluginSystem::New();
    EXPECT_EQ(m_Plugins, cPluginSystem::GetInstance());
    EXPECT_EQ(1, m_Plugins->Spawned());
    EXPECT_EQ(object, m_Plugins->Get(0));
    EXPECT_TRUE(gDestroyed.empty());
    EXPECT_NE(std::string::npos, log().find("Plug-in system exists already"));
}
