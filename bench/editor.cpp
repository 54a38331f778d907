// The editor on real sheets: opening a 5000-line sheet, a 100,000-line sheet and a sheet that
// lost its line ends (one line of 100 KB); saving the first, and one column switch over it.
// Needs a display: xvfb-run -a build/bench_editor
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/utils.h>

#include "app/startup.h"
#include "sheet/messblatt_wx.h"

namespace {

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// The argument "sheet" of the open benchmarks.
enum Sheet { kShots5000, kShots100000, kOneLine100K, kSheetCount };

std::string benchDir() {
    static std::string dir;
    if (dir.empty()) {
        char pattern[] = "/tmp/speoline-bench-XXXXXX";
        dir = mkdtemp(pattern);
    }
    return dir;
}

std::string sheetPath(Sheet sheet) {
    static std::string paths[kSheetCount];
    std::string& path = paths[sheet];
    if (!path.empty()) return path;
    path = benchDir() + "/daten" + std::to_string(sheet) + ".txt";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("Name: M\x81hle\r\nRechtswert: 4500000\r\nKommando: messung sunto\r\n", f);
    if (sheet == kOneLine100K) {
        // Shots whose line ends were lost, Czech and German letters among them.
        std::string line;
        for (int i = 0; line.size() < 100 * 1024; ++i) {
            line += "A" + std::to_string(i) + " A" + std::to_string(i + 1) +
                    " 3.25 -12 270 Jeskyn\xC4\x9B u pot\xC5\xAF\xC4\x8Dku, Fu\xC3\x9F ";
        }
        std::fputs(line.c_str(), f);
    } else {
        const int shots = sheet == kShots5000 ? 5000 : 100000;
        for (int i = 0; i < shots; ++i) {
            std::fprintf(f, "A%d\tA%d\t%d.%02d\t%d\t-%d.5\tGang am Fu\xC3\x9F der Stufe %d\r\n", i,
                         i + 1, 1 + i % 17, i % 100, i % 360, i % 80, i);
        }
    }
    std::fclose(f);
    return path;
}

void flush() {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    wxYield();
}

bool drawn = false;
void onPaint(wxPaintEvent& e) {
    drawn = true;
    e.Skip();
}

// Runs the toolkit until it has drawn the window once: the frame's paint event comes in the same
// drawing pass that draws the text control, which needs the layout of what it shows.
void waitUntilDrawn(wxFrame* frame) {
    drawn = false;
    frame->Bind(wxEVT_PAINT, onPaint);
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);
    while (!drawn) loop.Dispatch();
    frame->Unbind(wxEVT_PAINT, onPaint);
}

// Opens the sheet of the argument "sheet" and waits until it is drawn, or until GTK has also laid
// out every line below the window, which it does in the background while the window already
// answers keys and the mouse.
void openSheet(benchmark::State& state, bool layOutAll) {
    const wxString path = wxString::FromUTF8(sheetPath(static_cast<Sheet>(state.range(0))));
    for (auto _ : state) {
        auto* frame = new MessblattFrame(nullptr, path, 0);
        if (layOutAll) {
            flush();
        } else {
            waitUntilDrawn(frame);
        }
        state.PauseTiming();
        frame->Destroy();
        flush();
        state.ResumeTiming();
    }
}

// What the user waits for.
void BM_OpenSheet(benchmark::State& state) { openSheet(state, false); }
void BM_OpenSheetAndLayOutAll(benchmark::State& state) { openSheet(state, true); }

BENCHMARK(BM_OpenSheet)
    ->ArgName("sheet")
    ->Arg(kShots5000)
    ->Arg(kShots100000)
    ->Arg(kOneLine100K)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSheetAndLayOutAll)
    ->ArgName("sheet")
    ->Arg(kShots5000)
    ->Arg(kShots100000)
    ->Arg(kOneLine100K)
    ->Unit(benchmark::kMillisecond);

void BM_SaveSheet(benchmark::State& state) {
    auto* frame = new MessblattFrame(nullptr, wxString::FromUTF8(sheetPath(kShots5000)), 0);
    wxCommandEvent save(wxEVT_MENU, 2001);
    for (auto _ : state) frame->GetEventHandler()->ProcessEvent(save);
    frame->Destroy();
    flush();
}
BENCHMARK(BM_SaveSheet)->Unit(benchmark::kMillisecond);

void BM_SwitchColumns(benchmark::State& state) {
    auto* frame = new MessblattFrame(nullptr, wxString::FromUTF8(sheetPath(kShots5000)), 0);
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
    setNumberLocale();
    benchmark::RunSpecifiedBenchmarks();
    for (int s = 0; s < kSheetCount; ++s) std::remove(sheetPath(static_cast<Sheet>(s)).c_str());
    rmdir(benchDir().c_str());
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
