// The set-up the game gives the sound system: a log, the plug-in system
// with pluginpack.dll (file streams, archives) and a stream manager.
#pragma once

#include "sound_testing.h"

#include "plugin_fixture.h"

#include <string>
#include <vector>

class SoundTest : public PluginFixture
{
protected:
    // The lines of the log so far that contain text.
    std::vector<std::string> logLines(const std::string& text) const
    {
        std::vector<uint8_t> bytes = gReadBytes(m_LogName);
        std::string log(bytes.begin(), bytes.end());
        std::vector<std::string> lines;
        for (size_t at = 0, end; (end = log.find('\n', at)) != std::string::npos; at = end + 1)
            if (log.substr(at, end - at).find(text) != std::string::npos)
                lines.push_back(log.substr(at, end - at));
        return lines;
    }
};
