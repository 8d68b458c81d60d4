#include "app/settings/SettingsController.h"

#include "FixtureServices.h"

#include "data/AvoidanceSettings.h"
#include "data/GradientColor.h"
#include "data/SettingsKeys.h"
#include "data/StoreContext.h"
#include "info/AllergyController.h"
#include "platform/Localisation.h"
#include "platform/ManualMainQueue.h"
#include "platform/Theme.h"
#include "scan/history/ScanViewContentController.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace ostrel {
namespace {

/// A controller over a store and a settings file of its own (the fixture products, no flag set), with a URL
/// opener that records and fixed mail facts.
class SettingsControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_store = std::make_unique<fixtures::FixtureStore>(m_folder.path(), fixtures::handmadeProducts());
        m_controller.setProductViewModel(&model());
        m_controller.setSettings(&settings());
        m_controller.setUrlOpener(&m_opener);
        m_controller.setSupportEmail(QStringLiteral("support@ostrel.example"));
        m_controller.setFactsSource([this] {
            ++m_factReads;
            FeedbackMail::Facts facts;
            facts.deviceName = QStringLiteral("Linux");
            facts.systemVersion = QStringLiteral("Fedora Linux 40");
            facts.shortVersion = QStringLiteral("1.4");
            facts.build = QStringLiteral("b%1").arg(m_factReads);
            facts.machine = "aarch64";
            return facts;
        });
    }

    [[nodiscard]] ProductViewModel &model() const { return m_store->productViewModel(); }
    [[nodiscard]] SettingsStore &settings() const { return m_store->settings(); }

    ManualMainQueue m_queue;
    Localisation m_english {QStringLiteral("en")};
    QTemporaryDir m_folder;
    std::unique_ptr<fixtures::FixtureStore> m_store;
    test::RecordingUrlOpener m_opener;
    int m_factReads = 0;
    SettingsController m_controller;
};

TEST_F(SettingsControllerTest, AboutRowsNameTheProgramItsSystemAndItsVersion)
{
    EXPECT_EQ(m_controller.productName(), QStringLiteral("Ostrel"));
    EXPECT_EQ(m_controller.compatibility(), QStringLiteral("Linux"));

    const QString given = QCoreApplication::applicationVersion();
    for (const auto &[version, shown] :
        {std::pair {QString(), QStringLiteral("1.0")}, std::pair {QStringLiteral("2.3.4"), QStringLiteral("2.3.4")}}) {
        QCoreApplication::setApplicationVersion(version);
        EXPECT_EQ(m_controller.version(), shown);
    }
    QCoreApplication::setApplicationVersion(given);
}

// The seven switches in form order, each with its key, symbol, colour and texts; every text has English words.
TEST_F(SettingsControllerTest, AvoidanceSwitchesFollowTheProfilesKeysInOrder)
{
    const struct
    {
        const char *key;
        const char *symbol;
        QColor color;
        const char *titleKey;
    } expected[] = {
        {"avoidanceProfileAvoidAlcohol", "wineglass", Theme::purple(), "avoid_alcohol"},
        {"avoidanceProfileAvoidPalmOil", "leaf.fill", Theme::green(), "avoid_palm_oil"},
        {"avoidanceProfileAvoidSourceUncertainAdditives", "exclamationmark.triangle.fill", Theme::orange(),
            "avoid_uncertain_additives"},
        {"avoidanceProfileStrictAnimalRennet", "fork.knife.circle.fill", Theme::red(), "avoid_animal_rennet"},
        {"avoidanceProfileAvoidGMO", "atom", Theme::teal(), "avoid_gmo"},
        {"avoidanceProfileAvoidHighSugar", "cube.fill", Theme::pink(), "avoid_high_sugar"},
        {"avoidanceProfileAvoidHighFat", "drop.fill", Theme::yellow(), "avoid_high_fat"},
    };
    const SettingsAvoidanceModel *rows = m_controller.avoidances();
    ASSERT_EQ(rows->rowCount(), 7);
    for (int row = 0; row < 7; ++row) {
        SCOPED_TRACE(expected[row].key);
        const QModelIndex index = rows->index(row);
        EXPECT_EQ(rows->data(index, SettingsAvoidanceModel::KeyRole).toString(), QLatin1String(expected[row].key));
        EXPECT_EQ(rows->data(index, SettingsAvoidanceModel::KeyRole).toString(), avoidanceSettingsKeys().at(row));
        EXPECT_EQ(
            rows->data(index, SettingsAvoidanceModel::SymbolRole).toString(), QLatin1String(expected[row].symbol));
        EXPECT_EQ(rows->data(index, SettingsAvoidanceModel::ColorRole).value<QColor>(), expected[row].color);
        const QString title = rows->data(index, SettingsAvoidanceModel::TitleKeyRole).toString();
        const QString subtitle = rows->data(index, SettingsAvoidanceModel::SubtitleKeyRole).toString();
        EXPECT_EQ(title, QLatin1String(expected[row].titleKey));
        EXPECT_EQ(subtitle, title + QStringLiteral("_desc"));
        for (const QString &key : {title, subtitle})
            EXPECT_NE(Localisation::text(key.toLatin1().constData()), key);
    }
}

// First launch: every switch off. A flip stores the flag at once, on and off, and only that flag; the readers
// of the profile see it.
TEST_F(SettingsControllerTest, EachSwitchWritesItsOwnKeyAtOnce)
{
    const SettingsAvoidanceModel *rows = m_controller.avoidances();
    const QStringList &keys = avoidanceSettingsKeys();
    for (int row = 0; row < 7; ++row) {
        EXPECT_FALSE(settings().contains(keys.at(row)));
        EXPECT_FALSE(rows->data(rows->index(row), SettingsAvoidanceModel::OnRole).toBool());
    }
    for (int row = 0; row < 7; ++row) {
        SCOPED_TRACE(keys.at(row).toStdString());
        m_controller.setAvoiding(keys.at(row), true);
        EXPECT_TRUE(settings().boolValue(keys.at(row)));
        EXPECT_TRUE(rows->data(rows->index(row), SettingsAvoidanceModel::OnRole).toBool());
        AvoidanceProfile only;
        bool *fields[] = {&only.avoidAlcohol, &only.avoidPalmOil, &only.avoidSourceUncertainAdditives,
            &only.strictAnimalRennet, &only.avoidGMO, &only.avoidHighSugar, &only.avoidHighFat};
        *fields[row] = true;
        EXPECT_EQ(avoidanceProfileFromSettings(settings()), only);

        m_controller.setAvoiding(keys.at(row), false);
        EXPECT_TRUE(settings().contains(keys.at(row)));
        EXPECT_FALSE(settings().boolValue(keys.at(row), true));
        EXPECT_FALSE(rows->data(rows->index(row), SettingsAvoidanceModel::OnRole).toBool());
    }
    // A key that is none of the seven is not written.
    m_controller.setAvoiding(hasCompletedOnboardingKey, true);
    EXPECT_FALSE(settings().contains(hasCompletedOnboardingKey));
}

// Whoever writes a flag, the switch and every screen that reads the profile redraw.
TEST_F(SettingsControllerTest, AFlagWrittenAnywhereRedrawsEveryScreenBoundToIt)
{
    const SettingsAvoidanceModel *rows = m_controller.avoidances();
    QSignalSpy rowChanges(rows, &QAbstractItemModel::dataChanged);
    const QString gmo = QStringLiteral("avoidanceProfileAvoidGMO");

    // Another store on the same file, as another window would have.
    SettingsStore other(settings().filePath());
    other.setBool(gmo, true);
    ASSERT_EQ(rowChanges.count(), 1);
    EXPECT_EQ(rowChanges.at(0).at(0).value<QModelIndex>().row(), 4);
    EXPECT_TRUE(rows->data(rows->index(4), SettingsAvoidanceModel::OnRole).toBool());
    // An unrelated key redraws nothing.
    settings().setInt(runCountKey, 3);
    EXPECT_EQ(rowChanges.count(), 1);

    // The scan tab's history reads the same flags.
    ScanViewContentController scanTab;
    scanTab.setProductViewModel(&model());
    scanTab.setSettings(&settings());
    QSignalSpy profileChanges(&scanTab, &ScanViewContentController::avoidanceProfileChanged);
    m_controller.setAvoiding(QStringLiteral("avoidanceProfileAvoidHighFat"), true);
    EXPECT_EQ(profileChanges.count(), 1);
    EXPECT_TRUE(scanTab.avoidanceProfile().avoidHighFat);
    EXPECT_TRUE(scanTab.avoidanceProfile().avoidGMO);
    m_controller.setAvoiding(gmo, false);
    EXPECT_EQ(profileChanges.count(), 2);
    EXPECT_FALSE(scanTab.avoidanceProfile().avoidGMO);
}

// One swatch per theme in order; exactly the view model's theme carries the checkmark, white only on Black.
TEST_F(SettingsControllerTest, SwatchesMarkExactlyTheThemeInUse)
{
    const QStringList names {QStringLiteral("White"), QStringLiteral("Blue"), QStringLiteral("Purple"),
        QStringLiteral("Yellow"), QStringLiteral("Black")};
    QSignalSpy themeChanges(&m_controller, &SettingsController::selectedColorChanged);
    for (const QString &chosen : names) {
        SCOPED_TRACE(chosen.toStdString());
        m_controller.chooseColor(chosen);
        EXPECT_EQ(model().selectedColorName(), chosen);
        EXPECT_EQ(settings().stringValue(backgroundGradientKey), chosen);
        EXPECT_EQ(m_controller.selectedColor(), chosen);

        const QVariantList swatches = m_controller.swatches();
        ASSERT_EQ(swatches.size(), 5);
        int marked = 0;
        for (qsizetype i = 0; i < swatches.size(); ++i) {
            const QVariantMap swatch = swatches.at(i).toMap();
            EXPECT_EQ(swatch.value(QStringLiteral("name")).toString(), names.at(i));
            const auto colours = gradientColors(*gradientColorFromRawValue(names.at(i)));
            EXPECT_EQ(swatch.value(QStringLiteral("top")).value<QColor>(), colours.first);
            EXPECT_EQ(swatch.value(QStringLiteral("middle")).value<QColor>(),
                gradientMiddle(*gradientColorFromRawValue(names.at(i))));
            EXPECT_EQ(swatch.value(QStringLiteral("bottom")).value<QColor>(), colours.second);
            const bool selected = swatch.value(QStringLiteral("selected")).toBool();
            EXPECT_EQ(selected, names.at(i) == chosen);
            marked += selected ? 1 : 0;
            EXPECT_EQ(swatch.value(QStringLiteral("checkmarkColor")).value<QColor>(),
                names.at(i) == QLatin1String("Black") ? Theme::white() : Theme::black());
        }
        EXPECT_EQ(marked, 1);
    }

    // The theme in use again, or no theme at all: nothing changes.
    const qsizetype changes = themeChanges.count();
    m_controller.chooseColor(QStringLiteral("Black"));
    m_controller.chooseColor(QStringLiteral("black"));
    m_controller.chooseColor(QStringLiteral("Green"));
    EXPECT_EQ(themeChanges.count(), changes);
    EXPECT_EQ(model().selectedColorName(), QStringLiteral("Black"));

    // A theme changed elsewhere (the stored key read again, another screen) moves the checkmark too.
    model().setSelectedColor(GradientColor::Purple);
    EXPECT_EQ(themeChanges.count(), changes + 1);
    EXPECT_TRUE(m_controller.swatches().at(2).toMap().value(QStringLiteral("selected")).toBool());
}

// The allergen sheet searches a product of its own that no save ever writes, however often it opens, and what
// the user picks there stays picked whichever button closes it.
TEST_F(SettingsControllerTest, AllergenSheetLeavesNothingInTheStore)
{
    StoreContext *context = model().viewContext();
    ASSERT_FALSE(context->hasChanges());
    Product *placeholder = m_controller.allergyProduct();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->context(), nullptr);
    const int stored = static_cast<int>(context->fetchScannedProducts().records.size());

    model().setDetectedAllergiesMap({{QStringLiteral("gluten"), QStringLiteral("wheat")}});
    const QStringList picks {QStringLiteral("dairy_products"), QStringLiteral("celery")};
    for (const bool done : {false, true}) {
        m_controller.openAllergies();
        EXPECT_TRUE(m_controller.showingAllergyView());
        EXPECT_EQ(m_controller.allergyProduct(), placeholder);
        {
            // The sheet's screen, as the sheet makes it on each opening.
            AllergyController screen;
            screen.setProductViewModel(&model());
            screen.setSettings(&settings());
            screen.setProduct(m_controller.allergyProduct());
            screen.appear();
            screen.toggle(picks.at(done ? 1 : 0));
            m_queue.advanceBy(std::chrono::seconds(1));
            // An empty product has no ingredient to find a group in.
            EXPECT_TRUE(model().detectedAllergies().isEmpty());
        }
        // "cancel" and "done" alike only close the sheet.
        m_controller.closeAllergies();
        EXPECT_FALSE(m_controller.showingAllergyView());
        EXPECT_FALSE(context->hasChanges());
    }
    AllergyController reader;
    reader.setSettings(&settings());
    reader.appear();
    EXPECT_EQ(reader.selectedKeys().size(), 2);

    // The next save writes nothing of the sheet's product.
    ASSERT_TRUE(context->save().ok());
    EXPECT_EQ(context->fetchScannedProducts().records.size(), stored);
    EXPECT_TRUE(context->fetchProductsByCode(QString()).records.isEmpty());
}

TEST_F(SettingsControllerTest, MailsGoToTheOpenerWithTheFactsOfTheTap)
{
    m_controller.sendBugReport();
    m_controller.sendFeedback();
    const QList<QUrl> opened = m_opener.opened();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(m_factReads, 2);
    EXPECT_EQ(opened.at(0).toEncoded(),
        QByteArray("mailto:support@ostrel.example?subject=Ostrel%20bug%20report&body=Please%20describe%20the%20problem"
                   "%3A%20what%20you%20did%2C%20what%20you%20expected%20and%20what%20happened%20instead.%0A%0A%0A%0A"
                   "System%3A%20Linux%0AMachine%3A%20aarch64%0ASystem%20version%3A%20Fedora%20Linux%2040%0AOstrel%20"
                   "version%3A%201.4%20%28b1%29%0A"));
    EXPECT_TRUE(opened.at(1).toEncoded().startsWith("mailto:support@ostrel.example?subject=Ostrel%20feedback&body="));
    // Read again at the second tap.
    EXPECT_TRUE(opened.at(1).toEncoded().endsWith("version%3A%201.4%20%28b2%29%0A"));
}

// An empty address still opens the draft, with no recipient; a broken one and a missing opener open nothing.
TEST_F(SettingsControllerTest, AddressesThatCannotReceiveMail)
{
    for (const QString &blank : {QString(), QStringLiteral("   ")}) {
        m_controller.setSupportEmail(blank);
        m_controller.sendFeedback();
    }
    ASSERT_EQ(m_opener.opened().size(), 2);
    for (const QUrl &url : m_opener.opened())
        EXPECT_TRUE(url.toEncoded().startsWith("mailto:?subject=Ostrel%20feedback&body=")) << url.toEncoded().data();

    m_controller.setSupportEmail(QStringLiteral("support team@ostrel.example"));
    m_controller.sendBugReport();
    EXPECT_EQ(m_opener.opened().size(), 2);

    m_controller.setSupportEmail(QStringLiteral("support@ostrel.example"));
    m_controller.setUrlOpener(nullptr);
    m_controller.sendBugReport();
    EXPECT_EQ(m_opener.opened().size(), 2);
}

// Before the application's view model exists no theme is marked, and a tap changes nothing.
TEST_F(SettingsControllerTest, WithoutAViewModelNoSwatchIsMarked)
{
    SettingsController fresh;
    for (const QVariant &swatch : fresh.swatches())
        EXPECT_FALSE(swatch.toMap().value(QStringLiteral("selected")).toBool());
    fresh.chooseColor(QStringLiteral("Blue"));
    EXPECT_TRUE(fresh.selectedColor().isEmpty());
}

} // namespace
} // namespace ostrel
