// Files that the program writes in text mode, read back the same on every build: Windows ends
// their lines in CR LF, Linux and Mac OS X in a line feed.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/platform.h"
#include "tests/support/temp_files.h"

// The file's text with "\n" line ends. On Windows each CR LF counts as "\n", and a line feed
// without its carriage return fails the test: the build must have written it in text mode.
inline std::string readTextFile(const std::string& path) {
    const std::string bytes = readFile(path);
    if (kPlatform != Platform::Windows) return bytes;
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            text += '\n';
            ++i;
            continue;
        }
        if (bytes[i] == '\n') {
            ADD_FAILURE() << path << ": a line feed without carriage return at byte " << i;
        }
        text += bytes[i];
    }
    return text;
}
