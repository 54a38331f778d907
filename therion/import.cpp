// The Therion import. Still to come.
#include "therion/import.h"

bool therionImport(const std::string&, const std::string&, Dialoge&) { return false; }
