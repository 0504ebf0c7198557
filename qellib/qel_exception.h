// cException: the exception type of the library. It carries the source file
// and line of the code that failed and a message, writes itself to the log
// when made, and shows itself in a message box on request. Thrown by value,
// caught by reference.
#pragma once

#include "qel_api.h"
#include "qel_string.h"

class QELAPI cException
{
public:
    // The message is the system's text for GetLastError().
    cException(const char* file, int line);
    // The message is the system's text for the Windows error code.
    cException(const char* file, int line, int code);
    cException(const char* file, int line, const cString& text);
    cException(const char* file, int line, const char* text);
    // The same with the parameter types of the first interface, which
    // modules built against it call by these names.
    cException(char* file, int line);
    cException(char* file, int line, int code);
    cException(char* file, int line, const cString& text);
    cException(char* file, int line, char* text);
    cException(const cException& other);
    cException& operator=(const cException& other);
    ~cException();

    char* GetErrorMessage() { return m_Message; }
    const char* GetSourceFile() const { return m_SourceFile; }
    int GetLine() const { return m_Line; }

    void ReportError();

protected:
    void Log();

private:
    void init(const char* file, int line, const char* text);
    void initSystemText(const char* file, int line, unsigned long code);

    char* m_Message;
    int m_Line;
    char* m_SourceFile;
};

// Throws cException with "Assertion failure: a\nb".
QELAPI void gFailAssert(int line, const char* file, const char* a, const char* b);
// Logs the text as an Error line and shows it in an "Error" message box.
QELAPI void gShowError(const char* text);
// The forms of the first interface.
QELAPI void gFailAssert(int line, char* file, char* a, char* b);
QELAPI void gShowError(char* text);
