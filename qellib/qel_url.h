// cUrl: a stream address, protocol name, "://", location. The parts are cut
// out of the text on demand; nothing is validated or normalised. Path
// separators are the backslash and '/'.
#pragma once

#include "qel_api.h"
#include "qel_string.h"

class QELAPI cUrl
{
public:
    cUrl() {}
    cUrl(const cString& text) : m_Url(text) {}
    cUrl(const char* text) : m_Url(text) {}

    const cString& GetText() const { return m_Url; }

    // The text before the first "://", or empty.
    cString GetProtocol() const;
    // The text after the first "://", or the whole text.
    cString GetFullFile() const;
    // The text up to and including the last separator, or empty.
    cString GetLocation() const;
    // The text after the last separator, or the whole text.
    cString GetFile() const;
    // The directories after the protocol, without the closing separator.
    cString GetPath() const;

private:
    int protocolEnd() const;
    int fullFileStart() const;
    int lastSeparator() const;

    cString m_Url;
};
