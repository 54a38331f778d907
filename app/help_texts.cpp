// Help box texts. The English and German text of a box say the same in the same order.
#include "app/help_texts.h"

namespace {

// Keeps one topic's box in both languages side by side, so a change to one text sits next to the
// text it must match.
struct Pair {
    // Caption and text shown when the language flag is 1.
    HelpBox english;
    // Caption and text shown for every other flag value.
    HelpBox german;
};

// The entries stand in the order of HelpTopic's enumerators (Plan, Gebiet, Messblatt, DreiD,
// Info), because helpBox indexes this array by the enumerator's value. A new topic needs its pair
// at the same position, and reordering either list swaps the boxes. Line breaks are "\n"
// characters. Non-ASCII characters are escaped UTF-8 bytes. Where the next letter is itself a hex
// digit, as the "c" of "ckter" or the "b" of "bersicht", the literal is split in two, since a hex
// escape would otherwise take that letter into its value.
const Pair kBoxes[] = {
    {{"help on map",
      "To draw in the plan window, first choose a mode,\n"
      "for example \"Mode -> Line -> Contour\".\n"
      "A line is drawn with the left mouse button held down,\n"
      "or by clicking its starting point once and then holding\n"
      "the \"Ctrl/Strg\" key and placing single clicks.\n"
      "\n"
      "The plan can be moved in three ways:\n"
      "1. drag it with the middle mouse button\n"
      "   (on Apple computers the right button),\n"
      "2. hold the shift key and drag with the left mouse button,\n"
      "3. move the zone in the overview.\n"
      "\n"
      "The plan window has a fuller help function of its own."},
     {"Hilfe zu Plan",
      "Um im Planfenster zu zeichnen, zuerst einen Modus w\xc3\xa4hlen,\n"
      "zum Beispiel \"Modus -> Linie -> Kontur\".\n"
      "Eine Linie wird bei gedr\xc3\xbc" "ckter linker Maustaste gezeichnet,\n"
      "oder man klickt ihren Anfangspunkt einmal an, h\xc3\xa4lt dann\n"
      "die Taste \"Ctrl/Strg\" gedr\xc3\xbc" "ckt und setzt einzelne Klicks.\n"
      "\n"
      "Der Plan l\xc3\xa4sst sich auf drei Arten verschieben:\n"
      "1. mit gedr\xc3\xbc" "ckter mittlerer Maustaste ziehen\n"
      "   (bei Apple-Computern die rechte Taste),\n"
      "2. Umschalttaste halten und mit der linken Maustaste ziehen,\n"
      "3. das Rechteck in der \xc3\x9c" "bersicht verschieben.\n"
      "\n"
      "Eine ausf\xc3\xbchrlichere Hilfe hat das Planfenster oben rechts."}},
    {{"help on area",
      "\"Area\" makes an overview of all caves whose directories\n"
      "are listed in the text file ending \".rsp\".\n"
      "\n"
      "\"File -> Add Map\" lays a map under the survey lines.\n"
      "New maps go into \"speoline/programme/karten\",\n"
      "and the position of a map is set in\n"
      "\"speoline/programme/x.trovadex/defaults\"."},
     {"Hilfe zu Gebiet",
      "\"Gebiet\" erstellt eine \xc3\x9c" "bersicht aller H\xc3\xb6hlen, deren Ordner\n"
      "in der Textdatei mit der Endung \".rsp\" aufgef\xc3\xbchrt sind.\n"
      "\n"
      "\"Datei -> Karte unterlegen\" legt eine Karte genau passend\n"
      "unter die Messz\xc3\xbcge.\n"
      "Neue Karten kommen nach \"speoline/programme/karten\",\n"
      "die Lage einer Karte wird in\n"
      "\"speoline/programme/x.trovadex/defaults\" eingestellt."}},
    {{"Help on Survey and New",
      "The button \"New\" creates a sample survey sheet;\n"
      "fill it with the values of the real cave.\n"
      "Later changes reach the plan through the drawing program's\n"
      "\"File -> Read Survey Data\".\n"
      "\n"
      "The sheet can also carry values for the plan's cover page,\n"
      "one line each:\n"
      "\"Deckblattangabe1:\" small field at the top right\n"
      "\"Deckblattangabe2:\" small field beneath it\n"
      "\"Deckblattangabe3:\" page of the map\n"
      "\"Deckblattangabe4:\" boundary\n"
      "\"Deckblattangabe5:\" rock\n"
      "\"Deckblattangabe6:\" district\n"
      "\"Deckblattangabe8:\" survey\n"
      "\"Deckblattangabe9:\" survey, second line"},
     {"Hilfe zu Messblatt und Neu",
      "Der Knopf \"Neu\" legt ein Muster-Messblatt an;\n"
      "es wird mit den Werten der echten H\xc3\xb6hle gef\xc3\xbcllt.\n"
      "Sp\xc3\xa4tere \xc3\x84nderungen kommen \xc3\xbc" "ber \"Datei -> Messdaten \xc3\xbc" "bernehmen\"\n"
      "des Zeichenprogramms in den Plan.\n"
      "\n"
      "Das Messblatt kann auch Angaben f\xc3\xbcr das Deckblatt des Plans\n"
      "tragen, je eine Zeile:\n"
      "\"Deckblattangabe1:\" kleines Feld oben rechts\n"
      "\"Deckblattangabe2:\" kleines Feld darunter\n"
      "\"Deckblattangabe3:\" Kartenblatt\n"
      "\"Deckblattangabe4:\" Gemarkung\n"
      "\"Deckblattangabe5:\" Gestein\n"
      "\"Deckblattangabe6:\" Kreis\n"
      "\"Deckblattangabe8:\" Vermessung\n"
      "\"Deckblattangabe9:\" Vermessung Zeile 2"}},
    {{"help on 3D",
      "Hold the left mouse button and move the mouse\n"
      "to turn the cave.\n"
      "\n"
      "The space bar brings up the information on the special keys\n"
      "and further hints."},
     {"Hilfe zu 3D",
      "Linke Maustaste halten und die Maus bewegen,\n"
      "um die H\xc3\xb6hle zu drehen.\n"
      "\n"
      "Die Leertaste zeigt die Hinweise zu den Sondertasten\n"
      "und weitere Tipps."}},
    {{"Info speoline",
      "speoline 1.5.1\n"
      "\n"
      "A front end for cave surveyors: survey sheets, plans,\n"
      "area overviews, 3D views and Therion files."},
     {"Info speoline",
      "speoline 1.5.1\n"
      "\n"
      "Eine Oberfl\xc3\xa4" "che f\xc3\xbcr H\xc3\xb6hlenvermesser: Messbl\xc3\xa4tter, Pl\xc3\xa4ne,\n"
      "Gebiets\xc3\xbc" "bersichten, 3D-Ansichten und Therion-Dateien."}},
};

}  // namespace

// The HelpBox returned holds pointers to string literals, which live for the whole run, so caption
// and text stay valid after the call.
HelpBox helpBox(HelpTopic topic, int flag) {
    // The enumerator's value is the position in kBoxes: Info, the fifth enumerator, takes the
    // fifth pair.
    const Pair& pair = kBoxes[static_cast<int>(topic)];
    // Only flag 1 selects English; 0, 2 or -1 all give the German box, as sprachtext does.
    return flag == 1 ? pair.english : pair.german;
}
