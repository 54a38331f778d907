// The editor on a 5000-line sheet: opening it, saving it, and one column switch over it.
// Needs a display: xvfb-run -a build/bench_editor
#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>
#include <wx/app.h>
#include <wx/init.h>

#include "sheet/messblatt_wx.h"

namespace {

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

std::string sheetPath() {
    static std::string path;
    if (!path.empty()) return path;
    char dir[] = "/tmp/speoline-bench-XXXXXX";
    path = std::string(mkdtemp(dir)) + "/daten.txt";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("Name: M\x81hle\r\nRechtswert: 4500000\r\nKommando: messung sunto\r\n", f);
    for (int i = 0; i < 5000; ++i) {
        std::fprintf(f, "A%d\tA%d\t%d.%02d\t%d\t-%d.5\tGang am Fu\xC3\x9F der Stufe %d\r\n", i,
                     i + 1, 1 + i % 17, i % 100, i % 360, i % 80, i);
    }
    std::fclose(f);
    return path;
}

void flush() {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

void BM_OpenSheet(benchmark::State& state) {
    const wxString path = wxString::FromUTF8(sheetPath());
    for (auto _ : state) {
        auto* frame = new MessblattFrame(nullptr, path, 0);
        state.PauseTiming();
        frame->Destroy();
        flush();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSheet)->Unit(benchmark::kMillisecond);

void BM_SaveSheet(benchmark::State& state) {
    auto* frame = new MessblattFrame(nullptr, wxString::FromUTF8(sheetPath()), 0);
    wxCommandEvent save(wxEVT_MENU, 2001);
    for (auto _ : state) frame->GetEventHandler()->ProcessEvent(save);
    frame->Destroy();
    flush();
}
BENCHMARK(BM_SaveSheet)->Unit(benchmark::kMillisecond);

void BM_SwitchColumns(benchmark::State& state) {
    auto* frame = new MessblattFrame(nullptr, wxString::FromUTF8(sheetPath()), 0);
    wxCommandEvent lrn(wxEVT_MENU, 2015);
    for (auto _ : state) frame->GetEventHandler()->ProcessEvent(lrn);
    frame->textfeld->DiscardEdits();
    frame->Destroy();
    flush();
}
BENCHMARK(BM_SwitchColumns)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "bench_editor: no display (run under xvfb-run)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    std::setlocale(LC_ALL, "POSIX");
    benchmark::RunSpecifiedBenchmarks();
    const std::string path = sheetPath();
    std::remove(path.c_str());
    rmdir(path.substr(0, path.rfind('/')).c_str());
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
