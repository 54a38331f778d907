// The address a help page is handed to the browser under.
#include <gtest/gtest.h>

#include "app/help_address.h"

TEST(HelpAddress, FileSchemeThenTheDirectoryWithSlashes) {
    struct Case {
        const char* dir;
        Platform platform;
        // The directory the result falls back on when dir is relative or empty; in the absolute
        // cases it is never used.
        const char* cwd;
        const char* expected;
    };
    const Case cases[] = {
        {"/opt/caves/", Platform::Linux, "/ignored",
         "file:////opt/caves/programme/x.trovadex/hilfe.html"},
        {"D:\\Caves\\", Platform::Windows, "C:\\ignored",
         "file:///D:/Caves/programme/x.trovadex/hilfe.html"},
        {"/home/u/back\\slash/", Platform::Linux, "/", 
         "file:////home/u/back/slash/programme/x.trovadex/hilfe.html"},
        // relative or empty directories are put under the working directory
        {"./", Platform::Linux, "/home/u", "file:////home/u/programme/x.trovadex/hilfe.html"},
        {"", Platform::Linux, "/home/u/", "file:////home/u/programme/x.trovadex/hilfe.html"},
        {"caves/bin/", Platform::Linux, "/home/u",
         "file:////home/u/caves/bin/programme/x.trovadex/hilfe.html"},
        {"", Platform::Windows, "D:\\Caves", "file:///D:/Caves/programme/x.trovadex/hilfe.html"},
    };
    for (const Case& c : cases) {
        // helpPagePath(0) is the German page, so each expected address ends in hilfe.html.
        EXPECT_EQ(helpPageAddress(c.dir, helpPagePath(0), c.platform, c.cwd), c.expected)
            << "directory " << c.dir;
    }
}

TEST(HelpAddress, PagesByLanguage) {
    EXPECT_EQ(helpPagePath(1), "programme/x.trovadex/hilfe-en.html");
    EXPECT_EQ(newsPagePath(1), "programme/x.trovadex/neues-en.html");
    // Only flag 1 adds "-en"; 0, 2 and -1 all give the German pages.
    for (int flag : {0, 2, -1}) {
        EXPECT_EQ(helpPagePath(flag), "programme/x.trovadex/hilfe.html");
        EXPECT_EQ(newsPagePath(flag), "programme/x.trovadex/neues.html");
    }
}
