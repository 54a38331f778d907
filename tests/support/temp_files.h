// Small helpers for tests that need files: a temporary directory and byte-exact file contents.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#ifdef _WIN32
#include <atomic>
#include <random>
#else
#include <unistd.h>
#endif

#include "app/file_system.h"

// A fresh directory under the system's temporary folder, removed with everything in it. On
// Windows it is a path with a drive letter, backslashes and a blank, so that every test of a
// file there shows that such paths work. (Names beyond ASCII have tests of their own: a
// std::filesystem::path made of a std::string would read them in the ANSI code page.)
class TempDir {
public:
    TempDir() {
#ifdef _WIN32
        static std::atomic<unsigned> serial{std::random_device{}()};
        std::string base = std::filesystem::temp_directory_path().u8string();
        if (!base.empty() && base.back() != '\\') base += '\\';
        do {
            path_ = base + "speoline cave " + std::to_string(serial++);
        } while (!makeDirectory(path_));
#else
        std::string pattern = (std::filesystem::temp_directory_path() / "speoline-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
#endif
    }
    ~TempDir() {
        std::error_code ec;
        const std::filesystem::path dir = filesystemPath(path_);
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(dir, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline void writeFile(const std::string& path, const std::string& bytes) {
    if (std::FILE* out = openFile(path, "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
}

// The file's bytes, "" when it can't be read.
inline std::string readFile(const std::string& path) {
    std::string bytes;
    if (std::FILE* in = openFile(path, "rb")) {
        char buffer[65536];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, n);
        std::fclose(in);
    }
    return bytes;
}

// An anonymous stream that holds `bytes`, positioned at its start.
inline FILE* streamOf(const std::string& bytes) {
    FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

// Everything written so far into `f`, an anonymous stream at its end; closes it.
inline std::string contentsOf(FILE* f) {
    std::string text(static_cast<size_t>(std::ftell(f)), '\0');
    std::rewind(f);
    text.resize(std::fread(text.data(), 1, text.size(), f));
    std::fclose(f);
    return text;
}
