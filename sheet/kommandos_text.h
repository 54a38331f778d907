// The fixed texts of the two reference windows: the commands overview and the example sheet.
#pragma once

// The text (UTF-8) for the language flag (1 English, 0 German) and the kind (0 the commands
// overview, 1 the example); null for every other language flag or kind.
const char* kommandosText(int sprache, int beispiel);
