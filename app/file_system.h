// Files and directories named by paths of UTF-8 bytes, the way each system wants to be asked:
// POSIX calls on Linux and Mac OS X (file_system_posix.cpp), the wide Windows calls on Windows
// (file_system_windows.cpp), where the narrow calls would read the bytes in the ANSI code page
// and lose every name beyond it.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

// std::fopen with the same modes ("w" and "r" are text mode: CR LF on Windows).
std::FILE* openFile(const std::string& path, const char* mode);

// The path for std::filesystem, which on Windows would read a std::string in the ANSI code page.
std::filesystem::path filesystemPath(const std::string& path);

// A new file at `path`, made exclusively: nothing that is at that name (a file, a link, a folder)
// is ever opened or followed. Open for reading and writing in byte mode; nullptr when anything
// is there already or the folder takes no new file.
std::FILE* createNewFile(const std::string& path);

// Removes a file; false when it could not be removed.
bool removeFile(const std::string& path);

// Makes one directory (its parent must exist). False when it could not be made; then
// lastFailureText() tells why.
bool makeDirectory(const std::string& path);

// Why the last makeDirectory that failed did fail, in the system's own words: strerror of errno
// on Linux and Mac OS X; on Windows the words of the Windows error (windowsErrorText), for which
// errno has at best a rough stand-in.
std::string lastFailureText();

#ifdef _WIN32
// The system's words for a Windows error code (FormatMessageW, as UTF-8, without the line end):
// in the program's language where Windows has that language, else in Windows' own; for a code
// that Windows has no words for, "Windows error" and the number.
std::string windowsErrorText(unsigned long code);
#endif

bool isDirectory(const std::string& path);

// The working directory, or "" when it can't be told.
std::string workingDirectory();

// What a replacement of a file needs to know of the file that is there.
struct FileStatus {
    bool exists = false;
    bool regular = false;
    // Windows: the read-only attribute, which refuses writing to anyone (a test that the file
    // opens for writing is made as well, on every build).
    bool readOnly = false;
    // Linux and Mac OS X: permission bits and owner, given to the replacement.
    unsigned mode = 0;
    long long uid = -1, gid = -1;
};
FileStatus fileStatus(const std::string& path);

// The path with its symbolic links resolved, so that a replacement goes to the file a link
// points at and the link stays; the path as it stands when that fails. On Windows the path that
// the opened file's handle names (its separators backslashes).
std::string resolveLinks(const std::string& path);

// A new file for the replacement of `path`, beside it: in its folder, named as it is with
// ".speoline-" and a unique ending. Made new and exclusively, so a file or a link of that name
// that is there already is never opened (another name is tried). Open for writing in byte
// mode, its name in `temporary`; nullptr when the folder takes no new file.
std::FILE* createTemporaryBeside(const std::string& path, std::string& temporary);

// The finishing of a replacement before it takes the file's place: the content on the disk, the
// old file's permissions and, where allowed, its owner given to it (`old.exists`), or a new
// file's usual permissions. False when the content could not be written out.
bool finishReplacement(std::FILE* file, const FileStatus& old);

// Renames `from` over `to`, replacing a file that is there; on Windows, where a plain rename
// refuses an existing target, a move that replaces it and returns only when it is on the disk.
// There a file that another program holds open is tried again for a moment; still held, `from`
// is written over it in place where its holder shares writing, and removed. False when neither
// works; `to` is as it was, unless its disk failed while it was written in place.
bool renameOver(const std::string& from, const std::string& to);

// A write beyond the process's file-size limit (ulimit -f) then fails with EFBIG, as a write to a
// full disk fails, instead of ending the program with SIGXFSZ. Called once at start-up, before
// anything is written; programs that the process starts later get the usual signal back.
// Nothing to do on Windows, which has no such limit.
void catchFileSizeLimitSignal();
