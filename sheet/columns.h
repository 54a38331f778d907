// The editor's column tools over the sheet's text (UTF-8): the shot columns rewritten into the
// order length, inclination, bearing, and missing to-stations filled with generated names. A
// rewritten line keeps all of its text, so no character is ever cut.
#pragma once

#include <string>

// Entry k (0..2) names the quantity that the k-th number of a data line holds before switching:
// 0 length, 1 inclination, 2 bearing. Entries 3 and 4 are never read. Shared by all editors;
// every command sets it right before its rewrite.
extern int row[5];

// Longest prefix of the fill, in characters; the rest of a longer one is dropped.
inline constexpr size_t kMaxPrefix = 999;

// One line (without its line end) after the switch: a data line ("%s%s%lf%lf%lf" on the line with
// commas as blanks, up to its first "#" or ";") comes back as from, to, length, inclination,
// bearing and the rest behind the fifth field (one separator skipped), tab-separated, the
// numbers as "%g"; any other line comes back unchanged.
std::string switchLine(const std::string& line);

// One line after the fill: a from-station with three numbers gets the to-station prefix (its
// first kMaxPrefix characters) + (++counter) between them; data lines and all other lines come
// back unchanged.
std::string fillLine(const std::string& line, const std::string& prefix, int& counter);

// The whole text rewritten line by line: every line (a last one without line end included)
// gives one line ended by "\n". An empty text stays empty.
std::string switchText(const std::string& text);
std::string fillText(const std::string& text, const std::string& prefix);
