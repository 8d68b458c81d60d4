#include "Screens.h"
#include "ShellShots.h"

#include "app/onboarding/OnboardingController.h"
#include "data/PersistenceController.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

namespace screenshots {

namespace {

// The item named name among item's visual descendants: the pages are a Repeater's, which are not QObject
// children of anything.
const QQuickItem *findItem(const QQuickItem *item, const QString &name)
{
    if (!item || item->objectName() == name)
        return item;
    for (const QQuickItem *childItem : item->childItems()) {
        if (const QQuickItem *found = findItem(childItem, name))
            return found;
    }
    return nullptr;
}

// The opacity of a part of a page (its card, title or text), or -1 when there is no such part.
qreal partOpacity(const QQuickItem *view, int page, const char *part)
{
    const QQuickItem *item
        = findItem(findItem(view, QStringLiteral("onboardingPage_%1").arg(page)), QString::fromLatin1(part));
    return item ? item->opacity() : -1;
}

// Whether the page's card, title and text have come in.
bool entranceDone(const QQuickItem *view, int page)
{
    for (const char *part : {"onboardingCard", "onboardingTitle", "onboardingContent"}) {
        if (partOpacity(view, page, part) < 0.99)
            return false;
    }
    return true;
}

// A fresh installation whose store folder cannot be written, in the application's own window: the store's
// notice above the first page, then that page scrolled to the end of its text (in a small window the page is
// too short for its card and its whole text beside the notice).
void renderOnboardingBesideNotice(const ShellShotContext &context, Screens &shots)
{
    QQmlComponent component(&context.engine, QUrl(QStringLiteral("qrc:/qt/qml/Ostrel/App/Main.qml")));
    std::unique_ptr<QObject> root(component.createWithInitialProperties({
        {QStringLiteral("productViewModel"), QVariant::fromValue<QObject *>(nullptr)},
        {QStringLiteral("settings"), QVariant::fromValue<QObject *>(&context.empty.settings())},
        {QStringLiteral("storeProblem"), static_cast<int>(ostrel::PersistenceController::LoadProblem::Unwritable)},
        {QStringLiteral("storeFilePath"), QStringLiteral("/home/user/.local/share/Ostrel/ScannedProduct.sqlite")},
    }));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    fitWindow(window);
    const QQuickItem *view = window ? findItem(window->contentItem(), QStringLiteral("onboardingView")) : nullptr;
    if (!shots.check(view != nullptr, QStringLiteral("the onboarding in the main window ") + component.errorString()))
        return;
    settleAndDelete(1500);
    if (shots.check(entranceDone(view, 0), QStringLiteral("the first page beside the store's notice")))
        shots.save(window->grabWindow(), QStringLiteral("onboarding_store_notice"));
    auto *scroll = const_cast<QQuickItem *>(
        findItem(findItem(view, QStringLiteral("onboardingPage_0")), QStringLiteral("onboardingPageScroll")));
    if (shots.check(scroll != nullptr, QStringLiteral("the first page's scroll"))) {
        scroll->setProperty(
            "contentY", std::max<qreal>(0, scroll->property("contentHeight").toReal() - scroll->height()));
        settle(200);
        shots.save(window->grabWindow(), QStringLiteral("onboarding_store_notice_end"));
    }
    root.reset();
    settleAndDelete(100);
}

} // namespace

// The three pages after their entrance, and the first one while it comes in. The pages do not follow the
// theme, so one picture each is enough.
ShotTally renderOnboarding(const ShellShotContext &context)
{
    std::unique_ptr<QObject> root
        = stackHarness(context.engine, "Ostrel.App", "black", {{"showOnboarding", "OnboardingView {}"}});
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window)
        return {0, 1};
    Screens shots(window, context.output, QStringLiteral("onboarding"));

    // The empty store's settings: nothing here finishes onboarding, and nothing may be written where the other
    // screens read.
    QQuickItem *view = shots.show(
        "showOnboarding", {{QStringLiteral("settings"), QVariant::fromValue<QObject *>(&context.empty.settings())}});
    auto *controller = view
        ? qobject_cast<ostrel::OnboardingController *>(view->property("controller").value<QObject *>())
        : nullptr;
    if (!shots.check(controller && controller->pageCount() == 3, QStringLiteral("the onboarding pages")))
        return {shots.written(), shots.problems()};

    // Card coming in, text still to come. The first frame may take long on a slow machine, which would
    // bring the staged parts in together: the moment is waited for rather than timed, and when the event loop
    // was held up so long that the parts came in together all the same (a sanitizer build on a busy machine),
    // the entrance is played again.
    const auto comingIn = [&] {
        return partOpacity(view, 0, "onboardingCard") > 0.3 && partOpacity(view, 0, "onboardingContent") < 0.01;
    };
    const QQuickItem *firstPage = findItem(view, QStringLiteral("onboardingPage_0"));
    QObject *entrance = firstPage ? firstPage->property("controller").value<QObject *>() : nullptr;
    for (int attempt = 0; attempt < 5 && !comingIn(); ++attempt) {
        if (attempt > 0 && entrance)
            QMetaObject::invokeMethod(entrance, "playEntranceAnimation");
        QElapsedTimer waited;
        waited.start();
        while (!comingIn() && waited.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    if (shots.check(comingIn(), QStringLiteral("the first page coming in")))
        shots.grab(QStringLiteral("onboarding_entrance"));

    for (int page = 0; page < 3; ++page) {
        if (page > 0)
            controller->advance();
        settleAndDelete(1500);
        if (shots.check(controller->currentPageIndex() == page && entranceDone(view, page),
                QStringLiteral("onboarding page %1 shown").arg(page + 1)))
            shots.grab(QStringLiteral("onboarding_page%1").arg(page + 1));
    }

    shots.check(!context.empty.settings().contains(ostrel::hasCompletedOnboardingKey),
        QStringLiteral("onboarding left unfinished"));
    shots.clear();
    settleAndDelete(100);
    renderOnboardingBesideNotice(context, shots);
    return {shots.written(), shots.problems()};
}

} // namespace screenshots
