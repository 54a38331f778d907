// Therion's lines and words.
#include "therion/therion_syntax.h"

#include "survey3d/line_reader.h"

namespace {

bool isBlank(int c) { return c == ' ' || c == '\t'; }

// The cleaning of one logical line, fed byte by byte.
class Cleaner {
public:
    // Writes into the caller's line and cut flag, so one Cleaner serves exactly one logical line.
    Cleaner(std::string& line, bool& cut) : line_(line), cut_(cut) {}

    // Inside quotes every byte is kept, including #, ; and separators. Outside them, # or ; drops
    // the rest of the logical line, and each run of blanks, commas and tabs becomes one space, so
    // "a ,, b" becomes "a b". A trailing run still leaves one space.
    void feed(char c) {
        if (comment_) return;
        if (quote_) {
            if (c == '"') quote_ = false;
            put(c);
            afterSeparator_ = false;
            return;
        }
        if (c == '#' || c == ';') {
            comment_ = true;
            return;
        }
        if (c == ' ' || c == ',' || c == '\t') {
            if (!afterSeparator_) put(' ');
            afterSeparator_ = true;
            return;
        }
        // The quote itself is kept, so therionWords can later find the quoted word.
        if (c == '"') quote_ = true;
        put(c);
        afterSeparator_ = false;
    }

    bool comment() const { return comment_; }

private:
    // A full line takes nothing more; it counts as cut once something other than a separator
    // is dropped, so a line of exactly kMaxLine characters with blanks after it is whole.
    void put(char c) {
        if (line_.size() >= static_cast<size_t>(kMaxLine)) {
            if (c != ' ') cut_ = true;
            return;
        }
        line_ += c;
    }

    std::string& line_;
    bool& cut_;
    bool afterSeparator_ = true;  // so that separators at the start are dropped
    bool quote_ = false;
    bool comment_ = false;
};

}  // namespace

// A backslash followed only by blanks up to the newline joins the next physical line, and the
// backslash and those blanks are dropped. If anything else follows, they are fed as ordinary
// bytes. Carriage returns are ignored.
bool TherionLineReader::next(std::string& line) {
    line.clear();
    cut_ = false;
    first_ = physical_ + 1;
    Cleaner cleaner(line, cut_);
    std::string pending;  // a backslash and the blanks after it: a continuation if the line ends
    for (;;) {
        const int c = std::getc(file_);
        // A last line that held only a comment still counts as a line. A backslash still pending
        // at the end of the file is dropped.
        if (c == EOF) return !line.empty() || cleaner.comment();
        if (c == '\r') continue;
        if (c == '\n') {
            ++physical_;
            if (pending.empty()) return true;
            pending.clear();
            continue;
        }
        if (!pending.empty()) {
            if (isBlank(c)) {
                pending += static_cast<char>(c);
                continue;
            }
            for (char p : pending) cleaner.feed(p);
            pending.clear();
        }
        if (c == '\\') {
            pending = "\\";
            continue;
        }
        cleaner.feed(static_cast<char>(c));
    }
}

// Each newline ends a line, including an empty one. A final line without a newline counts only if
// it has bytes. Bytes beyond kMaxLine and carriage returns are dropped.
bool readWorkLine(FILE* file, std::string& line) {
    line.clear();
    bool any = false;
    for (int c; (c = std::getc(file)) != EOF;) {
        any = true;
        if (c == '\n') return true;
        if (c != '\r' && line.size() < static_cast<size_t>(kMaxLine)) line += static_cast<char>(c);
    }
    return any;
}

// For example, the line "a ""b""" [1 2] c gives the words a "b", then 1 2, then c. An unclosed [
// runs to the end of the line.
std::vector<std::string> therionWords(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    const size_t n = line.size();
    for (;;) {
        while (i < n && (isBlank(line[i]) || line[i] == '\r')) ++i;
        // A # ends the words only at the start of a word; inside a word, as in a#b, it is kept.
        if (i == n || line[i] == '#') return words;
        std::string word;
        if (line[i] == '"') {
            for (++i; i < n; ++i) {
                if (line[i] != '"') {
                    word += line[i];
                } else if (i + 1 < n && line[i + 1] == '"') {
                    word += '"';
                    ++i;
                } else {
                    // After a closing quote no separator is needed, so "a"b gives the two words a
                    // and b.
                    ++i;
                    break;
                }
            }
        } else if (line[i] == '[') {
            const size_t close = line.find(']', i + 1);
            const size_t end = close == std::string::npos ? n : close;
            word = line.substr(i + 1, end - i - 1);
            i = close == std::string::npos ? n : close + 1;
        } else {
            while (i < n && !isBlank(line[i]) && line[i] != '\r') word += line[i++];
        }
        words.push_back(word);
    }
}
