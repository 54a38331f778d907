// The help boxes and the information box of the main window's Help menu, in both languages.
#pragma once

struct HelpBox {
    const char* caption;
    const char* text;
};

enum class HelpTopic { Plan, Gebiet, Messblatt, DreiD, Info };

// The English box for flag 1, the German one for every other value.
HelpBox helpBox(HelpTopic topic, int flag);
