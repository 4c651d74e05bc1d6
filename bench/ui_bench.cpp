// The question screen's scrolling line as the player sees it: one Timer2 step (engine step, the
// view shown, the information label drawn) after few and after many stage starts.
#include "Fonts.h"
#include "GameFlow.h"
#include "HeadlessGame.h"
#include "IntervalTimer.h"
#include "Label.h"
#include "Platform.h"
#include "QuestionScreen.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

using namespace quizerra;

namespace {

class SilentPlatform final : public Platform {
public:
    void message(const QString&) override {}
    bool confirm(const QString&) override { return true; }
    void errorMessage(const QString&) override {}
    void beep() override {}
    void endProgram() override {}
    qint64 clockMs() override { return 0; }
    int doubleClickInterval() override { return 0; }
};

// N stage starts in all: N - 1 without a window, the last one by opening the real screen.
void BM_ScreenTickerStep(benchmark::State& state) {
    RunState run;
    DefaultRandom rnd(1);
    {
        HeadlessGame headless(run, QuestionBank::builtIn(), rnd);
        for (int64_t i = 1; i < state.range(0); ++i) {
            run.game.stage = 1;
            headless.openQuestionScreen(quint64(i));
        }
    }
    SilentPlatform platform;
    Navigator nav(platform);
    GameFlow flow(Services{run, QuestionBank::builtIn, rnd, platform, [] { return quint64(1); }, {}, {}}, nav);
    run.game.stage = 1;
    auto* screen = static_cast<QuestionScreen*>(nav.show(ScreenId::questionScreen));
    auto* timer2 = screen->findChild<IntervalTimer*>(QStringLiteral("Timer2"));
    auto* info = screen->findChild<Label*>(QStringLiteral("lblInfo"));
    // Drawn into an image of its own: an offscreen window is not exposed, so repaint() would
    // skip the drawing.
    QImage canvas(info->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        timer2->elapse();
        info->render(&canvas);
    }
    state.counters["tickerChars"] = double(run.game.tickerText.size());
}
BENCHMARK(BM_ScreenTickerStep)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutes();
    QApplication::setFont(windowFont());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
