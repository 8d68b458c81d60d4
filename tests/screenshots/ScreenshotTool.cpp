// Renders the application's screens offscreen from fixture products, in every theme, to PNG files for
// review: the window as a user sees it, then page by page as the user scrolls down.
//
//     ostrel_screenshots <output folder> [fixture name filter]

#include "FixtureProducts.h"
#include "LoopbackHttpServer.h"
#include "TestHome.h"

#include "data/AllergenDetector.h"
#include "data/AvoidanceSettings.h"
#include "data/GradientColor.h"
#include "data/OpenFoodFactsClient.h"
#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "data/Services.h"
#include "platform/Localisation.h"
#include "platform/SettingsStore.h"
#include "platform/ShareTarget.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QBuffer>
#include <QLinearGradient>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Ostrel_ProductPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_DataPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_PlatformPlugin)

namespace {

// A window of phone proportions with a stack whose first page is empty, so the detail screen shows its
// back button as it does in the application.
const char *harness = R"(
import QtQuick
import QtQuick.Controls.Basic
import Ostrel.Product

ApplicationWindow {
    id: window
    width: 390
    height: 844
    visible: true
    color: "white"

    function show(product) {
        stack.clear(StackView.Immediate)
        stack.push(blank, {}, StackView.Immediate)
        return stack.push(detail, { product: product }, StackView.Immediate)
    }

    StackView { id: stack; anchors.fill: parent }
    Component { id: blank; Item {} }
    Component { id: detail; ProductDetailView {} }
}
)";

void settle(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A packshot of our own for the products that have a picture, so the header shows a loaded picture.
QByteArray packshot(const QColor &colour, const QString &label)
{
    QImage image(480, 640, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 640);
    fill.setColorAt(0, colour.lighter(130));
    fill.setColorAt(1, colour.darker(120));
    painter.setBrush(fill);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(90, 60, 300, 540), 30, 30);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(46);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(90, 200, 300, 200), Qt::AlignCenter | Qt::TextWordWrap, label);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class NoShare : public ostrel::ShareTarget
{
public:
    using ShareTarget::ShareTarget;
    void sharePicture(const QImage &) override { }
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's test locations and caches go to a home of the tool's own, never the user's.
    const TestHome home;
    QGuiApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    const QStringList args = app.arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: ostrel_screenshots <output folder> [fixture name filter]\n";
        return 2;
    }
    const QDir output(args.at(1));
    QDir().mkpath(output.path());
    const QString filter = args.size() > 2 ? args.at(2) : QString();

    ostrel::Localisation localisation(QStringLiteral("en"));
    QTemporaryDir folder;
    ostrel::fixtures::FixtureStore store(folder.path(),
        ostrel::fixtures::handmadeProducts() + ostrel::fixtures::recordedProducts(QStringLiteral(OSTREL_SHARED_DIR)));

    // Watch every allergen group and every avoidance, so the sections that depend on them show.
    QStringList allergens;
    for (const ostrel::AllergenGroup &group : ostrel::AllergenDetector::groups())
        allergens.append(group.key);
    store.settings().setStringList(QStringLiteral("selectedAllergies"), allergens);
    for (const QString &key : ostrel::avoidanceSettingsKeys())
        store.settings().setBool(key, true);
    store.settings().setBool(QStringLiteral("hasSeenReportFeatureIntro"), true);

    // Pictures come from a server on loopback, through the same client the application uses.
    ostrel::test::LoopbackHttpServer server;
    const struct
    {
        const char *fixture;
        QColor colour;
        const char *label;
    } pictures[] = {{"vegan", QColor(0x34, 0xA8, 0x53), "OAT"}, {"non_vegan", QColor(0x8B, 0x5A, 0x2B), "TIRAMISU"}};
    for (const auto &picture : pictures) {
        const QByteArray path = QByteArray("/pictures/") + picture.fixture + ".png";
        server.setAnswer(path, {200, packshot(picture.colour, QString::fromLatin1(picture.label)), "image/png"});
        if (ostrel::Product *product = store.product(QString::fromLatin1(picture.fixture)))
            product->setImage_url(server.baseUrl().toString() + QString::fromLatin1(path));
    }
    QNetworkAccessManager network;
    ostrel::OpenFoodFactsClient client(&network, server.baseUrl());

    NoShare share;
    ostrel::Services services(&store.productViewModel(), &store.settings(), &client, &share);
    ostrel::Services::install(&services);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    int warnings = 0;
    QObject::connect(&engine, &QQmlEngine::warnings, [&warnings](const QList<QQmlError> &errors) {
        for (const QQmlError &error : errors) {
            QTextStream(stderr) << error.toString() << '\n';
            ++warnings;
        }
    });
    QQmlComponent component(&engine);
    component.setData(harness, QUrl(QStringLiteral("qrc:/screenshots/Harness.qml")));
    std::unique_ptr<QObject> root(component.create());
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window) {
        QTextStream(stderr) << component.errorString() << '\n';
        return 1;
    }

    int written = 0;
    for (const ostrel::GradientColor theme : ostrel::allGradientColors) {
        store.productViewModel().setSelectedColor(theme);
        const QString themeName = ostrel::rawValue(theme).toLower();
        for (const QString &name : store.names()) {
            if (!filter.isEmpty() && !name.contains(filter))
                continue;
            QVariant page;
            QMetaObject::invokeMethod(window, "show", Q_RETURN_ARG(QVariant, page),
                Q_ARG(QVariant, QVariant::fromValue(static_cast<QObject *>(store.product(name)))));
            settle(400);
            const QString stem = QStringLiteral("detail_%1_%2").arg(name, themeName);
            window->grabWindow().save(output.filePath(stem + QStringLiteral(".png")));

            // The rest of the scroll, a window at a time, as a user scrolling down sees it.
            auto *view = qvariant_cast<QQuickItem *>(page);
            auto *scroll = view ? view->findChild<QQuickItem *>(QStringLiteral("detailScroll")) : nullptr;
            if (scroll) {
                const qreal visible = scroll->height();
                const qreal last = std::max<qreal>(0, scroll->property("contentHeight").toReal() - visible);
                int part = 2;
                // Pages overlap a little so a section cut at one page's edge shows whole on the next.
                for (qreal y = visible * 0.9; y < last + visible * 0.9 && part < 20; y += visible * 0.9, ++part) {
                    scroll->setProperty("contentY", std::min(y, last));
                    settle(150);
                    window->grabWindow().save(output.filePath(stem + QStringLiteral("_%1.png").arg(part)));
                }
            }
            written += 1;
        }
    }
    QTextStream(stdout) << "wrote " << written << " screens to " << output.absolutePath() << '\n';
    return warnings == 0 ? 0 : 1;
}
