// The set-up the game gives the sound system: a log, the plug-in system
// with pluginpack.dll (file streams, archives) and a stream manager.
#pragma once

#include "sound_testing.h"

#include "qel_log.h"
#include "qel_pluginsystem.h"
#include "qel_streammanager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class SoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_LogName = std::string("sound_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".html";
        cLog::New(m_LogName.c_str());
        cPluginSystem::New();
        m_Plugins = cPluginSystem::GetInstance();
        ASSERT_TRUE(m_Plugins->LinkDLL("pluginpack.dll"));
        cStreamManager::New();
        m_Streams = cStreamManager::GetInstance();
    }

    void TearDown() override
    {
        cStreamManager::Delete();
        cPluginSystem::Delete();
        while (cLog::GetInstance())
            cLog::Delete();
    }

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

    std::string m_LogName;
    cPluginSystem* m_Plugins = nullptr;
    cStreamManager* m_Streams = nullptr;
};
