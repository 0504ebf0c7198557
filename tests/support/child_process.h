// Runs a program that lies beside the test executable and waits for it.
#pragma once

#include <string>

// Exit code of the child, or -1 when it could not be started or did not end
// within the timeout (it is then terminated).
long gRunChild(const std::string& exeName, const std::string& args, int timeoutMs = 60000);

// The whole content of a file, or an empty string when it cannot be read.
std::string gReadFile(const std::string& path);
