// Helpers for the shell's tests: stub programs that record how they were started.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "app/file_system.h"
#include "tests/support/temp_files.h"

#ifdef _WIN32
// A copy of the recording program at `path` (Windows): started, it writes its argument count
// and each argument, one a line in brackets, into `path` followed by ".args".
inline bool installRecorder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::copy_file(SPEOLINE_RECORD_ARGUMENTS, filesystemPath(path),
                                      std::filesystem::copy_options::overwrite_existing, ec);
}
#else
// An executable shell script at `path` that writes its argument count and each argument, one a
// line in brackets, into `record`.
inline void writeRecordingStub(const std::string& path, const std::string& record) {
    writeFile(path, "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > '" +
                        record + ".tmp' && mv '" + record + ".tmp' '" + record + "'\n");
    ::chmod(path.c_str(), 0755);
}
#endif

// Waits (bounded) for a file that a started process writes, complete when it appears; its
// content, or "" on time-out. On Windows a file that was just moved into place can refuse to
// open for a moment, while the mover still holds it: that counts as not there yet.
inline std::string waitForFile(const std::string& path) {
    for (int i = 0; i < 1000; ++i) {
        if (std::FILE* f = openFile(path, "rb")) {
            std::string bytes;
            char buffer[4096];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
            std::fclose(f);
            return bytes;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::string();
}
