// Object storage of the plug-in system: save passes, SavePlugin and
// LoadPlugin with the cache of loaded objects.
#include "qel_pluginsystem.h"

#include "qel_crc.h"
#include "qel_exception.h"
#include "qel_log.h"
#include "qel_object.h"
#include "qel_serializable.h"
#include "qel_streammanager.h"

#include <cstdint>

namespace
{
unsigned long keyOf(const cUrl& url)
{
    const cString& text = url.GetText();
    return static_cast<unsigned long>(gCRC32(text.GetReadPtr(), text.GetLength()));
}

unsigned long keyOf(cObject* object)
{
    return static_cast<unsigned long>(reinterpret_cast<uintptr_t>(object));
}

iSerializable* serializableOf(cObject* object)
{
    if (!object->Implements(idiSerializable))
        return nullptr;
    return dynamic_cast<iSerializable*>(object);
}

// Gives a stream back to the manager on every way out of a scope, also
// when an object's Save, Load or Create throws.
class cStreamCloser
{
public:
    cStreamCloser(cStreamManager* streams, iIOStream* stream) : m_Streams(streams), m_Stream(stream) {}
    ~cStreamCloser() { m_Streams->Close(m_Stream); }
    cStreamCloser(const cStreamCloser&) = delete;
    cStreamCloser& operator=(const cStreamCloser&) = delete;

private:
    cStreamManager* m_Streams;
    iIOStream* m_Stream;
};
} // namespace

void cPluginSystem::InitSave()
{
    if (m_Saving)
    {
        trace("Called InitSave without ExitSave.");
        return;
    }
    m_Saved.Clear();
    m_Saving = true;
}

void cPluginSystem::ExitSave()
{
    m_Saving = false;
    m_Saved.Clear();
}

void cPluginSystem::SavePlugin(cObject* object, const cUrl& url)
{
    if (!m_Saving)
        throw cException("qel_pluginsystem", 325, "Call InitSave() before saving a plugin");
    if (m_Saved.Get(keyOf(object)))
        return;
    cStreamManager* streams = cStreamManager::GetInstance();
    iIOStream* stream = streams->Open(url, iInStream::amWrite);
    if (!stream)
        return;
    cStreamCloser closer(streams, stream);
    unsigned long id = object->GetClassID();
    unsigned char bytes[4] = {static_cast<unsigned char>(id), static_cast<unsigned char>(id >> 8),
                              static_cast<unsigned char>(id >> 16), static_cast<unsigned char>(id >> 24)};
    stream->Write(bytes, 4);
    if (iSerializable* serializable = serializableOf(object))
    {
        serializable->Save(stream);
        m_Saved.Add(keyOf(object), object);
    }
}

// Called for every object the plug-in system destroys: the load cache
// never holds an object that is gone, so a later object at the same
// address is not taken for it.
void cPluginSystem::forgetLoaded(cObject* object)
{
    for (int slot = 0; slot < m_Loaded.GetCount(); slot++)
        if (m_Loaded.IsUsed(slot) && m_Loaded.GetValue(slot) == object)
            m_Loaded.Remove(m_Loaded.GetKey(slot));
}

cObject* cPluginSystem::LoadPlugin(const cUrl& url)
{
    unsigned long key = keyOf(url);
    {
        std::lock_guard<std::recursive_mutex> hold(objectLock());
        if (cObject* cached = m_Loaded.Get(key))
            return cached;
    }
    cStreamManager* streams = cStreamManager::GetInstance();
    iIOStream* stream = streams->Open(url, iInStream::amRead);
    if (!stream)
        return nullptr;
    cStreamCloser closer(streams, stream);
    unsigned char bytes[4];
    if (stream->Read(bytes, 4) != 4)
    {
        trace("LoadPlugin: %s holds no class identifier", url.GetText().GetReadPtr());
        return nullptr;
    }
    unsigned long id = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<unsigned long>(bytes[3]) << 24;
    cObject* object = Create(id);
    if (!object)
    {
        trace("LoadPlugin: no object of class %08lx for %s", id, url.GetText().GetReadPtr());
        return nullptr;
    }
    if (iSerializable* serializable = serializableOf(object))
    {
        serializable->Load(stream);
        std::lock_guard<std::recursive_mutex> hold(objectLock());
        m_Loaded.Add(key, object);
    }
    return object;
}
