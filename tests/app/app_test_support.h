// Helpers for the shell's tests: stub programs that record how they were started.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include <sys/stat.h>

#include "tests/support/temp_files.h"

// An executable shell script at `path` that writes its argument count and each argument, one a
// line in brackets, into `record`.
inline void writeRecordingStub(const std::string& path, const std::string& record) {
    writeFile(path, "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > '" +
                        record + ".tmp' && mv '" + record + ".tmp' '" + record + "'\n");
    ::chmod(path.c_str(), 0755);
}

// Waits (bounded) for a file that a started process writes; its content, or "" on time-out.
inline std::string waitForFile(const std::string& path) {
    for (int i = 0; i < 1000; ++i) {
        struct stat st;
        if (::stat(path.c_str(), &st) == 0) return readFile(path);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::string();
}
