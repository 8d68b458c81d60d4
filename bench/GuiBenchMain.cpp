#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QStandardPaths>

// The benchmarks of screens and scanning measure and draw text, which wants a GUI application; nothing is
// shown. What a benchmark keeps for the whole run is released by a post routine (qAddPostRoutine), while the
// application object still exists.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
