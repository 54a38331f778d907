// The application object.
#pragma once

#include <wx/app.h>

class speolineFrmApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;
};
