// Renders the application's screens offscreen from fixture products, in every theme, to PNG files for
// review: the window as a user sees it, then page by page as the user scrolls down. The product detail
// screens (detail_*) follow the filter; the correction report's sheets (report_*), the scan tab (scan_*), the
// ingredient scan (ingredient_*), the compare tab (compare_*), the allergen choice (allergy_*), the main
// window (app_*) and the map (map_*) are always rendered, the scanners with the simulated camera or a picture
// of the tool's own for a camera, so the machine's camera is never opened, and the map on tiles, places and a
// location of the tool's own.
//
//     ostrel_screenshots [--renderer software|opengl] <output folder> [fixture name filter]
//
// --renderer draws with that scene graph instead of Qt's choice (software offscreen without a display), so the
// pictures of both can be compared; opengl needs a display (DISPLAY, for the offscreen platform's GLX).

#include "FixtureProducts.h"
#include "LoopbackHttpServer.h"
#include "MapShots.h"
#include "Screens.h"
#include "ShellShots.h"
#include "TestHome.h"
#include "TestImages.h"

#include "app/AppServices.h"
#include "app/shell/WhatsNewController.h"
#include "data/AllergenDetector.h"
#include "data/ApiProduct.h"
#include "data/AvoidanceSettings.h"
#include "data/GradientColor.h"
#include "data/Nutriments.h"
#include "data/OpenFoodFactsClient.h"
#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "data/SavedProductIdentifiers.h"
#include "data/ScreenServices.h"
#include "data/SettingsKeys.h"
#include "info/CompareProductsController.h"
#include "info/CompareTileModel.h"
#include "map/MapServices.h"
#include "platform/Configuration.h"
#include "platform/Localisation.h"
#include "platform/SceneGraphBackend.h"
#include "platform/SettingsStore.h"
#include "platform/ShareTarget.h"
#include "product/ProductServices.h"
#include "report/ReportFlowController.h"
#include "report/ReportSender.h"
#include "report/ReportServices.h"
#include "scan/ScanServices.h"
#include "scan/tab/ScanController.h"
#include "scan/tab/ScanLookup.h"
#include "scan/text/TextDetections.h"
#include "scan/text/WordFlagger.h"

#include <QCommandLineParser>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QGeoCoordinate>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QList>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtQml/qqmlextensionplugin.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

Q_IMPORT_QML_PLUGIN(Ostrel_AppPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_ProductPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_ScanPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_ReportPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_InfoPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_DataPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_PlatformPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_MapPlugin)

namespace {

using namespace screenshots;

// A window of phone proportions with a stack whose first page is empty, so the detail screen shows its
// back button as it does in the application.
const char *harness = R"(
import QtQuick
import QtQuick.Controls.Basic
import Ostrel.Product
import Ostrel.Report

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
    Component { id: reportFlowComponent; ReportFlow {} }
    Component { id: detail; ProductDetailView { reportFlow: reportFlowComponent } }
}
)";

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
    return ostrel::test::pngBytes(image);
}

class NoShare : public ostrel::ShareTarget
{
public:
    using ShareTarget::ShareTarget;
    void sharePicture(const QImage &) override { }
};

// Keeps every report to itself: a screenshot never reaches a chat. The tool answers them as the service would,
// to bring up what follows each answer. One made without a destination plays a build whose reports are not
// set up.
class UnsentReports : public ostrel::ReportSender
{
public:
    explicit UnsentReports(bool configured = true)
        : m_configured(configured)
    { }
    void send(const QString &, Completion completion) override { m_pending.append(std::move(completion)); }
    [[nodiscard]] bool isConfigured() const override { return m_configured; }

    /// Answers every report kept so far.
    void answerAll(const Result &result)
    {
        const QList<Completion> pending = std::exchange(m_pending, {});
        for (const Completion &completion : pending)
            completion(result);
    }

private:
    bool m_configured;
    QList<Completion> m_pending;
};

// A lookup that never answers, so the loading overlay stays up while it is photographed.
class UnansweredLookup : public ostrel::ScanLookup
{
public:
    void fetchProduct(const QString &, LookupCompletion) override { }
    void saveIngredientScan(const std::optional<QString> &, const QString &, SaveCompletion completion) override
    {
        completion(nullptr);
    }
    [[nodiscard]] ostrel::Product *mostRecentProduct() const override { return nullptr; }
    [[nodiscard]] bool isHistoryEmpty() const override { return false; }
    void showPopup(ostrel::LookupFailure) override { }
};

ostrel::ScanController *scanController(const QQuickItem *page)
{
    return page ? qobject_cast<ostrel::ScanController *>(page->property("controller").value<QObject *>()) : nullptr;
}

// The history card nearest the top of the list's visible part. Delegates are items of the list's content
// item, not its QObject children.
QQuickItem *topCard(QQuickItem *list)
{
    auto *content = list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
    if (!content)
        return nullptr;
    QQuickItem *top = nullptr;
    const qreal viewTop = list->property("contentY").toReal();
    for (QQuickItem *card : content->childItems()) {
        if (card->objectName() == QLatin1String("historyCard") && card->isVisible() && card->y() >= viewTop
            && (!top || card->y() < top->y()))
            top = card;
    }
    return top;
}

ostrel::ReportFlowController *flowController(const QObject *flow)
{
    return flow ? qobject_cast<ostrel::ReportFlowController *>(flow->property("controller").value<QObject *>())
                : nullptr;
}

// The correction report over the detail screen of a product with much to say, in the lightest and the darkest
// theme: the form empty and filled, the thanks, the alert of a report not sent for each reason it gives, the
// form of a build whose reports are not set up, and the one-time introduction. Each is brought about through
// the screen's own report flow and the answers of `sender`, the screens' sender.
void renderReport(Screens &shots, QQuickWindow *window, ostrel::fixtures::FixtureStore &store, UnsentReports &sender)
{
    ostrel::ProductViewModel &model = store.productViewModel();
    const QString introductionKey = ostrel::hasSeenReportFeatureIntroKey;
    // Long enough to fill the description to its largest height and scroll inside it.
    QString longText;
    for (int line = 1; line <= 6; ++line)
        longText += QStringLiteral("The label on the back says it may contain milk and egg, and the ingredients list "
                                   "whey powder (line %1). ")
                        .arg(line);

    // A fresh detail screen; its report flow, or null.
    QQuickItem *view = nullptr;
    const auto showDetail = [&]() -> QObject * {
        QVariant page;
        QMetaObject::invokeMethod(window, "show", Q_RETURN_ARG(QVariant, page),
            Q_ARG(QVariant, QVariant::fromValue(static_cast<QObject *>(store.product(QStringLiteral("non_vegan"))))));
        settleAndDelete(400);
        view = qvariant_cast<QQuickItem *>(page);
        QObject *flow = view ? view->property("reportFlowItem").value<QObject *>() : nullptr;
        shots.check(flowController(flow) != nullptr, QStringLiteral("the report flow of a detail screen"));
        return flowController(flow) ? flow : nullptr;
    };
    // Whether one of the flow's popups is open (or closed), given time: on a busy machine an entrance can take
    // longer than a settle.
    const auto reaches = [](const QObject *flow, const char *popup, const char *property, bool value) {
        const auto *sheet = flow->property(popup).value<QObject *>();
        QElapsedTimer timer;
        timer.start();
        while (sheet && sheet->property(property).toBool() != value && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return sheet && sheet->property(property).toBool() == value;
    };
    const auto opened = [&](const QObject *flow, const char *popup) { return reaches(flow, popup, "opened", true); };
    const auto closed = [&](const QObject *flow, const char *popup) { return reaches(flow, popup, "visible", false); };

    for (const ostrel::GradientColor theme : {ostrel::GradientColor::White, ostrel::GradientColor::Black}) {
        model.setSelectedColor(theme);
        const QString themeName = ostrel::rawValue(theme).toLower();
        const auto grab
            = [&](const QString &state) { shots.grab(QStringLiteral("report_%1_%2").arg(state, themeName)); };

        QObject *flow = showDetail();
        if (!flow)
            continue;
        ostrel::ReportFlowController *controller = flowController(flow);
        controller->openForm();
        settleAndDelete(700);
        if (shots.check(opened(flow, "formSheet"), QStringLiteral("the report form open")))
            grab(QStringLiteral("form"));

        controller->setReportReason(longText);
        controller->setExpectedVeganStatus(ostrel::ReportedVeganStatus::NonVegan);
        settleAndDelete(300);
        auto *form = flow->property("formSheet").value<QObject *>();
        form = form ? form->property("contentObject").value<QObject *>() : nullptr;
        auto *picker = child(form, "reportExpectedStatusSection");
        shots.check(picker && picker->isVisible(), QStringLiteral("the expected-status picker shown"));
        grab(QStringLiteral("form_filled"));
        // The rest of the form, scrolled to its end as a user does to see the description.
        if (auto *scroll = child(form, "reportFormScroll");
            shots.check(scroll != nullptr, QStringLiteral("the report form's scroll"))) {
            scroll->setProperty(
                "contentY", std::max<qreal>(0, scroll->property("contentHeight").toReal() - scroll->height()));
            settleAndDelete(300);
            grab(QStringLiteral("form_filled_2"));
        }
        // A paste beyond the description's limit: cut, and the form says so.
        if (auto *area = child(form, "reportDetailsArea");
            shots.check(area != nullptr, QStringLiteral("the report form's description"))) {
            area->setProperty("text", longText.repeated(5));
            settleAndDelete(300);
            grab(QStringLiteral("form_cut"));
        }
        controller->setShowReportSheet(false);
        settleAndDelete(600);

        // A report on its way: said over the detail screen, and on the form opened again meanwhile.
        controller->setReportReason(QStringLiteral("Contains whey"));
        controller->submit();
        settleAndDelete(600);
        grab(QStringLiteral("sending"));
        controller->openForm();
        settleAndDelete(700);
        if (shots.check(
                opened(flow, "formSheet") && controller->sending(), QStringLiteral("the form of a report on its way")))
            grab(QStringLiteral("form_sending"));
        controller->setShowReportSheet(false);
        sender.answerAll(ostrel::ReportSender::Result::accept());
        settleAndDelete(600);
        controller->dismissSuccess();
        settleAndDelete(600);

        controller->setShowSuccessSheet(true);
        settleAndDelete(1200);
        if (shots.check(opened(flow, "successSheet"), QStringLiteral("the thank-you sheet open")))
            grab(QStringLiteral("success"));
        controller->dismissSuccess();
        settleAndDelete(600);

        // A report that goes and is answered: each reason it can fail for has its own words.
        using Result = ostrel::ReportSender::Result;
        const std::pair<const char *, Result> failures[] = {
            {"failure", Result::unreachable()},
            {"failure_timed_out", Result::timedOut()},
            {"failure_answer_broke_off", Result::answerBrokenOff()},
            {"failure_busy", Result::refused(429, 30)},
            {"failure_refused", Result::refused(400)},
            {"failure_server", Result::refused(502)},
        };
        for (const auto &[state, result] : failures) {
            controller->setReportReason(QStringLiteral("Contains whey"));
            controller->submit();
            sender.answerAll(result);
            settleAndDelete(600);
            if (shots.check(opened(flow, "failureAlert"), QStringLiteral("the failure alert open")))
                grab(QString::fromLatin1(state));
            controller->dismissFailureAlert();
            shots.check(closed(flow, "failureAlert"), QStringLiteral("the failure alert closed"));
            settleAndDelete(100);
        }
        controller->resetReportForm();

        // A build without a report chat: the form says so and offers no submit.
        UnsentReports notSetUp(false);
        flow->setProperty("reportSender", QVariant::fromValue<QObject *>(&notSetUp));
        controller->setReportReason(QStringLiteral("The label says vegan, but the ingredients list whey."));
        controller->openForm();
        settleAndDelete(700);
        if (shots.check(opened(flow, "formSheet") && !controller->canSend(),
                QStringLiteral("the report form of a build without reports open")))
            grab(QStringLiteral("form_not_set_up"));
        controller->cancel();
        shots.check(closed(flow, "formSheet"), QStringLiteral("the report form closed"));
        settleAndDelete(100);
        flow->setProperty("reportSender", QVariant::fromValue<QObject *>(&sender));

        // The introduction comes half a second after a screen appears, until it has been seen once.
        store.settings().setBool(introductionKey, false);
        flow = showDetail();
        if (flow) {
            controller = flowController(flow);
            settleAndDelete(900);
            if (shots.check(opened(flow, "introductionSheet"), QStringLiteral("the report introduction open")))
                grab(QStringLiteral("introduction"));
            controller->dismissIntroduction();
            settleAndDelete(400);
        }
        store.settings().setBool(introductionKey, true);
    }
    model.setSelectedColor(ostrel::GradientColor::White);
}

/// What the camera sees in the pictures of the scanners: a packet on a kitchen counter, drawn here, without a
/// barcode or words, so the scanner stays open and the ingredient scan flags nothing of its own.
QImage cameraScene()
{
    QImage scene(1280, 720, QImage::Format_RGB32);
    QPainter painter(&scene);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wall(0, 0, 0, 720);
    wall.setColorAt(0, QColor(0xD8, 0xC8, 0xB0));
    wall.setColorAt(0.62, QColor(0xB8, 0xA4, 0x88));
    wall.setColorAt(0.63, QColor(0x8A, 0x6A, 0x4A));
    wall.setColorAt(1, QColor(0x6E, 0x52, 0x38));
    painter.fillRect(scene.rect(), wall);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2E, 0x7D, 0x32));
    painter.drawRoundedRect(QRectF(420, 90, 440, 560), 24, 24);
    painter.setBrush(QColor(0xFA, 0xF7, 0xEE));
    painter.drawRoundedRect(QRectF(470, 300, 340, 300), 12, 12);
    // Lines standing for a printed list, too thin and even for a reader to take for letters.
    painter.setBrush(QColor(0x9E, 0x9E, 0x9E));
    for (int line = 0; line < 8; ++line)
        painter.drawRect(QRectF(500, 330 + line * 32, line % 3 == 2 ? 180 : 280, 6));
    painter.setBrush(QColor(0xF9, 0xA8, 0x25));
    painter.drawEllipse(QPointF(640, 190), 70, 70);
    return scene;
}

void renderScanTab(Screens &shots, ostrel::fixtures::FixtureStore &store, ostrel::fixtures::FixtureStore &empty,
    const QString &missingCamera, const QString &scene)
{
    ostrel::ProductViewModel &model = store.productViewModel();
    ostrel::SettingsStore &settings = store.settings();
    const QString simulated = QStringLiteral("simulated");

    // The history with nothing on the shopping list.
    settings.remove(ostrel::savedProductIdentifiersKey);
    QQuickItem *page = shots.showScan(&model, &settings, simulated);
    settleAndDelete(500);
    ostrel::ScanController *controller = scanController(page);
    if (!shots.check(controller != nullptr, QStringLiteral("scan tab")))
        return;
    shots.check(!controller->showingScanner(), QStringLiteral("no scanner over a history"));
    shots.grabInEveryTheme(model, QStringLiteral("history"));

    // A few products saved: the shopping list above the history, bookmarks on their cards.
    QSet<QString> saved;
    for (const QString &name : store.names()) {
        if (name == QLatin1String("vegan") || name == QLatin1String("non_vegan")
            || name.startsWith(QLatin1String("off_")))
            saved.insert(ostrel::savedProductIdentifier(*store.product(name)));
        if (saved.size() == 3)
            break;
    }
    settings.setString(ostrel::savedProductIdentifiersKey, ostrel::encodeSavedProductIdentifiers(saved));
    page = shots.showScan(&model, &settings, simulated);
    settleAndDelete(500);
    controller = scanController(page);
    if (!shots.check(controller != nullptr, QStringLiteral("scan tab with saved products")))
        return;
    shots.grabInEveryTheme(model, QStringLiteral("saved"));

    // The card's menu, as a right click at the card's middle opens it.
    auto *menu = child<QObject>(page, "historyCardMenu");
    if (QQuickItem *card = topCard(child(page, "historyList"));
        shots.check(card && menu, QStringLiteral("a card menu"))) {
        QCursor::setPos(card->window()->mapToGlobal(card->mapToScene(card->boundingRect().center()).toPoint()));
        QMetaObject::invokeMethod(card, "menuRequested");
        settleAndDelete(300);
        if (shots.check(menu->property("opened").toBool(), QStringLiteral("the card menu open")))
            shots.grabInEveryTheme(model, QStringLiteral("menu"));
        QMetaObject::invokeMethod(menu, "close");
        settleAndDelete(300);
    }

    // A page further down, as a user scrolling sees it.
    if (auto *list = child(page, "historyList"); shots.check(list != nullptr, QStringLiteral("the history list"))) {
        const qreal origin = list->property("originY").toReal();
        // The end of the scroll, where a user's scroll stops: the list's bottom margin lies past its content.
        const qreal last = origin
            + std::max<qreal>(
                0, list->property("contentHeight").toReal() + list->property("bottomMargin").toReal() - list->height());
        list->setProperty("contentY", std::min(origin + list->height() * 0.9, last));
        settleAndDelete(300);
        shots.grabInEveryTheme(model, QStringLiteral("saved_2"));
        list->setProperty("contentY", origin);
    }

    // The loading overlay, over a lookup that never answers.
    controller->setLookup(std::make_unique<UnansweredLookup>());
    controller->handleScanResult(QStringLiteral("4006040005129"));
    settleAndDelete(400);
    if (shots.check(controller->showingLoadingView(), QStringLiteral("the loading overlay")))
        shots.grabInEveryTheme(model, QStringLiteral("loading"));
    controller->cancelLoading();
    controller->setLookup(nullptr);
    settleAndDelete(400);

    // The not-found pop-up: a product the database does not hold, then a lookup that failed, for each cause.
    model.setShowingPopup(true);
    settleAndDelete(400);
    shots.grabInEveryTheme(model, QStringLiteral("popup"));
    model.setShowingPopup(false);
    settleAndDelete(400);
    const std::pair<ostrel::LookupFailure, QString> failures[] = {
        {ostrel::LookupFailure::unreachable, QStringLiteral("popup_unreachable")},
        {ostrel::LookupFailure::offline, QStringLiteral("popup_offline")},
        {ostrel::LookupFailure::errorAnswer, QStringLiteral("popup_error_answer")},
    };
    for (const auto &[cause, name] : failures) {
        model.showPopup(cause);
        settleAndDelete(400);
        shots.grabInEveryTheme(model, name);
        model.setShowingPopup(false);
        settleAndDelete(400);
    }

    // The scanner sheet with the simulated camera. That camera reads its code 700 ms after opening, which
    // closes the sheet: the picture is taken once the sheet is up and kept only when it was still open.
    bool scannerShot = false;
    for (int attempt = 0; attempt < 3 && !scannerShot; ++attempt) {
        controller->openScanner();
        settleAndDelete(450);
        const QImage picture = controller->showingScanner() ? page->window()->grabWindow() : QImage();
        scannerShot = controller->showingScanner() && !picture.isNull();
        controller->closeScanner();
        controller->cancelLoading();
        model.setShowingPopup(false);
        settleAndDelete(400);
        if (scannerShot)
            shots.save(picture, QStringLiteral("scan_scanner"));
    }
    shots.check(scannerShot, QStringLiteral("the scanner sheet open"));

    // The scanner sheet over a camera that shows a picture: the user aims by it.
    {
        QQuickItem *aimed = shots.showScan(&model, &settings, scene);
        if (ostrel::ScanController *aiming = scanController(aimed);
            shots.check(aiming != nullptr, QStringLiteral("scan tab with a picture for a camera"))) {
            aiming->openScanner();
            settleAndDelete(600);
            shots.check(aiming->showingScanner(), QStringLiteral("the scanner open over a picture"));
            shots.grab(QStringLiteral("scan_scanner_picture"));
            aiming->closeScanner();
            settleAndDelete(400);
        }
        page = shots.showScan(&model, &settings, simulated);
        controller = scanController(page);
        if (!shots.check(controller != nullptr, QStringLiteral("scan tab")))
            return;
    }

    // The fallback cover: the ingredient scan offered for a code that was not found.
    controller->startIngredientFallback();
    settleAndDelete(500);
    shots.grab(QStringLiteral("scan_fallback"));
    controller->closeIngredientFallback();
    settleAndDelete(400);

    // A found product's detail screen, pushed on the tab's stack.
    emit controller->openProduct(store.product(QStringLiteral("vegan")));
    settleAndDelete(900);
    shots.grab(QStringLiteral("scan_detail"));

    // The scanner sheet over a camera that is not there: it says so.
    page = shots.showScan(&model, &settings, missingCamera);
    controller = scanController(page);
    if (shots.check(controller != nullptr, QStringLiteral("scan tab without a camera"))) {
        controller->openScanner();
        settleAndDelete(500);
        shots.grab(QStringLiteral("scan_nocamera"));
        controller->closeScanner();
        settleAndDelete(400);
    }

    // No history at all: the scanner opens by itself; closed, the invitation to a first scan shows.
    page = shots.showScan(&empty.productViewModel(), &empty.settings(), simulated);
    controller = scanController(page);
    if (shots.check(controller && controller->showingScanner(), QStringLiteral("the scanner over an empty history"))) {
        controller->closeScanner();
        settleAndDelete(400);
        shots.grabInEveryTheme(empty.productViewModel(), QStringLiteral("empty"));

        // A new user's first lookup: the loading overlay over the empty history, with no invitation under it.
        controller->setLookup(std::make_unique<UnansweredLookup>());
        controller->handleScanResult(QStringLiteral("4006040005129"));
        settleAndDelete(400);
        if (shots.check(controller->showingLoadingView(), QStringLiteral("the loading overlay over an empty history")))
            shots.grabInEveryTheme(empty.productViewModel(), QStringLiteral("empty_loading"));
        controller->cancelLoading();
        controller->setLookup(nullptr);
        settleAndDelete(400);
    }
    shots.clear();
}

// A name of nothing but blanks: spaces, a tab, a line break, no-break and ideographic spaces.
QString blankName()
{
    return QStringLiteral(u" \t\n\u00a0\u3000 ");
}

// The products whose names hold nothing to see (namelessProducts), newest in the history, on its cards and on
// the shopping list's, which title them as products without a name.
void renderNamelessCards(Screens &shots, ostrel::fixtures::FixtureStore &store)
{
    ostrel::SettingsStore &settings = store.settings();
    const QString before = settings.stringValue(ostrel::savedProductIdentifiersKey);
    QSet<QString> saved;
    for (const char *name : {"empty_name", "blank_name", "vegan"}) {
        if (const ostrel::Product *product = store.product(QString::fromLatin1(name)))
            saved.insert(ostrel::savedProductIdentifier(*product));
    }
    settings.setString(ostrel::savedProductIdentifiersKey, ostrel::encodeSavedProductIdentifiers(saved));
    QQuickItem *page = shots.showScan(&store.productViewModel(), &settings, QStringLiteral("simulated"));
    settleAndDelete(500);
    if (shots.check(scanController(page) != nullptr && saved.size() == 3, QStringLiteral("nameless cards")))
        shots.grabInEveryTheme(store.productViewModel(), QStringLiteral("nameless"));
    shots.clear();
    settleAndDelete(100);
    settings.setString(ostrel::savedProductIdentifiersKey, before);
}

ostrel::FlaggedWords flaggedWords(const QStringList &words)
{
    ostrel::FlaggedWords frame;
    frame.words = words;
    frame.recognisedWordCount = int(words.size()) * 4;
    return frame;
}

void renderIngredientScan(Screens &shots, const QString &missingCamera, const QString &scene)
{
    // The camera showing a picture, before anything is read.
    {
        ostrel::TextDetections nothingRead;
        QQuickItem *aimed = shots.showCamera(&nothingRead, false, scene);
        auto *aiming = aimed ? aimed->property("controller").value<QObject *>() : nullptr;
        if (shots.check(aiming != nullptr, QStringLiteral("ingredient scan with a picture for a camera"))) {
            QMetaObject::invokeMethod(aiming, "dismissInstructions");
            settleAndDelete(600);
            shots.grab(QStringLiteral("ingredient_camera_picture"));
        }
        shots.clear();
        settleAndDelete(300);
    }

    // Without a camera: the card says so while it is up, the preview once it is gone.
    {
        ostrel::TextDetections nothingRead;
        QQuickItem *missing = shots.showCamera(&nothingRead, false, missingCamera);
        auto *screen = missing ? missing->property("controller").value<QObject *>() : nullptr;
        settleAndDelete(400);
        if (shots.check(screen && screen->property("cameraMessageInCard").toBool(),
                QStringLiteral("ingredient scan without a camera"))) {
            shots.grab(QStringLiteral("ingredient_nocamera_instructions"));
            QMetaObject::invokeMethod(screen, "dismissInstructions");
            settleAndDelete(600);
            shots.grab(QStringLiteral("ingredient_nocamera"));
        }
        shots.clear();
        settleAndDelete(300);
    }

    ostrel::TextDetections detections;
    QQuickItem *page = shots.showCamera(&detections, false);
    auto *controller = page ? page->property("controller").value<QObject *>() : nullptr;
    auto *body = child(page, "detectionViewBody");
    auto *results = body ? body->property("controller").value<QObject *>() : nullptr;
    if (!shots.check(controller && results, QStringLiteral("ingredient scan")))
        return;
    settleAndDelete(400);
    shots.grab(QStringLiteral("ingredient_instructions"));

    QMetaObject::invokeMethod(controller, "dismissInstructions");
    settleAndDelete(400);
    shots.grab(QStringLiteral("ingredient_camera"));

    const QStringList words {QStringLiteral("milk"), QStringLiteral("e120"), QStringLiteral("gelatine"),
        QStringLiteral("whey"), QStringLiteral("e322"), QStringLiteral("e471")};
    detections.publish(flaggedWords(words));
    settleAndDelete(900);
    shots.check(controller->property("sheetShown").toBool(), QStringLiteral("the results panel up"));
    shots.grab(QStringLiteral("ingredient_words"));

    QMetaObject::invokeMethod(results, "showExplanation", Q_ARG(QString, QStringLiteral("e120")));
    settleAndDelete(600);
    shots.check(results->property("explanationShown").toBool(), QStringLiteral("the explanation sheet"));
    shots.grab(QStringLiteral("ingredient_explanation"));
    // Closed as the user closes it, from the sheet's side: the panel follows its closed signal.
    auto *loader = child<QObject>(body, "explanationLoader");
    if (auto *sheet = loader ? loader->property("item").value<QObject *>() : nullptr)
        QMetaObject::invokeMethod(sheet, "close");
    settleAndDelete(500);
    shots.check(!results->property("explanationShown").toBool(), QStringLiteral("the explanation sheet closed"));

    // A word the label named only where it speaks of cross-contact ("may contain milk"): its chip warns.
    ostrel::FlaggedWords crossContact = flaggedWords({QStringLiteral("whey"), QStringLiteral("milk")});
    crossContact.crossContactWords = {QStringLiteral("milk")};
    detections.publish(crossContact);
    settleAndDelete(300);
    QMetaObject::invokeMethod(results, "showExplanation", Q_ARG(QString, QStringLiteral("milk")));
    settleAndDelete(600);
    shots.check(results->property("explanationText").toString() == qtTrId("cross_contact_warning"),
        QStringLiteral("the cross-contact explanation"));
    shots.grab(QStringLiteral("ingredient_cross_contact"));
    if (auto *sheet = loader ? loader->property("item").value<QObject *>() : nullptr)
        QMetaObject::invokeMethod(sheet, "close");
    settleAndDelete(500);

    // Cleared under the open panel: nothing read.
    QMetaObject::invokeMethod(controller, "resetDetection");
    settleAndDelete(300);
    shots.grab(QStringLiteral("ingredient_nothing_read"));

    // Words read, none flagged.
    ostrel::FlaggedWords nothingFlagged;
    nothingFlagged.recognisedWordCount = 12;
    detections.publish(nothingFlagged);
    settleAndDelete(300);
    shots.grab(QStringLiteral("ingredient_all_clear"));

    // As the fallback of a code that was not found shows it: with the save button.
    page->setProperty("saveEnabled", true);
    detections.reset();
    detections.publish(flaggedWords(words));
    settleAndDelete(600);
    shots.grab(QStringLiteral("ingredient_save"));
    shots.clear();
}

QQuickItem *currentPage(QQuickWindow *window)
{
    QVariant page;
    QMetaObject::invokeMethod(window, "current", Q_RETURN_ARG(QVariant, page));
    return qvariant_cast<QQuickItem *>(page);
}

// Scrolls a flickable to the end of its content, margins included, or to y when that comes first.
void scrollTo(QQuickItem *flickable, qreal y = std::numeric_limits<qreal>::max())
{
    const qreal origin = flickable->property("originY").toReal();
    const qreal last = origin
        + std::max<qreal>(0,
            flickable->property("contentHeight").toReal() + flickable->property("bottomMargin").toReal()
                - flickable->height());
    flickable->setProperty("contentY", std::min(origin + y, last));
}

// The compare tab: the grid without a pick, with one, and at its end with two picked and the link to their
// badges; the comparison those two open, at its top and at the healthier pick; the badge page; the tab, the
// comparison and the badge page again with one name the empty text; and the invitation to a first scan over
// an empty history. The picks go through the shared view model, as the tiles' taps do.
void renderCompare(
    Screens &shots, QQuickWindow *window, ostrel::fixtures::FixtureStore &store, ostrel::fixtures::FixtureStore &empty)
{
    ostrel::ProductViewModel &model = store.productViewModel();
    // These screens follow a change of theme without animating it.
    constexpr int themeSettle = 50;
    model.setSelectedProductsForComparison({});
    const auto show = [&](ostrel::fixtures::FixtureStore &from) {
        QQuickItem *page = shots.show("showCompare",
            {{QStringLiteral("productViewModel"), QVariant::fromValue<QObject *>(&from.productViewModel())},
                {QStringLiteral("settings"), QVariant::fromValue<QObject *>(&from.settings())}});
        settleAndDelete(400);
        return page;
    };

    QQuickItem *page = show(store);
    auto *controller = page
        ? qobject_cast<ostrel::CompareProductsController *>(page->property("controller").value<QObject *>())
        : nullptr;
    auto *grid = child(page, "compareGrid");
    if (!shots.check(controller && grid && controller->tiles()->rowCount() > 2, QStringLiteral("the compare grid")))
        return;
    shots.grabInEveryTheme(model, QStringLiteral("grid"), themeSettle);

    // The newest product that gives nutrient values, near the top, picked; then the oldest such, near the end,
    // which makes the pair: a product without values is never named the healthier one, and the picture is of a pick.
    const auto givesValues = [&](int row) {
        const ostrel::Product *product = controller->tiles()->productAt(row);
        return product && product->nutriments() && product->nutriments()->givesAnyValue();
    };
    int newest = 0;
    while (newest < controller->tiles()->rowCount() - 1 && !givesValues(newest))
        ++newest;
    int oldest = controller->tiles()->rowCount() - 1;
    while (oldest > newest + 1 && !givesValues(oldest))
        --oldest;
    model.addToComparison(controller->tiles()->productAt(newest));
    settleAndDelete(200);
    shots.grabInEveryTheme(model, QStringLiteral("grid_picked"), themeSettle);
    model.addToComparison(controller->tiles()->productAt(oldest));
    settleAndDelete(200);
    scrollTo(grid);
    settleAndDelete(200);
    shots.check(controller->showsCompareLink(), QStringLiteral("the compare link"));
    shots.grabInEveryTheme(model, QStringLiteral("grid_end"), themeSettle);

    QMetaObject::invokeMethod(page, "openComparison");
    settleAndDelete(450);
    QQuickItem *detail = currentPage(window);
    auto *scroll = child(detail, "comparisonScroll");
    auto *healthier = child(detail, "healthierCard");
    if (shots.check(detail && detail->objectName() == QLatin1String("productComparisonDetailView") && scroll
                && healthier && healthier->isVisible(),
            QStringLiteral("the comparison with its healthier pick"))) {
        shots.grabInEveryTheme(model, QStringLiteral("detail"), themeSettle);
        scrollTo(scroll, healthier->y());
        settleAndDelete(200);
        shots.grabInEveryTheme(model, QStringLiteral("detail_healthier"), themeSettle);
    }
    QMetaObject::invokeMethod(window, "back");
    settleAndDelete(200);

    QMetaObject::invokeMethod(page, "openBadges");
    settleAndDelete(450);
    QQuickItem *badges = currentPage(window);
    auto *badgesScroll = child(badges, "badgesScroll");
    if (shots.check(badges && badges->objectName() == QLatin1String("comparisonBadgesView") && badgesScroll,
            QStringLiteral("the badge page"))) {
        shots.grabInEveryTheme(model, QStringLiteral("badges"), themeSettle);
        // Its end, with the button that clears the picks.
        scrollTo(badgesScroll);
        settleAndDelete(200);
        shots.grabInEveryTheme(model, QStringLiteral("badges_end"), themeSettle);
    }
    QMetaObject::invokeMethod(window, "back");
    settleAndDelete(200);

    // The same two with the newer one's name the empty text, then nothing but blanks, which head as no name: the
    // tab at its top, where the link to the badges stands above a grid too long to show it, the comparison and
    // the badge page.
    ostrel::Product *renamed = controller->tiles()->productAt(newest);
    const std::optional<QString> name = renamed->product_name();
    const std::pair<QString, QString> nameless[]
        = {{QStringLiteral("empty_name"), QStringLiteral("")}, {QStringLiteral("blank_name"), blankName()}};
    for (const auto &[state, stored] : nameless) {
        renamed->setProduct_name(stored);
        grid->setProperty("contentY", grid->property("originY").toReal() - grid->property("topMargin").toReal());
        settleAndDelete(200);
        shots.grabInEveryTheme(model, QStringLiteral("grid_top_") + state, themeSettle);
        QMetaObject::invokeMethod(page, "openComparison");
        settleAndDelete(450);
        if (shots.check(currentPage(window)
                    && currentPage(window)->objectName() == QLatin1String("productComparisonDetailView"),
                QStringLiteral("the comparison of ") + state))
            shots.grabInEveryTheme(model, QStringLiteral("detail_") + state, themeSettle);
        QMetaObject::invokeMethod(window, "back");
        settleAndDelete(200);
        QMetaObject::invokeMethod(page, "openBadges");
        settleAndDelete(450);
        if (shots.check(
                currentPage(window) && currentPage(window)->objectName() == QLatin1String("comparisonBadgesView"),
                QStringLiteral("the badges of ") + state))
            shots.grabInEveryTheme(model, QStringLiteral("badges_") + state, themeSettle);
        QMetaObject::invokeMethod(window, "back");
        settleAndDelete(200);
    }
    renamed->setProduct_name(name);
    model.setSelectedProductsForComparison({});

    page = show(empty);
    controller = page
        ? qobject_cast<ostrel::CompareProductsController *>(page->property("controller").value<QObject *>())
        : nullptr;
    if (shots.check(controller && controller->isEmpty(), QStringLiteral("the empty compare tab")))
        shots.grabInEveryTheme(empty.productViewModel(), QStringLiteral("empty"), themeSettle);
    shots.clear();
}

// The allergen choice on a product that holds two of the groups watched: one found, one not. Its colours do
// not follow the theme, so it is photographed once, at the top and at the end of its cards.
void renderAllergy(Screens &shots, ostrel::fixtures::FixtureStore &store)
{
    const QString key = ostrel::selectedAllergiesKey;
    const QStringList watched = store.settings().stringListValue(key);
    store.settings().setStringList(key, {QStringLiteral("dairy_products"), QStringLiteral("mustard")});

    QQuickItem *page = shots.show("showAllergy",
        {{QStringLiteral("productViewModel"), QVariant::fromValue<QObject *>(&store.productViewModel())},
            {QStringLiteral("product"), QVariant::fromValue<QObject *>(store.product(QStringLiteral("non_vegan")))},
            {QStringLiteral("settings"), QVariant::fromValue<QObject *>(&store.settings())}});
    auto *controller = page ? page->property("controller").value<QObject *>() : nullptr;
    QElapsedTimer waited;
    waited.start();
    while (controller && !controller->property("showingRows").toBool() && waited.elapsed() < 2000)
        settle(20);
    // The cards rise one after another, the last about two seconds after the first.
    settleAndDelete(2000);
    auto *list = child(page, "allergyCardList");
    if (shots.check(
            controller && controller->property("showingRows").toBool() && list, QStringLiteral("the allergen cards"))) {
        const QString theme = ostrel::rawValue(ostrel::GradientColor::White).toLower();
        shots.grab(QStringLiteral("allergy_top_%1").arg(theme));
        scrollTo(list);
        settleAndDelete(300);
        shots.grab(QStringLiteral("allergy_end_%1").arg(theme));
    }
    shots.clear();
    settleAndDelete(100);
    store.settings().setStringList(key, watched);
}

// A hostile answer's numbers: nutrients of 10^12 and more, whose digits must neither run out of the nutrient
// tiles nor over the chart's ring; and categories whose long words must never break inside a chip.
ostrel::fixtures::FixtureProduct hugeNumbers()
{
    ostrel::ApiProduct product;
    product.code = QStringLiteral("3000000000024");
    product.product_name = QStringLiteral("Huge numbers");
    product.categories = QStringLiteral(
        "Snacks, Salty snacks, Crisps, Potato crisps, Potato crisps in sunflower oil with sea salt and vinegar");
    ostrel::ApiNutriments values;
    values.energy_kcal = 1e12;
    values.fat = 1.5e12;
    values.sugars = 2.5e15;
    values.proteins = 1e12;
    product.nutriments = values;
    return {QStringLiteral("huge_numbers"), product};
}

// Products whose screens must not claim what their data does not say, or must say why they may not be
// vegan: a wine sauce whose answer gives no alcohol value, a recipe with a cross-contact statement, a name
// of thousands of characters, a soup whose answer leaves out some values, and an ingredient scan's words,
// which have no nutrient record at all.
QList<ostrel::fixtures::FixtureProduct> claimsAndCauses()
{
    ostrel::ApiProduct wineSauce;
    wineSauce.code = QStringLiteral("3000000000031");
    wineSauce.product_name = QStringLiteral("White wine sauce");
    wineSauce.ingredients_text = QStringLiteral("cream, white wine 8%, shallots, butter, salt");
    ostrel::ApiNutriments values;
    values.energy_kcal = 160;
    values.fat = 14;
    values.sugars = 2.5;
    values.proteins = 1.8;
    wineSauce.nutriments = values;

    ostrel::ApiProduct traces;
    traces.code = QStringLiteral("3000000000048");
    traces.product_name = QStringLiteral("Oat crackers");
    traces.ingredients_text = QStringLiteral("oat flour, sunflower oil, salt. May contain milk.");
    traces.nutriments = values;

    ostrel::ApiProduct longName;
    longName.code = QStringLiteral("3000000000055");
    QString name;
    while (name.size() < 5000)
        name += QStringLiteral("Organic dark chocolate with hazelnuts ");
    longName.product_name = name.left(5000);
    longName.ingredients_text = QStringLiteral("cocoa mass, sugar, hazelnuts, cocoa butter");
    longName.nutriments = values;

    // An answer that gives some values and leaves out sugars and alcohol: N/A tiles beside given ones, and
    // no "Low sugar" or "No alcohol" from what it left out.
    ostrel::ApiProduct partial;
    partial.code = QStringLiteral("3000000000079");
    partial.product_name = QStringLiteral("Lentil soup");
    partial.ingredients_text = QStringLiteral("water, lentils, carrots, onions, olive oil, salt");
    ostrel::ApiNutriments some;
    some.energy_kcal = 82;
    some.fat = 1.4;
    some.proteins = 5.1;
    partial.nutriments = some;

    ostrel::ApiProduct scannedWords;
    scannedWords.code = QStringLiteral("3000000000062");
    scannedWords.ingredients_text = QStringLiteral("gelatine butter e120");
    return {{QStringLiteral("wine_sauce"), wineSauce}, {QStringLiteral("traces"), traces},
        {QStringLiteral("long_name"), longName}, {QStringLiteral("partial_values"), partial},
        {QStringLiteral("scanned_words"), scannedWords}};
}

// Products whose names hold nothing to see, the empty text and blanks, which every screen titles as a product
// without a name. They give no nutrient values, so the compare tab's pictures never pick them.
QList<ostrel::fixtures::FixtureProduct> namelessProducts()
{
    ostrel::ApiProduct empty;
    empty.code = QStringLiteral("3000000000086");
    empty.product_name = QStringLiteral("");
    empty.brands = QStringLiteral("Green Fields");
    empty.ingredients_text = QStringLiteral("oats, water, salt");
    ostrel::ApiProduct blank = empty;
    blank.code = QStringLiteral("3000000000093");
    blank.product_name = blankName();
    blank.categories = QStringLiteral("Snacks, Crackers");
    return {{QStringLiteral("empty_name"), empty}, {QStringLiteral("blank_name"), blank}};
}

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

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Renders every screen of Ostrel offscreen from fixture products, in every theme, to PNG files."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption rendererOption(QStringLiteral("renderer"),
        QStringLiteral("Draw with this scene graph instead of Qt's choice: software or opengl."),
        QStringLiteral("software|opengl"));
    parser.addOption(rendererOption);
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("Where the PNG files go (made if missing)."));
    parser.addPositionalArgument(QStringLiteral("filter"),
        QStringLiteral("Only the detail screens of fixtures whose name contains this text."),
        QStringLiteral("[filter]"));
    // parse(), not process(): process() leaves through exit(), and the tool's temporary home would stay behind.
    if (!parser.parse(app.arguments())) {
        QTextStream(stderr) << "ostrel_screenshots: " << parser.errorText() << " (see --help)\n";
        return 2;
    }
    if (parser.isSet(helpOption)) {
        QTextStream(stdout) << parser.helpText();
        return 0;
    }
    const QStringList args = parser.positionalArguments();
    if (args.isEmpty() || args.size() > 2) {
        QTextStream(stderr) << "ostrel_screenshots: name one output folder (and at most one filter); see --help\n";
        return 2;
    }
    // After "--", or as a lone "-", an option's spelling is taken for a folder: a folder named like an option is
    // a mistake far more often than a wish.
    if (args.first().startsWith(QLatin1Char('-'))) {
        QTextStream(stderr) << "ostrel_screenshots: refusing the output folder \"" << args.first()
                            << "\": it looks like an option (write ./" << args.first() << " to mean a folder)\n";
        return 2;
    }
    if (parser.isSet(rendererOption)) {
        const std::optional<ostrel::Configuration::Renderer> renderer
            = ostrel::Configuration::rendererFromText(parser.value(rendererOption));
        if (!renderer || *renderer == ostrel::Configuration::Renderer::Automatic) {
            QTextStream(stderr) << "ostrel_screenshots: --renderer takes software or opengl\n";
            return 2;
        }
        ostrel::SceneGraphBackend::apply(*renderer);
    }
    const QDir output(args.first());
    QDir().mkpath(output.path());
    const QString filter = args.size() > 1 ? args.at(1) : QString();

    ostrel::Localisation localisation(QStringLiteral("en"));
    QTemporaryDir folder;
    ostrel::fixtures::FixtureStore store(folder.path(),
        ostrel::fixtures::handmadeProducts() + ostrel::fixtures::recordedProducts()
            + QList<ostrel::fixtures::FixtureProduct> {hugeNumbers()} + claimsAndCauses() + namelessProducts());
    // An ingredient scan's entry is saved without a nutrient record.
    if (ostrel::Product *scanned = store.product(QStringLiteral("scanned_words")))
        scanned->setNutriments(nullptr);

    // Watch every allergen group and every avoidance, so the sections that depend on them show.
    QStringList allergens;
    for (const ostrel::AllergenGroup &group : ostrel::AllergenDetector::groups())
        allergens.append(group.key);
    store.settings().setStringList(ostrel::selectedAllergiesKey, allergens);
    for (const QString &key : ostrel::avoidanceSettingsKeys())
        store.settings().setBool(key, true);
    store.settings().setBool(ostrel::hasSeenReportFeatureIntroKey, true);
    // This release's news was seen: the main window's pictures show the tabs, not the update sheet.
    store.settings().setString(ostrel::lastSeenWhatsNewReleaseIdKey, ostrel::WhatsNewController().releaseId());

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
    // The recorded products get pictures from loopback too: a screenshot never goes to the internet.
    const QStringList names = store.names();
    for (qsizetype index = 0; index < names.size(); ++index) {
        if (!names.at(index).startsWith(QLatin1String("off_")))
            continue;
        const QByteArray path = "/pictures/" + names.at(index).toLatin1() + ".png";
        const QColor colour = QColor::fromHsv(int(index * 67 % 360), 150, 190);
        server.setAnswer(path, {200, packshot(colour, names.at(index).right(4)), "image/png"});
        store.product(names.at(index))->setImage_url(server.baseUrl().toString() + QString::fromLatin1(path));
    }
    QNetworkAccessManager network;
    ostrel::OpenFoodFactsClient client(&network, server.baseUrl());

    NoShare share;
    // Every detail screen carries its report flow, as in the application, over a sender that keeps its reports.
    UnsentReports reportSender;
    QProperty<ostrel::ProductViewModel *> productViewModel(&store.productViewModel());
    // The about rows as a default configuration fills them.
    ostrel::ScreenServices screenServices(&productViewModel, &store.settings(), &client);
    ostrel::AppServices appServices({.urlOpener = nullptr,
        .reviewRequester = nullptr,
        .supportEmail = {},
        .developerName = QStringLiteral("The Ostrel developers"),
        .iconCreditSite = QStringLiteral("lucide.dev"),
        .storeProblem = ostrel::PersistenceController::LoadProblem::None,
        .storeFilePath = {}});
    // Never the machine's camera: the scanners get a simulated one unless a screen is given another source.
    ostrel::ScanServices scanServices(QStringLiteral("simulated"));
    ostrel::ProductServices productServices(&share);
    // The map gets its services screen by screen (renderMap).
    ostrel::MapServices mapServices(nullptr, nullptr, nullptr);
    ostrel::ReportServices reportServices(&reportSender);
    ostrel::ScreenServices::install(&screenServices);
    ostrel::AppServices::install(&appServices);
    ostrel::ScanServices::install(&scanServices);
    ostrel::ProductServices::install(&productServices);
    ostrel::MapServices::install(&mapServices);
    ostrel::ReportServices::install(&reportServices);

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
    fitWindow(window);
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
    Screens reportShots(window, output);
    renderReport(reportShots, window, store, reportSender);
    // The detail screens' window goes, so that only the scan screens' window runs its animations.
    root.reset();

    const QString emptyFolder = QDir(folder.path()).filePath(QStringLiteral("empty"));
    QDir().mkpath(emptyFolder);
    ostrel::fixtures::FixtureStore empty(emptyFolder, {});

    std::unique_ptr<QObject> scanRoot
        = stackHarness(engine, "Ostrel.Scan", "black", {{"showScan", "ScanView {}"}, {"showCamera", "CameraView {}"}});
    auto *scanWindow = qobject_cast<QQuickWindow *>(scanRoot.get());
    if (!scanWindow)
        return 1;
    Screens scanShots(scanWindow, output);
    const QString scene = QDir(folder.path()).filePath(QStringLiteral("camera-scene.png"));
    scanShots.check(cameraScene().save(scene), QStringLiteral("the camera's picture"));
    const QString missingCamera = QDir(folder.path()).filePath(QStringLiteral("no-camera.png"));
    renderScanTab(scanShots, store, empty, missingCamera, scene);
    renderNamelessCards(scanShots, store);
    renderIngredientScan(scanShots, missingCamera, scene);
    scanRoot.reset();

    // The pointer leaves every window: a window shown under it, where the card menu was opened, would have a
    // card hovered.
    QCursor::setPos(-1000, -1000);
    std::unique_ptr<QObject> infoRoot = stackHarness(
        engine, "Ostrel.Info", "white", {{"showCompare", "CompareProductsView {}"}, {"showAllergy", "AllergyView {}"}});
    auto *infoWindow = qobject_cast<QQuickWindow *>(infoRoot.get());
    if (!infoWindow)
        return 1;
    Screens compareShots(infoWindow, output, QStringLiteral("compare"));
    renderCompare(compareShots, infoWindow, store, empty);
    renderAllergy(compareShots, store);
    infoRoot.reset();

    // The application's own window with its tab bar, on the tabs that scan and the compare tab: how the screens
    // sit in it.
    QQmlComponent appComponent(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Ostrel/App/Main.qml")));
    std::unique_ptr<QObject> appRoot(appComponent.create());
    auto *appWindow = qobject_cast<QQuickWindow *>(appRoot.get());
    fitWindow(appWindow);
    QObject *navigation = appWindow ? appWindow->findChild<QObject *>(QStringLiteral("navigation")) : nullptr;
    if (!navigation) {
        QTextStream(stderr) << "screenshot state not reached: the main window " << appComponent.errorString() << '\n';
        return 1;
    }
    Screens appShots(appWindow, output);
    navigation->setProperty("selectedTab", 1);
    settleAndDelete(600);
    for (const ostrel::GradientColor theme : ostrel::allGradientColors) {
        store.productViewModel().setSelectedColor(theme);
        settleAndDelete(150);
        appShots.save(appWindow->grabWindow(), QStringLiteral("app_scan_%1").arg(ostrel::rawValue(theme).toLower()));
    }
    navigation->setProperty("selectedTab", 2);
    settleAndDelete(600);
    for (const ostrel::GradientColor theme : ostrel::allGradientColors) {
        store.productViewModel().setSelectedColor(theme);
        settleAndDelete(150);
        appShots.save(appWindow->grabWindow(), QStringLiteral("app_compare_%1").arg(ostrel::rawValue(theme).toLower()));
    }
    store.productViewModel().setSelectedColor(ostrel::GradientColor::White);
    navigation->setProperty("selectedTab", 3);
    settleAndDelete(600);
    appShots.save(appWindow->grabWindow(), QStringLiteral("app_ingredient_scan"));
    // The results panel over the tab bar: it ends above the bar, its last row clear of it.
    auto *ingredientPage = appWindow->findChild<QQuickItem *>(QStringLiteral("page_ingredient_scan"));
    auto *ingredientController = ingredientPage ? ingredientPage->property("controller").value<QObject *>() : nullptr;
    auto *ingredientDetections
        = qobject_cast<ostrel::TextDetections *>(navigation->property("ingredientDetections").value<QObject *>());
    if (appShots.check(ingredientController && ingredientDetections, QStringLiteral("the ingredient-scan tab"))) {
        QMetaObject::invokeMethod(ingredientController, "dismissInstructions");
        ingredientDetections->publish(flaggedWords({QStringLiteral("milk"), QStringLiteral("e120"),
            QStringLiteral("gelatine"), QStringLiteral("whey"), QStringLiteral("e322"), QStringLiteral("e471"),
            QStringLiteral("casein"), QStringLiteral("honey"), QStringLiteral("e904")}));
        settleAndDelete(900);
        appShots.save(appWindow->grabWindow(), QStringLiteral("app_ingredient_scan_words"));
        ingredientDetections->reset();
    }
    appRoot.reset();

    std::unique_ptr<QObject> mapRoot = stackHarness(engine, "Ostrel.Map", "white", {{"showMap", "VeganMapView {}"}});
    auto *mapWindow = qobject_cast<QQuickWindow *>(mapRoot.get());
    if (!mapWindow)
        return 1;
    Screens mapShots(mapWindow, output, QStringLiteral("map"));
    renderMap(mapShots, mapWindow);
    mapRoot.reset();

    // The shell: home, onboarding, settings, the update sheet and the root's states.
    const ShellShotContext shellContext {engine, output, store, empty};
    ShotTally shell;
    for (const auto render : {&renderHome, &renderOnboarding, &renderSettings, &renderShell}) {
        const ShotTally tally = render(shellContext);
        shell.written += tally.written;
        shell.problems += tally.problems;
    }

    QTextStream(stdout) << "wrote " << written << " screens, " << reportShots.written() << " report pictures, "
                        << compareShots.written() << " compare and allergy pictures, " << mapShots.written()
                        << " map pictures, " << shell.written << " shell pictures and "
                        << scanShots.written() + appShots.written() << " scan pictures to " << output.absolutePath()
                        << '\n';
    return warnings == 0 && reportShots.problems() == 0 && scanShots.problems() == 0 && compareShots.problems() == 0
            && mapShots.problems() == 0 && shell.problems == 0
        ? 0
        : 1;
}
