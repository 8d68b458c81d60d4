// A stand-in for the product database on loopback, with camera pictures to point the application at, so the
// scan road can be walked by hand on a machine without network or camera:
//
//   build/dev/tests/demo/ostrel_demo_server /tmp/ostrel-demo
//
// prints the environment to start the application with. It serves the recorded answers of tests/fixtures/off;
// every other code is unknown to it, as a product the database lacks. It draws its pictures off screen, so it
// runs in a terminal without a display too.

#include "BarcodePictures.h"
#include "IngredientRenders.h"
#include "LoopbackHttpServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// A word the shell reads back as it stands, whatever spaces or quotes a folder's name holds.
QString shellWord(const QString &text)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_@%+=:,./-]+$"));
    if (plain.match(text).hasMatch())
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

int main(int argc, char *argv[])
{
    // Pictures are painted into images, never shown: without a display, the offscreen platform draws them alike.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QDir folder(args.size() > 1 ? args.at(1) : QDir::temp().filePath(QStringLiteral("ostrel-demo")));
    QDir().mkpath(folder.path());

    ostrel::test::LoopbackHttpServer server;
    server.serveRecordedAnswers();

    // A code the server knows (an orange juice labelled vegan), as a label photographed on a table.
    ostrel::test::PhotoSetup known;
    known.text = QStringLiteral("3123340003023");
    known.modulePixels = 5;
    const QString knownPicture = folder.filePath(QStringLiteral("known-product.png"));
    ostrel::test::photo(known).save(knownPicture);

    // A code it does not know, and the product's ingredient list, for the ingredient scan that follows.
    const QDir unknownFolder(folder.filePath(QStringLiteral("unknown-product")));
    QDir().mkpath(unknownFolder.path());
    ostrel::test::PhotoSetup unknown;
    unknown.text = QStringLiteral("4260123456788");
    unknown.modulePixels = 5;
    ostrel::test::photo(unknown).save(unknownFolder.filePath(QStringLiteral("1-barcode.png")));
    ostrel::test::IngredientRender list;
    list.text = ostrel::test::ingredientLists().constFirst().second;
    ostrel::test::renderIngredientFrame(list).save(unknownFolder.filePath(QStringLiteral("2-ingredients.png")));

    // Absolute, so the commands work from any folder; quoted, so they survive a space in either path.
    const QString environment = QStringLiteral("  OSTREL_OFF_API_BASE_URL=") + shellWord(server.baseUrl().toString())
        + QStringLiteral(" OSTREL_REACHABILITY_HOST=127.0.0.1 \\\n  OSTREL_CAMERA_SOURCE=");
    const QString run = QStringLiteral(" bash ") + shellWord(QStringLiteral(OSTREL_SOURCE_DIR "/scripts/run.sh"));
    QTextStream out(stdout);
    out << "Serving the recorded products on " << server.baseUrl().toString() << "\n\n"
        << "A product it knows:\n"
        << environment << shellWord(QFileInfo(knownPicture).absoluteFilePath()) << run << "\n\n"
        << "A product it does not know (the camera shows its code, then its ingredient list):\n"
        << environment << shellWord(unknownFolder.absolutePath()) << run << "\n\n"
        << "Stop with Ctrl+C.\n";
    out.flush();
    return QCoreApplication::exec();
}
