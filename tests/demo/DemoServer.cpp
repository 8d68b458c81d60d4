// A stand-in for the product database on loopback, with camera pictures to point the application at, so the
// scan road can be walked by hand on a machine without network or camera:
//
//   build/dev/tests/demo/ostrel_demo_server /tmp/ostrel-demo
//
// prints the environment to start the application with. It serves the recorded answers of the shared
// fixtures; every other code is unknown to it, as a product the database lacks.

#include "BarcodePictures.h"
#include "IngredientRenders.h"
#include "LoopbackHttpServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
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

    QTextStream out(stdout);
    out << "Serving the recorded products on " << server.baseUrl().toString() << "\n\n"
        << "A product it knows:\n"
        << "  OSTREL_OFF_API_BASE_URL=" << server.baseUrl().toString() << " OSTREL_REACHABILITY_HOST=127.0.0.1 \\\n"
        << "  OSTREL_CAMERA_SOURCE=" << knownPicture << " bash scripts/run.sh\n\n"
        << "A product it does not know (the camera shows its code, then its ingredient list):\n"
        << "  OSTREL_OFF_API_BASE_URL=" << server.baseUrl().toString() << " OSTREL_REACHABILITY_HOST=127.0.0.1 \\\n"
        << "  OSTREL_CAMERA_SOURCE=" << unknownFolder.path() << " bash scripts/run.sh\n\n"
        << "Stop with Ctrl+C.\n";
    out.flush();
    return QCoreApplication::exec();
}
