// The stream suites' fixture: reading and writing whole URLs.
#pragma once

#include "plugin_fixture.h"

#include <string>

class StreamTest : public PluginFixture
{
protected:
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
};
