// The line reader. The end of the file is told by the stream, never by a byte's value, so 0xFF is
// an ordinary character.
#include "survey3d/line_reader.h"

namespace {

// Drops the rest of the current line, its line feed included.
void skipRestOfLine(FILE* file) {
    int c;
    while ((c = std::getc(file)) != EOF && c != '\n') {
    }
}

}  // namespace

int readlinefromfile(FILE* file, char* line) {
    int count = 0;
    bool afterSeparator = true;  // so that separators at the start are dropped
    line[0] = '\0';
    for (;;) {
        const int c = std::getc(file);
        if (c == EOF) {
            line[count] = '\0';
            return count == 0 ? -1 : count;
        }
        if (c == '#' || c == ';') {
            line[count] = '\0';
            skipRestOfLine(file);
            return count;
        }
        if (c == '\n') {
            line[count] = '\0';
            return count;
        }
        if (c == '\r') continue;
        const bool separator = c == ' ' || c == ',' || c == '\t';
        if (separator && afterSeparator) continue;
        if (count == kMaxLine) {
            line[count] = '\0';
            skipRestOfLine(file);
            return count;
        }
        line[count++] = separator ? ' ' : static_cast<char>(c);
        afterSeparator = separator;
    }
}
