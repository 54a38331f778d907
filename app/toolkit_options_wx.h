// The toolkit's own command-line options, taken out of the words the program reads.
#pragma once

#include <string>
#include <vector>

// `words` (the command line as main() received it, the program's path first) without the
// options that the toolkit takes for itself ("--class=Foo", "--display :1", ...), recognised
// by the toolkit's own parser. Every other word stays, byte for byte and in its place.
std::vector<std::string> withoutToolkitOptions(const std::vector<std::string>& words);
