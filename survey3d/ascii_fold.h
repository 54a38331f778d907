// Comparisons without regard to case, as every file format of the program makes them: only the
// ASCII letters A to Z are folded, every other byte compares as it stands, whatever the locale.
#pragma once

#include <cstring>
#include <string>

inline char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// True when `text` begins with `prefix`, case of A-Z ignored.
inline bool startsWithNoCase(const char* text, const char* prefix) {
    for (; *prefix; ++text, ++prefix) {
        if (*text == '\0' || foldAscii(*text) != foldAscii(*prefix)) return false;
    }
    return true;
}

inline bool equalsNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        if (foldAscii(*a) != foldAscii(*b)) return false;
    }
    return *a == *b;
}

inline bool equalsNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && equalsNoCase(a.c_str(), b.c_str());
}
