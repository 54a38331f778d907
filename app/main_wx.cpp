// The program's entry: main() and the application factory.
#include "app/speolineApp_wx.h"

wxIMPLEMENT_APP(speolineFrmApp);
