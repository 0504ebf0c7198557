// cPluginSystem: finds classes and makes objects by class identifier. It
// links plug-in libraries, which register the descriptors of their classes,
// keeps the registered descriptors (the newer version wins), makes objects
// by identifier (looking in the Windows registry for the library of a class
// it does not know yet), and owns every object it made until it is
// destroyed singly, by scope (Push/Pop) or all together.
//
// A plug-in library exports, with the cdecl convention,
//   bool qelInfo(int major, int minor, int build)   -- true accepts 1.0.15
//   int qelLink(cApplication*, cPluginSystem*)      -- registers, > 0 on success
// qel_plugin.h defines both for a list of classes.
//
// Threads (README, "Threads"): New and Delete on the main thread; the
// classes and objects (LinkDLL to Pop) from any thread, under one lock that
// a plug-in's constructor and destructor may take again; object storage
// (InitSave to LoadPlugin) on the thread that made the plug-in system.
#pragma once

#include "qel_api.h"
#include "qel_array.h"
#include "qel_interfaceid.h"
#include "qel_map.h"
#include "qel_string.h"
#include "qel_unknown.h"

#include <mutex>

class cLibrary;
class cObject;
class cUrl;
class iClassDesc;

class QELAPI cPluginSystem : public cUnknown
{
public:
    // New keeps an existing instance (and everything it owns) and makes no
    // second one.
    static void New();
    static void Delete();
    static cPluginSystem* GetInstance() { return thePluginSystem; }

    // Links a plug-in library and lets it register its classes; the library
    // stays loaded until the plug-in system is destroyed.
    bool LinkDLL(const cString& fileName);
    // The class identifier when entered, 0xFFFFFFFF when an equal or newer
    // version is registered already.
    unsigned long Register(iClassDesc* descriptor);
    const iClassDesc* GetDescriptor(unsigned long classID) const;
    // Append the identifiers of the registered classes, in order of entry,
    // that implement every interface of the set, or that are of the class.
    void Find(const cInterfaceID& interfaces, tArray<unsigned long>& classIDs) const;
    void Find(unsigned long classID, tArray<unsigned long>& classIDs) const;

    // A new object of the class, owned by the plug-in system, or null.
    cObject* Create(unsigned long classID);
    // Destroys an object made here; any other pointer is left alone.
    void Destroy(cObject* object);
    void DestroyAll();
    int Spawned() const;
    // The object made index-th among those alive; null outside 0 .. Spawned() - 1.
    cObject* Get(int index) const;
    // Push marks the objects made so far; Pop destroys the newer ones, newest first.
    void Push();
    void Pop();

    // Object storage: an object is stored under a URL as its class
    // identifier (4 bytes, least significant first) followed by what its
    // iSerializable Save writes. Within a save pass (InitSave .. ExitSave)
    // each serializable object is written once; LoadPlugin keeps the
    // objects it loaded by URL until they are destroyed.
    void InitSave();
    void ExitSave();
    // Throws cException outside a save pass.
    void SavePlugin(cObject* object, const cUrl& url);
    // The object stored under the URL, or null (with a log line when the
    // stream holds no object that can be made).
    cObject* LoadPlugin(const cUrl& url);

private:
    cPluginSystem();
    // Destroys the objects oldest first, then unloads the libraries in link order.
    virtual ~cPluginSystem();

    cPluginSystem(const cPluginSystem&) = delete;
    cPluginSystem& operator=(const cPluginSystem&) = delete;

    void BindPlugin(unsigned long classID);
    cObject* spawn(iClassDesc* descriptor);
    void destroyObject(cObject* object);
    void dropLibrary(cLibrary* library);
    void forgetClassesOf(const cLibrary* library);
    void forgetLoaded(cObject* object);
    // Held by every operation on the classes, the objects and the loaded
    // objects, so that objects may be made and destroyed on any thread.
    static std::recursive_mutex& objectLock();

    tArray<cLibrary*> m_Libraries;
    tMap<iClassDesc*> m_Classes;
    tArray<cObject*> m_Spawned;
    tArray<int> m_Marks;
    tArray<cObject*> m_Destroyed;
    tMap<cObject*> m_Loaded;
    bool m_Saving;
    tMap<cObject*> m_Saved;

    static cPluginSystem* thePluginSystem;
};
