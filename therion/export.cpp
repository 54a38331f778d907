// The Therion export. Still to come.
#include "therion/export.h"

bool therionExport(const std::string&, Dialoge&) { return false; }
