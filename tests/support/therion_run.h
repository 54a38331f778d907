// Runs the real therion for the peer tests: inside a directory, with its output kept.
#pragma once

#include <cstdlib>
#include <sstream>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "tests/support/temp_files.h"

// Why therion can't be run here, "" when it can: the Windows build runs no Linux program, and a
// machine without therion on the command search path has none to run.
inline std::string therionUnavailable() {
#ifdef _WIN32
    return "the Therion program is run by the Linux build only";
#else
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (access(((dir.empty() ? "." : dir) + "/therion").c_str(), X_OK) == 0) return "";
    }
    return "therion is not installed (scripts/setup installs it)";
#endif
}

// Runs therion on `config` inside `dir` (it writes its log and exports there); the exit status,
// with everything it printed in `output`.
inline int runTherion(const std::string& dir, const std::string& config, std::string& output) {
#ifdef _WIN32
    (void)dir;
    (void)config;
    output = therionUnavailable();
    return -1;
#else
    const std::string log = dir + "/therion-run.txt";
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || chdir(dir.c_str()) != 0) _exit(126);
        dup2(fd, 1);
        dup2(fd, 2);
        const int devnull = open("/dev/null", O_RDONLY);
        if (devnull >= 0) dup2(devnull, 0);
        std::string program = "therion", argument = config;
        char* argv[] = {program.data(), argument.data(), nullptr};
        execvp(argv[0], argv);
        _exit(127);
    }
    int status = -1;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    output = readFile(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}
