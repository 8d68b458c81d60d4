// The shell's own steps: the root content's switch from onboarding to the tabs, the update sheet's
// once-per-release rule, and the window's word on a history that cannot be kept.
#include "app/shell/ApplicationRoot.h"
#include "app/shell/SettingsNotice.h"
#include "app/shell/StoreNotice.h"
#include "app/shell/WhatsNewController.h"
#include "data/PersistenceController.h"
#include "data/ProductViewModel.h"
#include "data/SettingsKeys.h"
#include "platform/Localisation.h"
#include "platform/ManualMainQueue.h"
#include "platform/SettingsStore.h"
#include "report/TelegramService.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

#include <unistd.h>

namespace ostrel {
namespace {

using namespace std::chrono_literals;

class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    /// A settings store of the test's own file, as the application's would be.
    std::unique_ptr<SettingsStore> settings() const
    {
        return std::make_unique<SettingsStore>(m_dir.filePath(QStringLiteral("settings.ini")));
    }

    QTemporaryDir m_dir;
};

/// What the window's banner does with the application's store and view model.
void watch(StoreNotice &notice, const PersistenceController &persistence, ProductViewModel &model)
{
    notice.setProblem(persistence.loadProblem());
    notice.setFilePath(persistence.filePath());
    notice.setProductViewModel(&model);
}

// --- Root content -------------------------------------------------------------------------------------------

TEST_F(ShellTest, NoViewModelBeforeOnboardingFinishesAndExactlyOneAfter)
{
    auto store = settings();
    PersistenceController persistence(m_dir.filePath(QStringLiteral("store.sqlite")));
    int made = 0;
    ProductViewModel *model = nullptr;
    ApplicationRoot root(store.get(), [&] {
        ++made;
        auto viewModel = std::make_unique<ProductViewModel>(persistence.viewContext(), store.get(), nullptr, nullptr);
        model = viewModel.get();
        return viewModel;
    });
    QSignalSpy switched(&root, &ApplicationRoot::productViewModelChanged);

    EXPECT_FALSE(root.hasCompletedOnboarding());
    EXPECT_EQ(root.productViewModel(), nullptr);
    EXPECT_EQ(made, 0);

    // An unrelated key changes nothing.
    store->setBool(hasSeenReportFeatureIntroKey, true);
    EXPECT_EQ(made, 0);

    // The pager's finish button: the same run switches at once.
    store->setBool(hasCompletedOnboardingKey, true);
    EXPECT_TRUE(root.hasCompletedOnboarding());
    EXPECT_EQ(root.productViewModel(), model);
    EXPECT_EQ(switched.count(), 1);

    // Written again, or even set back, the one view model stays.
    store->setBool(hasCompletedOnboardingKey, true);
    store->setBool(hasCompletedOnboardingKey, false);
    store->setBool(hasCompletedOnboardingKey, true);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(root.productViewModel(), model);
}

TEST_F(ShellTest, ALaterRunOpensOnTheTabsWithItsViewModelFromTheStart)
{
    settings()->setBool(hasCompletedOnboardingKey, true);
    auto store = settings();
    PersistenceController persistence(m_dir.filePath(QStringLiteral("store.sqlite")));
    int made = 0;
    ProductViewModel *model = nullptr;
    ApplicationRoot root(store.get(), [&] {
        ++made;
        auto viewModel = std::make_unique<ProductViewModel>(persistence.viewContext(), store.get(), nullptr, nullptr);
        model = viewModel.get();
        return viewModel;
    });
    EXPECT_TRUE(root.hasCompletedOnboarding());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(root.productViewModel(), model);
    EXPECT_EQ(made, 1);
}

// --- Update sheet -------------------------------------------------------------------------------------------

TEST(WhatsNewRelease, IsNamedByVersionAndBuildWithFallbacks)
{
    const struct
    {
        const char *version;
        const char *build;
        const char *id;
    } cases[] = {
        {"2.3", "17", "2.3-17-feature-update"},
        {"", "", "current-1-feature-update"},
        {"0.1.0", "", "0.1.0-1-feature-update"},
        {"", "9f3c2a", "current-9f3c2a-feature-update"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(WhatsNewController::releaseIdOf(QString::fromUtf8(c.version), QString::fromUtf8(c.build)),
            QString::fromUtf8(c.id))
            << c.version << " / " << c.build;
    }
}

class WhatsNewTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        m_settings = settings();
        m_controller.setSettings(m_settings.get());
        m_controller.setVersion(QStringLiteral("2.3"));
        m_controller.setBuild(QStringLiteral("17"));
    }

    QString lastSeen() const { return m_settings->stringValue(lastSeenWhatsNewReleaseIdKey); }

    ManualMainQueue m_queue;
    std::unique_ptr<SettingsStore> m_settings;
    WhatsNewController m_controller;
};

TEST_F(WhatsNewTest, AFirstInstallationShowsTheSheetOnceAfterSixTenthsOfASecond)
{
    m_controller.scheduleIfNeeded();
    m_queue.advanceBy(599ms);
    EXPECT_FALSE(m_controller.showWhatsNewUpdate());
    m_queue.advanceBy(1ms);
    EXPECT_TRUE(m_controller.showWhatsNewUpdate());

    // Dragged down instead of the button: seen all the same, and the report introduction with it.
    m_controller.markSeen();
    EXPECT_FALSE(m_controller.showWhatsNewUpdate());
    EXPECT_EQ(lastSeen(), QStringLiteral("2.3-17-feature-update"));

    // The next time the tab view comes into view, and the next run, the sheet stays away.
    QSignalSpy shownAgain(&m_controller, &WhatsNewController::showWhatsNewUpdateChanged);
    m_controller.scheduleIfNeeded();
    WhatsNewController nextRun;
    nextRun.setSettings(m_settings.get());
    nextRun.setVersion(QStringLiteral("2.3"));
    nextRun.setBuild(QStringLiteral("17"));
    nextRun.scheduleIfNeeded();
    m_queue.advanceBy(2s);
    EXPECT_EQ(shownAgain.count(), 0);
    EXPECT_FALSE(nextRun.showWhatsNewUpdate());

    // A new build is a new release: due again.
    nextRun.setBuild(QStringLiteral("18"));
    nextRun.scheduleIfNeeded();
    m_queue.advanceBy(600ms);
    EXPECT_TRUE(nextRun.showWhatsNewUpdate());
}

TEST_F(WhatsNewTest, TwoAppearancesWithinTheDelayShowTheSheetOnce)
{
    QSignalSpy shown(&m_controller, &WhatsNewController::showWhatsNewUpdateChanged);
    m_controller.scheduleIfNeeded();
    m_queue.advanceBy(300ms);
    m_controller.scheduleIfNeeded();
    m_queue.advanceBy(600ms);
    EXPECT_TRUE(m_controller.showWhatsNewUpdate());
    EXPECT_EQ(shown.count(), 1);
    // While it shows, a new appearance changes nothing.
    m_controller.scheduleIfNeeded();
    m_queue.advanceBy(2s);
    EXPECT_EQ(shown.count(), 1);
}

TEST_F(WhatsNewTest, ASheetSeenBeforeTheDelayEndsIsNotShown)
{
    m_controller.scheduleIfNeeded();
    m_settings->setString(lastSeenWhatsNewReleaseIdKey, m_controller.releaseId());
    m_queue.advanceBy(600ms);
    EXPECT_FALSE(m_controller.showWhatsNewUpdate());
}

TEST_F(WhatsNewTest, TheButtonOnlyHidesTheSheet)
{
    m_controller.presentIfNeeded();
    ASSERT_TRUE(m_controller.showWhatsNewUpdate());
    m_controller.dismiss();
    EXPECT_FALSE(m_controller.showWhatsNewUpdate());
    // Recording it as seen is the sheet's going away, whatever made it go.
    EXPECT_TRUE(lastSeen().isEmpty());
}

// The sheet says only what this build does: where reports have nowhere to go (no bot token, no chat, no sender)
// the report form says they are not set up, so the card promising that a report reaches us is left out; with a
// report chat the release's seven rows show. The flags the sheet stores when it goes away are the same either way.
TEST_F(WhatsNewTest, TheReportCardShowsOnlyInABuildThatCanSendReports)
{
    const Localisation english(QStringLiteral("en"));
    QNetworkAccessManager network; // nothing is sent: the test only asks whether the sender has a destination
    const QUrl api(QStringLiteral("https://api.telegram.org"));
    // Made up, in the shape of a real one.
    const QString token = QStringLiteral("4839201756:AAk3Jd9fQ2mZx7Lw1Vb8Nc4Ty6Hp0Rs5Ue2");
    const QString chat = QStringLiteral("7301948265");
    const QString reportCard = QStringLiteral("whats_new_feature_reports_title");
    const QStringList seven = {QStringLiteral("whats_new_feature_verdict_title"),
        QStringLiteral("whats_new_feature_additives_title"), QStringLiteral("whats_new_feature_rennet_title"),
        reportCard, QStringLiteral("whats_new_feature_preferences_title"),
        QStringLiteral("whats_new_feature_alternatives_title"), QStringLiteral("whats_new_feature_insights_title")};
    QStringList withoutReports = seven;
    withoutReports.removeOne(reportCard);
    struct Case
    {
        const char *name;
        QString token;
        QString chat;
        bool sender;
        bool reports;
    };
    const Case cases[] = {
        {"token and chat", token, chat, true, true},
        {"no token", QString(), chat, true, false},
        {"no chat", token, QString(), true, false},
        {"no sender", token, chat, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TelegramService telegram(&network, api, c.token, c.chat);
        WhatsNewController controller;
        controller.setSettings(m_settings.get());
        QSignalSpy featuresChanged(&controller, &WhatsNewController::featuresChanged);
        controller.setReportSender(c.sender ? &telegram : nullptr);
        EXPECT_EQ(featuresChanged.count(), c.sender ? 1 : 0);

        EXPECT_EQ(controller.offersReports(), c.reports);
        QStringList titles;
        for (const QVariant &row : controller.features()) {
            const QVariantMap feature = row.toMap();
            const QString title = feature.value(QStringLiteral("titleKey")).toString();
            const QString description = feature.value(QStringLiteral("descriptionKey")).toString();
            titles.append(title);
            // A key without an English text would show bare.
            EXPECT_NE(Localisation::text(title.toUtf8().constData()), title);
            EXPECT_NE(Localisation::text(description.toUtf8().constData()), description);
            EXPECT_FALSE(feature.value(QStringLiteral("systemImage")).toString().isEmpty()) << qPrintable(title);
            EXPECT_TRUE(feature.value(QStringLiteral("color")).value<QColor>().isValid()) << qPrintable(title);
        }
        EXPECT_EQ(titles, c.reports ? seven : withoutReports);

        // Seen with or without the card: this release's sheet; the detail screen's introduction only with the
        // card, so a build that gets a report chat later still introduces reports.
        m_settings->remove(lastSeenWhatsNewReleaseIdKey);
        m_settings->remove(hasSeenReportFeatureIntroKey);
        controller.presentIfNeeded();
        EXPECT_TRUE(controller.showWhatsNewUpdate());
        controller.markSeen();
        EXPECT_EQ(lastSeen(), controller.releaseId());
        EXPECT_EQ(m_settings->boolValue(hasSeenReportFeatureIntroKey), c.reports);
    }

    // A sender that goes away takes the card with it.
    WhatsNewController controller;
    auto telegram = std::make_unique<TelegramService>(&network, api, token, chat);
    controller.setReportSender(telegram.get());
    ASSERT_EQ(controller.features().size(), seven.size());
    QSignalSpy featuresChanged(&controller, &WhatsNewController::featuresChanged);
    telegram.reset();
    EXPECT_EQ(featuresChanged.count(), 1);
    EXPECT_EQ(controller.features().size(), withoutReports.size());
}

// --- The store's notice -------------------------------------------------------------------------------------

TEST_F(ShellTest, AStoreThatCannotBeOpenedIsToldWithItsFileAndLeftAsItWas)
{
    const QString path = m_dir.filePath(QStringLiteral("ScannedProduct.sqlite"));
    const QByteArray damaged(4096, 'x');
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    PersistenceController persistence(path);
    ASSERT_FALSE(persistence.isLoaded());

    auto store = settings();
    ProductViewModel model(persistence.viewContext(), store.get(), nullptr, nullptr);
    StoreNotice notice;
    watch(notice, persistence, model);
    EXPECT_TRUE(notice.shown());
    EXPECT_EQ(notice.message(), qtTrId("store_problem_damaged"));
    EXPECT_EQ(notice.detail(), path);

    // A scan made now is kept for this run only, and the file keeps its bytes.
    model.saveIngredientScan(QStringLiteral("4006040008703"), QStringLiteral("milk"), {});
    EXPECT_EQ(model.scannedProducts().size(), 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), damaged);
}

TEST_F(ShellTest, AReadOnlyStoreShowsItsHistoryAndTellsWhatCannotBeKept)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root, where file permissions do not apply (CTest runs this case as nobody)";
    using Problem = PersistenceController::LoadProblem;
    const struct
    {
        const char *name;
        bool folderReadOnly;
        Problem problem;
        const char *message;
    } cases[] = {
        {"folder", true, Problem::ReadOnlyFolder, "store_problem_read_only_folder"},
        {"file", false, Problem::ReadOnlyFile, "store_problem_read_only_file"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = m_dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/ScannedProduct.sqlite");
        auto store = settings();
        {
            // A history of an earlier run, then the folder or the file made read-only.
            PersistenceController earlier(path);
            ASSERT_TRUE(earlier.isLoaded()) << earlier.loadError().toStdString();
            ProductViewModel model(earlier.viewContext(), store.get(), nullptr, nullptr);
            model.saveIngredientScan(QStringLiteral("4006040008703"), QStringLiteral("milk"));
            model.saveIngredientScan(QStringLiteral("4001"), QStringLiteral("honey"));
        }
        QFile::setPermissions(path, QFile::ReadOwner);
        if (c.folderReadOnly)
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        {
            PersistenceController persistence(path);
            EXPECT_EQ(persistence.loadProblem(), c.problem);
            ProductViewModel model(persistence.viewContext(), store.get(), nullptr, nullptr);
            StoreNotice notice;
            watch(notice, persistence, model);
            // The whole history shows, and the notice names what to change.
            ASSERT_EQ(model.scannedProducts().size(), 2);
            EXPECT_EQ(model.scannedProducts().constFirst()->products()->code(), QStringLiteral("4006040008703"));
            EXPECT_TRUE(notice.shown());
            EXPECT_EQ(notice.message(), qtTrId(c.message));
            EXPECT_EQ(notice.detail(), c.folderReadOnly ? folder : path);

            // A new scan shows at the top of the history; its save fails and the notice comes back.
            notice.dismiss();
            QSignalSpy failed(&model, &ProductViewModel::saveFailed);
            model.saveIngredientScan(std::nullopt, QStringLiteral("gelatine"));
            EXPECT_EQ(failed.count(), 1);
            ASSERT_EQ(model.scannedProducts().size(), 3);
            EXPECT_EQ(model.scannedProducts().constLast(), model.mostRecentlyScannedProduct());
            EXPECT_TRUE(notice.shown());
            EXPECT_EQ(notice.message(), qtTrId(c.message));
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        file.close();
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST_F(ShellTest, AReadOnlySettingsFileOrFolderIsToldWithWhatIsInTheWay)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root, where file permissions do not apply (CTest runs this case as nobody)";
    const struct
    {
        const char *name;
        bool folderReadOnly;
        // The settings' own folder was never made: the configuration folder above it is read-only.
        bool ownFolderMissing;
        const char *message;
    } cases[] = {
        {"file", false, false, "settings_problem_file"},
        {"folder", true, false, "settings_problem_folder"},
        {"configuration-folder", true, true, "settings_problem_folder"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = m_dir.filePath(QStringLiteral("settings-") + QString::fromLatin1(c.name));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path
            = folder + (c.ownFolderMissing ? QStringLiteral("/ostrel") : QString()) + QStringLiteral("/settings.ini");
        if (!c.ownFolderMissing) {
            SettingsStore(path).setBool(hasCompletedOnboardingKey, true);
            QFile::setPermissions(path, QFile::ReadOwner);
        }
        if (c.folderReadOnly)
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);

        {
            SettingsStore store(path);
            SettingsNotice notice;
            notice.setSettings(&store);
            QSignalSpy shown(&notice, &SettingsNotice::shownChanged);
            EXPECT_FALSE(notice.shown());

            // Onboarding done and a theme picked: both hold for this run, and the window says they end with it.
            if (c.ownFolderMissing)
                store.setBool(hasCompletedOnboardingKey, true);
            store.setString(backgroundGradientKey, QStringLiteral("Blue"));
            EXPECT_TRUE(notice.shown());
            EXPECT_EQ(shown.count(), 1);
            EXPECT_EQ(notice.message(), qtTrId(c.message));
            // The folder named is one the user can find: never the settings' folder that was never made.
            EXPECT_EQ(notice.detail(), c.folderReadOnly ? folder : path);
            EXPECT_TRUE(QFileInfo::exists(notice.detail()));
            EXPECT_EQ(store.stringValue(backgroundGradientKey), QStringLiteral("Blue"));
            EXPECT_TRUE(store.boolValue(hasCompletedOnboardingKey));

            // Closed, it stays closed: the next choices meet the same file.
            notice.dismiss();
            store.setBool(avoidanceProfileKeys.front(), true);
            EXPECT_FALSE(notice.shown());
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!c.ownFolderMissing)
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST_F(ShellTest, EachKindOfStoreProblemHasItsOwnWords)
{
    using Problem = PersistenceController::LoadProblem;
    const struct
    {
        Problem problem;
        const char *key;
    } cases[] = {{Problem::Unwritable, "store_problem_unwritable"}, {Problem::Damaged, "store_problem_damaged"},
        {Problem::Foreign, "store_problem_foreign"}, {Problem::Newer, "store_problem_newer"}};
    for (const auto &c : cases) {
        StoreNotice notice;
        notice.setProblem(c.problem);
        EXPECT_EQ(notice.message(), qtTrId(c.key));
        EXPECT_TRUE(notice.shown());
    }
    StoreNotice fine;
    fine.setProblem(Problem::None);
    EXPECT_FALSE(fine.shown());
    EXPECT_TRUE(fine.message().isEmpty());
}

TEST_F(ShellTest, AFailedSaveIsToldAgainAfterTheNoticeWasClosed)
{
    auto store = settings();
    // The store's folder is a file: the store never opens, so every save fails.
    const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    PersistenceController persistence(blocker + QStringLiteral("/ScannedProduct.sqlite"));
    ASSERT_EQ(persistence.loadProblem(), PersistenceController::LoadProblem::Unwritable);
    ProductViewModel model(persistence.viewContext(), store.get(), nullptr, nullptr);

    // The notice of a later save, as if the store had opened.
    StoreNotice notice;
    notice.setProductViewModel(&model);
    EXPECT_FALSE(notice.shown());
    model.saveIngredientScan(std::nullopt, QStringLiteral("honey"), {});
    EXPECT_TRUE(notice.shown());
    EXPECT_EQ(notice.message(), qtTrId("store_save_failed"));
    EXPECT_TRUE(notice.detail().isEmpty());

    notice.dismiss();
    EXPECT_FALSE(notice.shown());
    model.saveIngredientScan(std::nullopt, QStringLiteral("gelatine"), {});
    EXPECT_TRUE(notice.shown());
}

} // namespace
} // namespace ostrel
