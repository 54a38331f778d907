// The application object and the command line it starts from.
#pragma once

#include <string>
#include <vector>

#include <wx/app.h>

class speolineFrmApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;
};

// The command-line words (commandLineArguments) as main() received them, before the toolkit
// has seen them. The toolkit's own copy drops every word that the POSIX locale can not convert
// (a cave path with an umlaut), so start-up reads this one.
void rememberCommandLine(const std::vector<std::string>& words);
