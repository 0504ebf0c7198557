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
    unsigned long id = object->GetClassID();
    unsigned char bytes[4] = {static_cast<unsigned char>(id), static_cast<unsigned char>(id >> 8),
                              static_cast<unsigned char>(id >> 16), static_cast<unsigned char>(id >> 24)};
    stream->Write(bytes, 4);
    if (iSerializable* serializable = serializableOf(object))
    {
        serializable->Save(stream);
        m_Saved.Add(keyOf(object), object);
    }
    streams->Close(stream);
}

// Takes the first record of the address off the destroyed list; true when
// there was one.
bool cPluginSystem::wasDestroyed(cObject* object)
{
    for (int i = 0; i < m_Destroyed.GetLength(); i++)
        if (m_Destroyed[i] == object)
        {
            m_Destroyed.DeleteIndex(i, 1);
            return true;
        }
    return false;
}

cObject* cPluginSystem::LoadPlugin(const cUrl& url)
{
    unsigned long key = keyOf(url);
    if (cObject* cached = m_Loaded.Get(key))
    {
        if (!wasDestroyed(cached))
            return cached;
        m_Loaded.Remove(key);
    }
    cStreamManager* streams = cStreamManager::GetInstance();
    iIOStream* stream = streams->Open(url, iInStream::amRead);
    if (!stream)
        return nullptr;
    unsigned char bytes[4];
    if (stream->Read(bytes, 4) != 4)
    {
        trace("LoadPlugin: %s holds no class identifier", url.GetText().GetReadPtr());
        streams->Close(stream);
        return nullptr;
    }
    unsigned long id = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<unsigned long>(bytes[3]) << 24;
    cObject* object = Create(id);
    if (!object)
    {
        trace("LoadPlugin: no object of class %08lx for %s", id, url.GetText().GetReadPtr());
        streams->Close(stream);
        return nullptr;
    }
    if (iSerializable* serializable = serializableOf(object))
    {
        serializable->Load(stream);
        m_Loaded.Add(key, object);
        // Records of objects destroyed before at this address are not about
        // this one: only a destruction after the load makes it stale.
        while (wasDestroyed(object))
            continue;
    }
    streams->Close(stream);
    return object;
}
