// The program's entry: main() and the application factory.
#include <wx/init.h>

#include "app/speolineApp_wx.h"

wxIMPLEMENT_APP_NO_MAIN(speolineFrmApp);

int main(int argc, char** argv) {
    rememberCommandLine(argc, argv);
    return wxEntry(argc, argv);
}
