// Bytes from files and built-in texts to the toolkit's strings and back. Under the POSIX locale a
// wxString made straight from a char* with a non-ASCII byte comes out empty, so every text passes
// through here.
#pragma once

#include <string>

#include <wx/string.h>

// Every valid UTF-8 sequence as its character, every other byte as the survey sheet editor reads
// it (a DOS letter or its Latin-1 character), so a name shows in a message as in the editor and
// no text ever turns into an empty one.
wxString wxFromBytes(const std::string& bytes);
inline wxString wxFromBytes(const char* bytes) { return wxFromBytes(std::string(bytes)); }

// A path as the file system has it, for a window that takes its path as a toolkit string. Valid
// UTF-8 reads as its characters; every other byte (a Latin-1 folder name) is kept as a
// private-use character that bytesFromWx turns back into that byte, so the path names the same
// file on its way back.
wxString wxFromPath(const std::string& bytes);

// A toolkit string as UTF-8 bytes (typed names, paths), with the bytes that wxFromPath kept
// given back as they were.
std::string bytesFromWx(const wxString& text);
