// The program's entry: main() and the application factory.
#include <wx/init.h>

#include "app/command_line.h"
#include "app/file_system.h"
#include "app/speolineApp_wx.h"

wxIMPLEMENT_APP_NO_MAIN(speolineFrmApp);

int main(int argc, char** argv) {
    // Before anything is written, in the main window's start as in the 3D window's.
    catchFileSizeLimitSignal();
    rememberCommandLine(commandLineArguments(argc, argv));
    return wxEntry(argc, argv);
}
