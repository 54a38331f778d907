// Opening a file that the user or another program made: only a regular file (links followed),
// and only up to a size that the reader can sensibly take. A FIFO, a device or a directory would
// block the reader or feed it without end; an absurd size would fill the memory.
#pragma once

#include <cstdio>
#include <string>

enum class OutsideFile {
    Ok,
    Missing,     // nothing of that name, or it can't be opened for reading
    NotRegular,  // a directory, FIFO, socket or device
    TooLarge,    // larger than the bound the reader gave
};

// Bound for every file a surveyor hands the program: no survey sheet, plan, model or Therion
// file of a real cave comes near it.
inline constexpr long long kMaxOutsideBytes = 64LL << 20;

// Opens `path` for reading in byte mode. Returns the open stream, or nullptr with the reason in
// `why` (when given). The test is made on the opened file itself, so a file swapped for a FIFO
// between a test and the open can't block the reader.
std::FILE* openOutsideFile(const std::string& path, OutsideFile* why = nullptr,
                           long long maxBytes = kMaxOutsideBytes);

// What `openOutsideFile` would say of `path`, without keeping it open.
OutsideFile probeOutsideFile(const std::string& path, long long maxBytes = kMaxOutsideBytes);

// The message for a file that openOutsideFile refused, naming it (English or German by the
// language flag); empty when `why` is Ok or Missing, which each reader words itself.
std::string refusedFileMessage(const std::string& path, OutsideFile why);
