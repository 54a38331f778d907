// The globals of the language setting and the program directory.
#include "app/language.h"

char konsolenfilename[1000];
int sprache = 0;
