/*
 * Cuts an address into parts by searching for the first "://" and the last separator on each call,
 * so no positions are cached.
 */
#include "qel_url.h"

int cUrl::protocolEnd() const
{
    return m_Url.Find("://", 3, 0);
}

int cUrl::fullFileStart() const
{
    int p = protocolEnd();
    return p < 0 ? 0 : p + 3;
}

// The later of the two kinds wins, so mixed separators work; -1 when there is neither.
int cUrl::lastSeparator() const
{
    const int end = 2147483647;
    int backslash = m_Url.RFind('\\', end);
    int slash = m_Url.RFind('/', end);
    return backslash > slash ? backslash : slash;
}

cString cUrl::GetProtocol() const
{
    int p = protocolEnd();
    return p < 0 ? cString() : m_Url.Left(p);
}

cString cUrl::GetFullFile() const
{
    int start = fullFileStart();
    return start > m_Url.GetLength() ? cString() : m_Url.Mid(start, m_Url.GetLength() - start);
}

cString cUrl::GetLocation() const
{
    int s = lastSeparator();
    return s < 0 ? cString() : m_Url.Left(s + 1);
}

cString cUrl::GetFile() const
{
    int start = lastSeparator() + 1;
    return m_Url.Mid(start, m_Url.GetLength() - start);
}

cString cUrl::GetPath() const
{
    int start = fullFileStart();
    int s = lastSeparator();
    int end = s < 0 ? m_Url.GetLength() : s;
    if (start < end)
        return m_Url.Mid(start, end - start);
    if (start > m_Url.GetLength())
        return cString();
    return m_Url.Mid(start, m_Url.GetLength() - start);
}
