// The export of a small cave with two survey parts, checked byte for byte and then processed by
// the real Therion, which must finish without errors and write the plan and the extended section.
// SPEOLINE_REGENERATE=1 rewrites the expected files from the actual output.
#include "therion/export.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/language.h"
#include "tests/support/recording_dialoge.h"
#include "tests/support/temp_files.h"

namespace {

namespace fs = std::filesystem;

const std::string kCave = SPEOLINE_SOURCE_DIR "/tests/fixtures/caves/export/cave/";
const std::string kExpected = SPEOLINE_SOURCE_DIR "/tests/fixtures/caves/export/cave.expected";

class LanguageScope {
public:
    explicit LanguageScope(int flag) : saved_(sprache) { sprache = flag; }
    ~LanguageScope() { sprache = saved_; }

private:
    int saved_;
};

void expectFileBytes(const std::string& expectedPath, const std::string& actual) {
    if (std::getenv("SPEOLINE_REGENERATE") != nullptr) {
        writeFile(expectedPath, actual);
        return;
    }
    EXPECT_EQ(readFile(expectedPath), actual) << "expected " << expectedPath;
}

// Runs therion on the configuration inside `dir` (it writes its log and PDFs there); the exit
// status, with everything it printed in `output`.
int runTherion(const std::string& dir, std::string& output) {
    const std::string log = dir + "/therion-run.txt";
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || chdir(dir.c_str()) != 0) _exit(126);
        dup2(fd, 1);
        dup2(fd, 2);
        const int devnull = open("/dev/null", O_RDONLY);
        if (devnull >= 0) dup2(devnull, 0);
        char program[] = "therion";
        char config[] = "speoline2therion.thconfig";
        char* argv[] = {program, config, nullptr};
        execvp(program, argv);
        _exit(127);
    }
    int status = -1;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    output = readFile(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TherionPeer, acceptsTheExportOfACaveWithSurveyParts) {
    struct Case {
        int flag;
        const char* plan;
        const char* extended;
    };
    const Case cases[] = {
        {1, "speoline2therion-projection.pdf", "speoline2therion-longitudinal.pdf"},
        {0, "speoline2therion-grundriss.pdf", "speoline2therion-abwicklung.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        LanguageScope language(c.flag);
        TempDir cave;
        fs::copy(kCave, cave.path(), fs::copy_options::recursive);
        RecordingDialoge ui;

        ASSERT_TRUE(therionExport(cave.path(), ui));
        ASSERT_EQ(ui.shown.size(), 1u);
        expectFileBytes(kExpected + ".th", readFile(cave / "speoline2therion.th"));
        expectFileBytes(kExpected + ".th2", readFile(cave / "speoline2therion.th2"));

        std::string output;
        const int status = runTherion(cave.path(), output);
        EXPECT_EQ(status, 0) << output;
        EXPECT_EQ(output.find("error"), std::string::npos) << output;
        for (const char* pdf : {c.plan, c.extended}) {
            EXPECT_TRUE(fs::is_regular_file(cave / pdf)) << pdf << "\n" << output;
            if (fs::is_regular_file(cave / pdf)) {
                EXPECT_GT(fs::file_size(cave / pdf), 1000u) << pdf;
            }
        }
    }
}

}  // namespace
