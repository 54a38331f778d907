// The bytes of a path or text as the wide characters of the Windows calls, and back (Windows
// build only).
#pragma once

#include <string>

// Every valid UTF-8 sequence is its character; every other byte (a name read from a Latin-1
// file, say) is the Latin-1 character of its value, which is what the ANSI code page made of it.
std::wstring widePath(const std::string& bytes);

// UTF-8 bytes of a wide text (UTF-16); a lone surrogate becomes U+FFFD.
std::string utf8FromWide(const std::wstring& text);
