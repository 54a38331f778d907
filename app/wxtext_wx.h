// Bytes from files and built-in texts to the toolkit's strings and back. Under the POSIX locale a
// wxString made straight from a char* with a non-ASCII byte comes out empty, so every text passes
// through here.
#pragma once

#include <string>

#include <wx/string.h>

// UTF-8 where the bytes are valid UTF-8, else Latin-1: no text ever turns into an empty one.
wxString wxFromBytes(const std::string& bytes);
inline wxString wxFromBytes(const char* bytes) { return wxFromBytes(std::string(bytes)); }

// A toolkit string as UTF-8 bytes (paths from the choosers, typed names).
std::string bytesFromWx(const wxString& text);
