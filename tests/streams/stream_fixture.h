// A plug-in system with pluginpack.dll linked and a stream manager, for
// the suites that use the real stream and archive classes.
#pragma once

#include "qel_log.h"
#include "qel_pluginsystem.h"
#include "qel_streammanager.h"

#include <gtest/gtest.h>

#include <string>

class StreamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cLog::New(m_LogName.c_str());
        cPluginSystem::New();
        m_Plugins = cPluginSystem::GetInstance();
        RegisterBeforeLink();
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

    // Classes of the test itself, registered first so that they win over
    // pluginpack's classes of the same name.
    virtual void RegisterBeforeLink() {}

    // Writes bytes to a URL through the manager.
    void put(const char* url, const std::string& bytes)
    {
        iIOStream* s = m_Streams->Open(url, 1);
        ASSERT_NE(nullptr, s) << url;
        EXPECT_EQ(int(bytes.size()), s->Write(bytes.data(), int(bytes.size())));
        m_Streams->Close(s);
    }

    // Everything a stream holds from its current position on.
    static std::string drain(iIOStream* s)
    {
        std::string all;
        char buffer[4096];
        for (int n; (n = s->Read(buffer, sizeof buffer)) > 0;)
            all.append(buffer, n);
        return all;
    }

    std::string get(const char* url)
    {
        iIOStream* s = m_Streams->Open(url, 2);
        if (!s)
            return "(null)";
        std::string all = drain(s);
        m_Streams->Close(s);
        return all;
    }

    std::string m_LogName = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".html";
    cPluginSystem* m_Plugins = nullptr;
    cStreamManager* m_Streams = nullptr;
};
