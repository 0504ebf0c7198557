// Stand-ins for the Windows-only classes that the plug-in system and the
// sound system link against, for their native build: a library never
// links, the registry holds nothing, DirectSound (and its device made
// ahead), waveOut and ACM refuse.
#include "fmod_acmdecoder.h"
#include "fmod_dsoundoutput.h"
#include "fmod_waveoutput.h"

#include "qel_application.h"
#include "qel_exception.h"
#include "qel_library.h"
#include "qel_registry.h"

BOOL GetModuleHandleExA(DWORD, LPCSTR, HMODULE* module)
{
    *module = nullptr;
    return 0;
}

cApplication* cApplication::theApplication = nullptr;

cLibrary::cLibrary() : m_Handle(nullptr) {}
cLibrary::~cLibrary() {}
bool cLibrary::LinkTo(const cString& fileName)
{
    // The name is kept although linking fails, so the object still holds which file was asked for.
    m_FileName = fileName;
    return false;
}
void* cLibrary::Import(const cString&) const
{
    return nullptr;
}
void* cLibrary::Import(const cString& name)
{
    // The cast picks the const overload. Without it the call would choose this same method again
    // and recurse without end.
    return static_cast<const cLibrary*>(this)->Import(name);
}

cRegistry::cRegistry(HKEY root) : m_Root(root), m_Current(root) {}
cRegistry::~cRegistry() {}
void cRegistry::OpenKey(const cString&) {}
void cRegistry::OpenKeyToRead(const cString&) {}
cString cRegistry::ReadString(const cString&, const cString& def) const
{
    // With nothing stored, every lookup gives back the caller's own default, whatever the name.
    return def;
}
cString cRegistry::ReadString(const cString& name, const cString& def)
{
    // As in cLibrary::Import, the cast to const keeps this overload from calling itself.
    return static_cast<const cRegistry*>(this)->ReadString(name, def);
}

cException::cException(const char*, int, const char*) {}
cException::~cException() {}

namespace sound
{
cDirectSoundDevice::cDirectSoundDevice()
    : m_Made(true), m_Taken(false), m_Ending(false), m_Device(nullptr), m_Result(-1)
{
}
cDirectSoundDevice::~cDirectSoundDevice() {}
bool cDirectSoundDevice::Take(IDirectSound*&, HRESULT&)
{
    // Neither reference is written, so after false the caller must not take them for results.
    return false;
}
std::thread cDirectSoundDevice::Feeder(std::function<void()> loop)
{
    // The loop runs on a real thread even here. The caller owns it and must join or detach it
    // before the std::thread is destroyed, or the program terminates.
    return std::thread(std::move(loop));
}

cDirectSoundOutput::cDirectSoundOutput(HWND, cDirectSoundDevice* made)
    : m_Window(nullptr), m_Made(made), m_Device(nullptr), m_Buffer(nullptr), m_LastCursor(0), m_Played(0), m_Written(0),
      m_Ahead(0)
{
}
cDirectSoundOutput::~cDirectSoundOutput() {}
bool cDirectSoundOutput::Open(cMixer&, std::string& why)
{
    why = "there is no DirectSound natively";
    return false;
}
void cDirectSoundOutput::Close() {}
void cDirectSoundOutput::Feed(cMixer&) {}
bool cDirectSoundOutput::GetDriverName(int, std::string&)
{
    // False for every index and the name is left untouched, so a listing of drivers comes out
    // empty.
    return false;
}

cWaveOutput::cWaveOutput(int driver) : m_Driver(driver), m_Device(nullptr), m_Done(nullptr), m_Headers() {}
cWaveOutput::~cWaveOutput() {}
bool cWaveOutput::Open(cMixer&, std::string& why)
{
    why = "there is no waveOut natively";
    return false;
}
void cWaveOutput::Close() {}
void cWaveOutput::Feed(cMixer&) {}
bool cWaveOutput::GetDriverName(int, std::string&)
{
    return false;
}

cAcmDecoder::cAcmDecoder(std::shared_ptr<iByteSource> file, size_t offset, size_t size, std::vector<uint8_t> format)
    : m_File(std::move(file)), m_Begin(offset), m_End(offset + size), m_Next(offset), m_SourceFormat(std::move(format)),
      m_Format(), m_Stream(nullptr), m_Header(), m_Started(false), m_Draining(false), m_Flushed(false)
{
}
cAcmDecoder::~cAcmDecoder() {}
bool cAcmDecoder::Open(std::string& why)
{
    why = "there is no ACM codec natively";
    return false;
}
bool cAcmDecoder::Decode(std::vector<uint8_t>&)
{
    return false;
}
bool cAcmDecoder::Rewind()
{
    return false;
}
std::vector<uint8_t> cAcmDecoder::GetMp3Format(int, int, int, int)
{
    // An empty vector stands for no format, whatever the arguments.
    return std::vector<uint8_t>();
}
} // namespace sound
