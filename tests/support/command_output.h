#pragma once

#include <stdio.h>
#include <sys/wait.h>

#include <string>

// Runs a shell command and returns what it printed on its standard output; `exitStatus` gets its
// exit status (-1 when it could not be started).
inline std::string commandOutput(const std::string& command, int& exitStatus) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    exitStatus = -1;
    if (!pipe) return out;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    int status = pclose(pipe);
    exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}
