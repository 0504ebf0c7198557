// cReadOnlyKey: a key below HKEY_LOCAL_MACHINE that everyone may read and
// nobody may write, as on a PC where the user may only read the machine's
// settings. The key is made if missing; its values are set before it is
// locked. The destructor gives full access back so the test can remove it.
#pragma once

#include <windows.h>
#include <sddl.h>

#include <string>

class cReadOnlyKey
{
public:
    explicit cReadOnlyKey(const std::string& path) : m_Path(path) {}
    ~cReadOnlyKey() { setAccess("D:P(A;OICI;KA;;;WD)"); }

    cReadOnlyKey(const cReadOnlyKey&) = delete;
    cReadOnlyKey& operator=(const cReadOnlyKey&) = delete;

    // Stores a DWORD or a one-byte binary value, then locks the key: true
    // when writing it is denied afterwards.
    bool Lock(const char* dwordName, DWORD dword, const char* byteName = nullptr, BYTE byte = 0)
    {
        HKEY key;
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, m_Path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr) != ERROR_SUCCESS)
            return false;
        if (dwordName)
            RegSetValueExA(key, dwordName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dword), sizeof dword);
        if (byteName)
            RegSetValueExA(key, byteName, 0, REG_BINARY, &byte, 1);
        RegCloseKey(key);
        return setAccess("D:P(A;OICI;KR;;;WD)") && IsWriteDenied();
    }

    bool IsWriteDenied() const
    {
        HKEY key;
        LONG result = RegOpenKeyExA(HKEY_LOCAL_MACHINE, m_Path.c_str(), 0, KEY_WRITE, &key);
        if (result == ERROR_SUCCESS)
            RegCloseKey(key);
        return result == ERROR_ACCESS_DENIED;
    }

private:
    bool setAccess(const char* sddl)
    {
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &descriptor, nullptr))
            return false;
        HKEY key;
        bool done = false;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, m_Path.c_str(), 0, WRITE_DAC, &key) == ERROR_SUCCESS)
        {
            done = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor) == ERROR_SUCCESS;
            RegCloseKey(key);
        }
        LocalFree(descriptor);
        return done;
    }

    std::string m_Path;
};
