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
    enum class Mode {
        Bytes,  // the bytes as written
        Text,   // text mode: on Windows every line feed written becomes CR LF
    };
    explicit FileReplacement(const std::string& path, Mode mode = Mode::Bytes);
    // Without a successful commit the temporary file is removed and the old file stays.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Where the new content is written (in the mode asked for); nullptr when the file can't be
    // replaced.
    std::FILE* stream() const { return stream_; }
    // The file that commit replaces: the path with its links resolved.
    const std::string& target() const { return target_; }
    // Writes the content out to the disk without putting it in place yet, so that files that
    // belong together are all complete before the first replaces its old file. False when a
    // write failed; the stream is then of no further use.
    bool finish();
    // Puts the written content in place of the file (finishing it first where finish was not
    // called). False, with the old file as it was, when a write failed or the file could not be
    // replaced.
    bool commit();

private:
    std::string target_;  // the file to replace, links resolved
    std::string temp_;    // the temporary file beside it; empty: written in place at commit
    std::FILE* stream_ = nullptr;
    FileStatus old_;       // the file that is there, if any
    bool finished_ = false;
    bool finishedOk_ = false;
};

// Replaces the file at `path` by `bytes` as FileReplacement does; false when anything failed.
bool replaceFile(const std::string& path, const std::string& bytes);
