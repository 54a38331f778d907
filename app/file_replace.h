// Replacing a surveyor's file without ever leaving it half written: the new bytes go to a
// temporary file made new beside it, which is renamed over it only when everything was written.
#pragma once

#include <cstdio>
#include <string>

#include "app/file_system.h"

// One replacement of the file at `path`. A file that exists must be a regular file that opens
// for writing (so a write-protected sheet or plan still refuses, although a rename would
// replace it). A symbolic link is followed, so the file it points at is replaced and the link
// stays. The temporary file is made new and exclusively (createTemporaryBeside), and removed
// whenever the replacement does not take place. On Linux and Mac OS X the replacement keeps the
// old file's permissions (and owner, where allowed); a new file gets the usual ones of the
// process. On Windows the replacement is a move that replaces the existing file and is on the
// disk when it returns; a file that another program holds open is replaced as renameOver says.
class FileReplacement {
public:
    explicit FileReplacement(const std::string& path);
    // Without a successful commit the temporary file is removed and the old file stays.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Where the new content is written (byte mode); nullptr when the file can't be replaced.
    std::FILE* stream() const { return stream_; }
    // Puts the written content in place of the file. False, with the old file as it was, when a
    // write failed or the file could not be replaced.
    bool commit();

private:
    std::string target_;  // the file to replace, links resolved
    std::string temp_;    // the temporary file beside it; empty: written in place at commit
    std::FILE* stream_ = nullptr;
    FileStatus old_;       // the file that is there, if any
};

// Replaces the file at `path` by `bytes` as FileReplacement does; false when anything failed.
bool replaceFile(const std::string& path, const std::string& bytes);
