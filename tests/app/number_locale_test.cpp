// Numbers keep their decimal point when the user's locale has a decimal comma: start-up's locale
// call, then every reader and writer of numbers, after a German locale was set as the toolkit
// sets the user's.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "app/language.h"
#include "app/startup.h"
#include "survey3d/reduction.h"
#include "tests/support/recording_dialoge.h"
#include "tests/support/temp_files.h"
#include "tests/support/text_mode.h"
#include "therion/export.h"
#include "therion/import.h"

namespace {

class GermanLocale : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = std::setlocale(LC_ALL, nullptr);
        // "German" is the Windows runtime's name ("de-DE" it refuses); glibc's are the others.
        for (const char* name : {"German", "de_DE.UTF-8", "de_DE"}) {
            if (std::setlocale(LC_ALL, name) != nullptr &&
                std::string(std::localeconv()->decimal_point) == ",") {
                return;
            }
        }
        std::setlocale(LC_ALL, saved_.c_str());
        GTEST_SKIP() << "no German locale on this system";
    }
    void TearDown() override {
        std::setlocale(LC_ALL, saved_.c_str());
        sprache = 0;
        konsolenfilename[0] = '\0';
    }

private:
    std::string saved_;
};

TEST_F(GermanLocale, AfterStartUpEveryFileKeepsItsDecimalPoint) {
    char probe[16];
    std::snprintf(probe, sizeof probe, "%0.2lf", 1.5);
    ASSERT_STREQ(probe, "1,50") << "the German locale is not in force";

    ASSERT_TRUE(setNumberLocale());
    TempDir dir;
    ScopedRecordingDialoge ui;
    ui.answers = {Antwort::Ja, Antwort::Ja};

    // The survey reduction reads the sheet's numbers.
    writeFile(dir / "daten.txt", "Kommando: messung sunto\n1 2 12.75 0 90\n");
    writeFile(dir / "gp", "mp_set 2 {1275.5 0 0 1275.5}\nml 2 0 {0 0} {1275.5 0} \n");
    ASSERT_EQ(readGauss(dir.path(), nullptr, 0), 1);
    EXPECT_DOUBLE_EQ(nach[0][0] - von[0][0], 12.75);

    // The export writes the centreline and reads the plan for the map.
    ASSERT_TRUE(therionExport(dir.path(), ui));
    EXPECT_NE(readTextFile(dir / "speoline2therion.th").find("\t1\t2\t90.0\t0.0\t12.75\n"),
              std::string::npos);
    const std::string map = readTextFile(dir / "speoline2therion.th2");
    EXPECT_NE(map.find("point 1275.500000 0.000000 station"), std::string::npos) << map;
    EXPECT_NE(map.find("  1275.50 0.00\n"), std::string::npos) << map;

    // The import reads the Therion numbers and writes the sheet and the plan.
    writeFile(dir / "cave.th", "centreline\n1 2 12.75 90 0.5\nendcentreline\n");
    ASSERT_TRUE(therionImport(dir / "cave.th", dir.path(), ui));
    EXPECT_NE(readFile(dir / "daten.txt").find("1\t2\t12.75\t0.50\t90.00\n"), std::string::npos);
    EXPECT_NE(readFile(dir / "gp").find("mp_set 2 {1274.951452 0.000000 11.126333 1274.951452}\n"),
              std::string::npos)
        << readFile(dir / "gp");

    // The language file holds a whole number: read and written alike in every locale.
    konsolenfilename[0] = '\0';
    ASSERT_TRUE(setProgramDirectory(dir.path() + "/"));
    ASSERT_TRUE(makeDirectory(dir / "programme"));
    sprache = 1;
    writelanguage();
    sprache = 0;
    readlanguage();
    EXPECT_EQ(sprache, 1);
    EXPECT_EQ(readTextFile(dir / "programme/sprache.txt"), "1\n");
}

}  // namespace
