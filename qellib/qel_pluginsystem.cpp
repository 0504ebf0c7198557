#include "qel_pluginsystem.h"

#include "qel_application.h"
#include "qel_exception.h"
#include "qel_library.h"
#include "qel_log.h"
#include "qel_object.h"
#include "qel_registry.h"

cPluginSystem* cPluginSystem::thePluginSystem = nullptr;

// Recursive: a plug-in's constructor or destructor may make and destroy
// objects, and a linking library registers its classes, under it. Never
// destroyed: a global object's destructor may delete the plug-in system.
std::recursive_mutex& cPluginSystem::objectLock()
{
    static std::recursive_mutex* lock = new std::recursive_mutex;
    return *lock;
}

namespace
{
// The two exports of a plug-in library.
typedef bool(__cdecl* InfoEntry)(int major, int minor, int build);
typedef int(__cdecl* LinkEntry)(cApplication* application, cPluginSystem* plugins);

// The version a plug-in library is asked to accept: 1.0 build 15.
const int kMajor = 1;
const int kMinor = 0;
const int kBuild = 15;

const unsigned long kSkipped = 0xFFFFFFFF;

// True when the address lies in the image of the module.
bool isInModule(const void* address, HMODULE module)
{
    HMODULE owner = nullptr;
    return GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              static_cast<LPCSTR>(address), &owner) &&
           owner == module;
}
typedef std::lock_guard<std::recursive_mutex> tHold;
} // namespace

void cPluginSystem::New()
{
    if (thePluginSystem)
    {
        trace(cLog::ltWarning, "Plug-in system exists already; the existing one is kept.");
        return;
    }
    new cPluginSystem;
}

void cPluginSystem::Delete()
{
    delete thePluginSystem;
}

cPluginSystem::cPluginSystem() : m_Classes(nullptr), m_Loaded(nullptr), m_Saving(false), m_Saved(nullptr)
{
    thePluginSystem = this;
}

cPluginSystem::~cPluginSystem()
{
    DestroyAll();
    for (int i = 0; i < m_Libraries.GetLength(); i++)
        delete m_Libraries[i];
    m_Libraries.Clear(true);
    if (thePluginSystem == this)
        thePluginSystem = nullptr;
}

// The library entry is appended before the plug-in links, so libraries that
// its qelLink links in turn come after it; a refused one is taken out by
// address for the same reason.
bool cPluginSystem::LinkDLL(const cString& fileName)
{
    tHold hold(objectLock());
    cLibrary* library = new cLibrary;
    m_Libraries.Add(library);
    if (!library->LinkTo(fileName))
    {
        dropLibrary(library);
        return false;
    }
    LinkEntry link = reinterpret_cast<LinkEntry>(library->Import("qelLink"));
    InfoEntry info = reinterpret_cast<InfoEntry>(library->Import("qelInfo"));
    if (!link || !info)
    {
        trace("Not a quellan Library plugin. (%s)", fileName.GetReadPtr());
        dropLibrary(library);
        return false;
    }
    if (!info(kMajor, kMinor, kBuild))
    {
        trace("Wrong build version. (%s)", fileName.GetReadPtr());
        dropLibrary(library);
        return false;
    }
    if (link(cApplication::GetInstance(), this) <= 0)
    {
        dropLibrary(library);
        return false;
    }
    trace(cLog::ltDebug, "loaded pluginpack %s", fileName.GetReadPtr());
    return true;
}

// A library that failed its link may have registered classes first; their
// descriptors live in its image, so they leave before it is unloaded.
void cPluginSystem::dropLibrary(cLibrary* library)
{
    forgetClassesOf(library);
    for (int i = m_Libraries.GetLength() - 1; i >= 0; i--)
    {
        if (m_Libraries[i] == library)
        {
            m_Libraries.DeleteIndex(i, 1);
            break;
        }
    }
    delete library;
}

void cPluginSystem::forgetClassesOf(const cLibrary* library)
{
    HMODULE module = library->GetHandle();
    if (!module)
        return;
    for (int slot = 0; slot < m_Classes.GetCount(); slot++)
        if (m_Classes.IsUsed(slot) && isInModule(m_Classes.GetValue(slot), module))
        {
            trace(cLog::ltWarning, "Unregistered with its failed library: (ClassID: 0x%08lx)", m_Classes.GetKey(slot));
            m_Classes.Remove(m_Classes.GetKey(slot));
        }
}

unsigned long cPluginSystem::Register(iClassDesc* descriptor)
{
    tHold hold(objectLock());
    unsigned long id = descriptor->GetClassID();
    iClassDesc* registered = m_Classes.Get(id);
    if (!registered)
    {
        trace("Registered: (ClassID: 0x%08lx) %s v%3.1f", id, descriptor->GetClassDescription(),
              static_cast<double>(descriptor->GetVersion()));
    }
    else if (registered->GetVersion() < descriptor->GetVersion())
    {
        m_Classes.Remove(id);
        trace(cLog::ltDebug, "Newer version: (ClassID: 0x%08lx) [%s]", id, descriptor->GetClassDescription());
    }
    else
    {
        trace(cLog::ltDebug, "Older version: [%s] skipped.", descriptor->GetClassDescription());
        return kSkipped;
    }
    m_Classes.Add(id, descriptor);
    return id;
}

const iClassDesc* cPluginSystem::GetDescriptor(unsigned long classID) const
{
    tHold hold(objectLock());
    return m_Classes.Get(classID);
}

void cPluginSystem::Find(const cInterfaceID& interfaces, tArray<unsigned long>& classIDs) const
{
    tHold hold(objectLock());
    for (int slot = 0; slot < m_Classes.GetCount(); slot++)
        if (m_Classes.IsUsed(slot) && m_Classes.GetValue(slot)->Implements(interfaces))
            classIDs.Add(m_Classes.GetKey(slot));
}

void cPluginSystem::Find(unsigned long classID, tArray<unsigned long>& classIDs) const
{
    tHold hold(objectLock());
    for (int slot = 0; slot < m_Classes.GetCount(); slot++)
        if (m_Classes.IsUsed(slot) && m_Classes.GetValue(slot)->IsOfType(classID))
            classIDs.Add(m_Classes.GetKey(slot));
}

// An exception from a registered class's Create reaches the caller; on the
// way through the Windows registry one is reported and gives null.
cObject* cPluginSystem::Create(unsigned long classID)
{
    tHold hold(objectLock());
    if (iClassDesc* descriptor = m_Classes.Get(classID))
        return spawn(descriptor);
    try
    {
        BindPlugin(classID);
        iClassDesc* descriptor = m_Classes.Get(classID);
        return descriptor ? spawn(descriptor) : nullptr;
    }
    catch (cException&)
    {
        trace("Can't create plugin of selected id:%08lx", classID);
        return nullptr;
    }
}

cObject* cPluginSystem::spawn(iClassDesc* descriptor)
{
    cObject* object = descriptor->Create();
    m_Spawned.Add(object);
    return object;
}

void cPluginSystem::BindPlugin(unsigned long classID)
{
    cRegistry registry(HKEY_LOCAL_MACHINE);
    registry.OpenKeyToRead("Software");
    registry.OpenKeyToRead("Quellan Entertainment BV");
    registry.OpenKeyToRead("CLSID");
    registry.OpenKeyToRead(cString::StringF("{%08lx}", classID));
    LinkDLL(registry.ReadString("URL", ""));
}

void cPluginSystem::destroyObject(cObject* object)
{
    m_Destroyed.Add(object);
    forgetLoaded(object);
    delete object;
}

// Every entry leaves the list before its object is deleted, so a destructor
// that destroys or makes other objects finds the list consistent.
void cPluginSystem::Destroy(cObject* object)
{
    tHold hold(objectLock());
    for (int i = 0; i < m_Spawned.GetLength(); i++)
    {
        if (m_Spawned[i] == object)
        {
            m_Spawned.DeleteIndex(i, 1);
            destroyObject(object);
            return;
        }
    }
}

void cPluginSystem::DestroyAll()
{
    tHold hold(objectLock());
    while (m_Spawned.GetLength() > 0)
    {
        cObject* object = m_Spawned[0];
        m_Spawned.DeleteIndex(0, 1);
        destroyObject(object);
    }
}

int cPluginSystem::Spawned() const
{
    tHold hold(objectLock());
    return m_Spawned.GetLength();
}

cObject* cPluginSystem::Get(int index) const
{
    tHold hold(objectLock());
    return index >= 0 && index < m_Spawned.GetLength() ? m_Spawned[index] : nullptr;
}

void cPluginSystem::Push()
{
    tHold hold(objectLock());
    m_Marks.Add(m_Spawned.GetLength());
}

void cPluginSystem::Pop()
{
    tHold hold(objectLock());
    int count = m_Marks.GetLength();
    if (count == 0)
        return;
    int mark = m_Marks[count - 1];
    m_Marks.DeleteIndex(count - 1, 1);
    while (m_Spawned.GetLength() > mark)
    {
        int last = m_Spawned.GetLength() - 1;
        cObject* object = m_Spawned[last];
        m_Spawned.DeleteIndex(last, 1);
        destroyObject(object);
    }
}
