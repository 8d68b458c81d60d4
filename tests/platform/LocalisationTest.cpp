/*
 * Checks Localisation. Setting a language installs that language's tables and removes the previous
 * ones. A language without tables falls back to English. With no argument the language follows the
 * default QLocale, and the tables go when the object is destroyed. Other tests cover the static
 * text, format and fill helpers, with printf-style and Qt-style placeholders. The last one checks
 * that QML qsTrId bindings update when languageChanged is connected to QQmlEngine::retranslate.
 */
#include "platform/Localisation.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

namespace ostrel {
namespace {

// The test executable embeds English and French tables named like a library's ("l10ntest_en.qm",
// "l10ntest_fr.qm"); no other library's tables are linked in.

TEST(LocalisationTest, SwitchesTablesAndFallsBackToEnglish)
{
    // Constructed in French, yet the first row sets French again and still expects a change. So
    // each setLanguage call emits languageChanged, even for the current language.
    Localisation localisation(QStringLiteral("fr"));
    int changes = 0;
    QObject::connect(&localisation, &Localisation::languageChanged, [&] { ++changes; });

    struct Case
    {
        const char *language;
        bool hasOwnTables;
        const char *installed;
        const char *notFound;
        const char *onlyInFrench;
    };
    // "fr-CA" installs French by its language part. "de_DE" and the empty string have no tables,
    // so setLanguage returns false and English is installed.
    const Case cases[] = {
        {"fr", true, "fr", "Produit introuvable", "Seulement en français"},
        {"en", true, "en", "Product not found", "only_in_french"},
        {"fr-CA", true, "fr", "Produit introuvable", "Seulement en français"},
        {"de_DE", false, "en", "Product not found", "only_in_french"},
        {"", false, "en", "Product not found", "only_in_french"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        const int changesBefore = changes;
        EXPECT_EQ(localisation.setLanguage(QLatin1String(c.language)), c.hasOwnTables);
        EXPECT_EQ(localisation.language(), QLatin1String(c.installed));
        EXPECT_EQ(changes, changesBefore + 1);
        // A key present in no table comes back as the key itself, as the next checks also show.
        EXPECT_EQ(Localisation::text("product_not_found"), QString::fromUtf8(c.notFound));
        // A table of the previous language must not linger.
        EXPECT_EQ(Localisation::text("only_in_french"), QString::fromUtf8(c.onlyInFrench));
        EXPECT_EQ(Localisation::text("key_in_no_table"), QStringLiteral("key_in_no_table"));
    }

    // clear removes every table, so the language is empty and text returns keys unchanged.
    localisation.clear();
    EXPECT_TRUE(localisation.language().isEmpty());
    EXPECT_EQ(Localisation::text("product_not_found"), QStringLiteral("product_not_found"));
}

TEST(LocalisationTest, DefaultLanguageFollowsTheLocaleAndTablesGoWithTheObject)
{
    // The previous default is saved and restored, so later tests see the usual locale. The EXPECT
    // checks in between do not abort, so the restore always runs.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::Belgium));
    {
        // With no argument, the language comes from the default locale: French (Belgium) gives
        // "fr".
        Localisation localisation;
        EXPECT_EQ(localisation.language(), QStringLiteral("fr"));
        EXPECT_EQ(Localisation::text("product_not_found"), QStringLiteral("Produit introuvable"));
    }
    QLocale::setDefault(previous);
    // The object is gone, and its tables went with it.
    EXPECT_EQ(Localisation::text("product_not_found"), QStringLiteral("product_not_found"));
}

TEST(LocalisationTest, FormatFillsTranslatedPlaceholders)
{
    Localisation localisation(QStringLiteral("en"));
    EXPECT_EQ(
        Localisation::format("scans_count", {12, QStringLiteral("Nutella")}), QStringLiteral("12 scans of Nutella"));
    localisation.setLanguage(QStringLiteral("fr"));
    // The French entry puts the name before the count, so format must follow the table's own
    // argument order.
    EXPECT_EQ(
        Localisation::format("scans_count", {12, QStringLiteral("Nutella")}), QStringLiteral("Nutella : 12 analyses"));
    localisation.clear();
    // Without tables, the key itself is filled. It holds no placeholders, so it comes back
    // unchanged.
    EXPECT_EQ(Localisation::format("scans_count", {12}), QStringLiteral("scans_count"));
}

TEST(LocalisationTest, FillReplacesPlaceholdersInOrder)
{
    struct Case
    {
        const char *pattern;
        QVariantList args;
        const char *expected;
    };
    // %@ and the integer forms take the next argument, and %n$ or a bare %n takes the n-th
    // argument counting from one. A positional reference does not move the sequential count: in
    // "%2$lld then %@", the %@ still takes the first argument. %% becomes %, and forms such as
    // %.1f, %s and %x stay as written. "%10" reads both digits as ten.
    const Case cases[] = {
        {"%@ and %@", {QStringLiteral("a"), QStringLiteral("b")}, "a and b"},
        {"%lld of %d (%i, %ld, %u)", {1, 2, 3, 4, 5}, "1 of 2 (3, 4, 5)"},
        {"%@ has %lld items", {QStringLiteral("List"), qint64(9000000000)}, "List has 9000000000 items"},
        {"%2$@ before %1$@", {QStringLiteral("one"), QStringLiteral("two")}, "two before one"},
        {"%2$lld then %@", {QStringLiteral("first"), 7}, "7 then first"},
        {"%1 then %2 then %1", {QStringLiteral("x"), QStringLiteral("y")}, "x then y then x"},
        {"%10", {1, 2, 3, 4, 5, 6, 7, 8, 9, QStringLiteral("tenth")}, "tenth"},
        {"100%% sure, %.1f%% fat", {QStringLiteral("ignored")}, "100% sure, %.1f% fat"},
        // Arguments are inserted verbatim, never filled themselves.
        {"%@ / %@", {QStringLiteral("%@ %1 %%"), QStringLiteral("b")}, "%@ %1 %% / b"},
        // Too few arguments: what cannot be filled is shown as written.
        {"%@, %@ and %3$@ and %4", {QStringLiteral("a")}, "a, %@ and %3$@ and %4"},
        {"trailing %", {}, "trailing %"},
        {"%s %x %1$s", {QStringLiteral("a")}, "%s %x %1$s"},
        {"", {QStringLiteral("a")}, ""},
        {"café %@ ✓", {QStringLiteral("crème")}, "café crème ✓"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(Localisation::fill(QString::fromUtf8(c.pattern), c.args), QString::fromUtf8(c.expected));
    }
}

TEST(LocalisationTest, QmlBindingsFollowTheLanguageThroughRetranslate)
{
    Localisation localisation(QStringLiteral("en"));
    QQmlEngine engine;
    // Without this connection the qsTrId bindings would keep their English values after the
    // language changes.
    QObject::connect(&localisation, &Localisation::languageChanged, &engine, &QQmlEngine::retranslate);
    QQmlComponent component(&engine);
    component.setData(
        "import QtQml\n"
        "QtObject {\n"
        "    property QtObject l10n\n"
        "    property string shown: qsTrId(\"product_not_found\")\n"
        "    property string counted: l10n ? l10n.formatted(qsTrId(\"scans_count\"), [3, \"Oat milk\"]) : \"\"\n"
        "}",
        QUrl());
    // The created object already has l10n set; the unique_ptr owns it and deletes it at the end of
    // the test.
    std::unique_ptr<QObject> object(
        component.createWithInitialProperties({{QStringLiteral("l10n"), QVariant::fromValue(&localisation)}}));
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_EQ(object->property("shown").toString(), QStringLiteral("Product not found"));
    EXPECT_EQ(object->property("counted").toString(), QStringLiteral("3 scans of Oat milk"));
    localisation.setLanguage(QStringLiteral("fr"));
    EXPECT_EQ(object->property("shown").toString(), QStringLiteral("Produit introuvable"));
    // The formatted binding is re-evaluated too, because its argument comes from qsTrId.
    EXPECT_EQ(object->property("counted").toString(), QStringLiteral("Oat milk : 3 analyses"));
}

} // namespace
} // namespace ostrel
