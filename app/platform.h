// The three builds of the program differ in a few rules; each rule is a pure function of the
// platform, so that the rules of all three are tested on any machine. A build uses kPlatform.
#pragma once

enum class Platform { Linux, Windows, MacOSX };

#if defined(_WIN32)
inline constexpr Platform kPlatform = Platform::Windows;
#elif defined(__APPLE__)
inline constexpr Platform kPlatform = Platform::MacOSX;
#else
inline constexpr Platform kPlatform = Platform::Linux;
#endif

// The separator of the paths a build makes: the backslash on Windows, "/" elsewhere.
inline constexpr char pathSeparator(Platform p) { return p == Platform::Windows ? '\\' : '/'; }

// What a line end is in the text files a build writes in text mode.
inline constexpr const char* textLineEnd(Platform p) { return p == Platform::Windows ? "\r\n" : "\n"; }
