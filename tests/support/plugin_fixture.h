// A log, a plug-in system with pluginpack.dll linked and a stream manager
// for each test, for the suites that use the real stream, archive and
// engine classes. The log is named after the test.
#pragma once

#include "qel_log.h"
#include "qel_pluginsystem.h"
#include "qel_streammanager.h"

#include <gtest/gtest.h>

#include <string>

class PluginFixture : public ::testing::Test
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

    std::string m_LogName = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".html";
    cPluginSystem* m_Plugins = nullptr;
    cStreamManager* m_Streams = nullptr;
};
