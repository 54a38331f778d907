// Symbolic links for tests, on Linux and under Wine: a cave folder that a surveyor linked
// together, or one with a link planted in it.
#pragma once

#include <string>

#ifdef _WIN32
#include <chrono>
#include <thread>

#include <windows.h>

#include "app/wide_path.h"
#else
#include <unistd.h>
#endif

// A symbolic link at `link` that points at `target` (as it stands: relative to the link's
// folder, or absolute), which must exist, for the life of the object: it removes the link
// itself, never what it points at. Make it after the folder that holds the link.
//
// Windows: CreateSymbolicLinkW needs a right that few users have. Wine's says it made the link
// and makes nothing; Wine shows a Linux link as the file it points at (no reparse point), and
// DeleteFileW on it deletes that file. But Wine runs Linux programs: there /bin/ln makes the link
// and /bin/rm removes it. Wine starts them without a handle to wait on, so each is done once the
// name shows, or has gone.
class SymbolicLink {
public:
    SymbolicLink(const std::string& target, const std::string& link) : link_(link) {
#ifdef _WIN32
        if (CreateSymbolicLinkW(widePath(link).c_str(), widePath(target).c_str(),
                                SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
            shows()) {
            made_ = true;
            return;
        }
        std::string unixTarget = target;
        if (target.size() > 1 && target[1] == ':') unixTarget = wineUnixName(target);
        for (char& c : unixTarget) {
            if (c == '\\') c = '/';
        }
        const std::string unixLink = wineUnixName(link);
        if (unixTarget.empty() || unixLink.empty()) return;
        wine_ = true;
        made_ = runLinux("/bin/ln", "ln -s \"" + unixTarget + "\" \"" + unixLink + "\"") &&
                waitUntil(true);
#else
        made_ = ::symlink(target.c_str(), link.c_str()) == 0;
#endif
    }
    ~SymbolicLink() {
        if (!made_) return;
#ifdef _WIN32
        if (wine_) {
            if (runLinux("/bin/rm", "rm -f \"" + wineUnixName(link_) + "\"")) waitUntil(false);
        } else {
            DeleteFileW(widePath(link_).c_str());
        }
#else
        ::unlink(link_.c_str());
#endif
    }
    SymbolicLink(const SymbolicLink&) = delete;
    SymbolicLink& operator=(const SymbolicLink&) = delete;

    // False when this system makes no link here.
    bool made() const { return made_; }

private:
#ifdef _WIN32
    bool shows() const {
        return GetFileAttributesW(widePath(link_).c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    bool waitUntil(bool showing) const {
        for (int i = 0; i < 1000; ++i) {
            if (shows() == showing) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // The Linux path of a Windows path under Wine; "" elsewhere.
    static std::string wineUnixName(const std::string& path) {
        using UnixName = char*(CDECL*)(LPCWSTR);
        const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
        if (unixName == nullptr) return std::string();
        char* name = unixName(widePath(path).c_str());
        if (name == nullptr) return std::string();
        std::string result = name;
        HeapFree(GetProcessHeap(), 0, name);
        return result;
    }

    // Starts a Linux program under Wine; false elsewhere.
    static bool runLinux(const char* program, const std::string& commandLine) {
        using DosName = WCHAR*(CDECL*)(LPCSTR);
        const auto dosName = reinterpret_cast<DosName>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
        WCHAR* executable = dosName == nullptr ? nullptr : dosName(program);
        if (executable == nullptr) return false;
        std::wstring command = widePath(commandLine);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        const bool started = CreateProcessW(executable, command.data(), nullptr, nullptr, FALSE, 0,
                                            nullptr, nullptr, &startup, &process) != 0;
        HeapFree(GetProcessHeap(), 0, executable);
        if (process.hProcess != nullptr) CloseHandle(process.hProcess);
        if (process.hThread != nullptr) CloseHandle(process.hThread);
        return started;
    }

    bool wine_ = false;
#endif
    std::string link_;
    bool made_ = false;
};
