// Loses one object of ours on purpose, from a slot that Qt's event loop calls, in a GUI process that draws text
// (so that fontconfig and Qt's font database run, as in every window). The sanitizer build runs it with the
// suppressions every test runs with and expects LeakSanitizer to name the function below: the system libraries
// named in the suppressions sit under every slot of ours, and none of them may cover what we lose there.
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <cstdio>

namespace {

[[gnu::noinline]] void leakOneOfOurs()
{
    // Not a QObject: its private part points back at it, and LeakSanitizer reports such a cycle as indirect.
    const auto *lost = new QByteArray("lost on purpose");
    (void)lost;
    std::puts("one object of ours is lost on purpose");
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QImage picture(200, 40, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawText(picture.rect(), QStringLiteral("Ostrel"));
    painter.end();
    QTimer::singleShot(0, &application, [] {
        leakOneOfOurs();
        QCoreApplication::quit();
    });
    return application.exec();
}
