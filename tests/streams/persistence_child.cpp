// Loads the note stored in the file named on the command line, in a
// process of its own, and ends with the length of its text (-1 when none).
#include "test_note.h"

#include "qel_log.h"
#include "qel_pluginsystem.h"
#include "qel_streammanager.h"

#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
        return -2;
    cLog::New("persistence_child.html");
    cPluginSystem::New();
    cPluginSystem* plugins = cPluginSystem::GetInstance();
    plugins->Register(cTestNote::Descriptor());
    plugins->LinkDLL("pluginpack.dll");
    cStreamManager::New();
    cTestNote* note = dynamic_cast<cTestNote*>(plugins->LoadPlugin((std::string("file://") + argv[1]).c_str()));
    int result = note && note->m_Text == "kept across processes" ? int(note->m_Text.size()) : -1;
    cStreamManager::Delete();
    cPluginSystem::Delete();
    cLog::Delete();
    return result;
}
