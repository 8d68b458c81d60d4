#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QStandardPaths>

// The data benchmarks use Qt SQL and Qt's event machinery, which want an application object.
int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
