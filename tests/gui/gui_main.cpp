// The GUI test binary: one toolkit application for all tests, started without the program's
// own start-up, under a virtual display.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <wx/app.h>
#include <wx/init.h>

#include "app/dialoge_wx.h"
#include "app/file_system.h"
#include "app/startup.h"

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }  // no command-line parsing
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // As the program's start-up: the editor's saves are tested under a file-size limit.
    catchFileSizeLimitSignal();
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();  // listing needs no display
    // The toolkit's own assert dialog would hang a run without a user: report to the test.
    wxSetAssertHandler([](const wxString& file, int line, const wxString& func,
                          const wxString& cond, const wxString& msg) {
        ADD_FAILURE_AT(file.utf8_str().data(), line)
            << "wx assert " << cond.utf8_str().data() << " in " << func.utf8_str().data() << ": "
            << msg.utf8_str().data();
    });
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv)) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "gui_tests: can not open the display \"%s\" (run under "
                     "scripts/virtual-display)\n", display ? display : "");
        return 2;
    }
    wxTheApp->CallOnInit();
    setNumberLocale();
    setDialoge(wxDialoge());
    const int rc = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
