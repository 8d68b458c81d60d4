/*
 * Tests that ReportMessage builds a chat report from three inputs (a product's stored facts, the
 * user's draft and the run's environment) and that the report fits a limit counted the way the
 * chat shows it. Helpers at the top build a fixed environment, a fully filled product and drafts.
 * Other helpers measure the shown length, the grapheme boundaries and the text after a line's
 * prefix on their own, without calling the code under test. Golden tests pin whole messages, some
 * read from files under tests/report/golden. The remaining tests check the order in which parts of
 * a message give way, blank and absent inputs, the verdict lines, and the public helpers one by
 * one.
 */
#include "report/ReportMessage.h"

#include "platform/Localisation.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QTimeZone>

using namespace ostrel;

namespace {

using Source = VeganVerdict::Source;

// Every field is fixed, with a UTC time and the en_US locale, so every expected string can end
// with the same time line, "1/31/25 9:05 AM", on any machine and at any hour the test runs.
ReportMessage::Environment fixedEnvironment()
{
    ReportMessage::Environment environment;
    environment.appVersion = QStringLiteral("2.3.0");
    environment.buildVersion = QStringLiteral("4f2a9c1b7e30");
    environment.systemVersion = QStringLiteral("Fedora Linux 40 (Workstation Edition)");
    environment.time = QDateTime(QDate(2025, 1, 31), QTime(9, 5), QTimeZone::utc());
    // The United States English locale is what gives the short month/day/year date and the 12-hour
    // clock with AM that the expected time lines hold.
    environment.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return environment;
}

// Every optional field is set, and each text exercises a rule. The name holds "&", "<" and ">",
// which must arrive escaped. The brand has a non-ASCII letter. The ingredients have blanks around
// them, which must be trimmed. The additives have a blank entry, which must be dropped.
ProductFacts fullProduct()
{
    ProductFacts product;
    product.code = QStringLiteral("4006040008703");
    product.product_name = QStringLiteral("Oat & Honey <Bar>");
    product.brands = QStringLiteral("Müsli Co");
    product.categories = QStringLiteral("Snacks, Sweet snacks");
    product.ingredients = QStringLiteral("  oats, honey, whole milk powder, E120  ");
    // The blank middle entry is why the golden additives line reads "en:e120, en:e330", with no
    // empty item and no doubled comma between the two tags.
    product.additives_tags = QStringList {QStringLiteral("en:e120"), QStringLiteral("  "), QStringLiteral("en:e330")};
    product.labels = QStringList {QStringLiteral("en:vegetarian")};
    product.ingredients_analysis_tags
        = QStringList {QStringLiteral("en:non-vegan"), QStringLiteral("en:palm-oil-free")};
    return product;
}

// Fills the Draft in its declared order: details, issue, expected status. The defaults make a
// wrong-vegan-status report, the only issue for which the expected-status line is written.
ReportMessage::Draft draftWith(const QString &details, ProductReportIssue issue = ProductReportIssue::WrongVeganStatus,
    ReportedVeganStatus expected = ReportedVeganStatus::NotSure)
{
    return ReportMessage::Draft {details, issue, expected};
}

// Writes each code point as "U+" and at least four upper-case hex digits, separated by spaces; for
// example "a " becomes "U+0061 U+0020". A plain string comparison hides an invisible variation
// selector; this text shows it. It also makes blank strings readable in traces.
QString codePoints(const QString &text)
{
    QStringList points;
    for (const uint point : text.toUcs4())
        points.append(QStringLiteral("U+%1").arg(point, 4, 16, QLatin1Char('0')).toUpper());
    return points.join(u' ');
}

// How long the chat counts a message it reads as HTML, worked out apart from the code under test: ours hold no
// tags, so what it shows is the text with its three entities read back.
qsizetype shownLength(const QString &html)
{
    // Counting with three entities only holds because the messages carry no tags; a tag would be
    // counted here as text, so its presence fails the test instead.
    EXPECT_FALSE(html.contains(u'<') || html.contains(u'>')) << "a message carries a tag";
    // An ampersand that does not start one of the three entities means a cut went through an
    // escape, for example a text that ends in "&am" after shortening.
    static const QRegularExpression strayAmpersand(QStringLiteral("&(?!amp;|lt;|gt;)"));
    EXPECT_FALSE(strayAmpersand.match(html).hasMatch()) << "a message carries an entity cut open";
    QString shown = html;
    // "&amp;" is replaced last. Then an escaped "&amp;lt;" becomes the four characters "&lt;", as
    // the chat shows it. In the other order it would collapse to "<" and be counted as one
    // character.
    shown.replace(QLatin1String("&lt;"), QLatin1String("<"));
    shown.replace(QLatin1String("&gt;"), QLatin1String(">"));
    shown.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return shown.size();
}

// Whether `position` lies between two user-perceived characters of `text`, worked out by Qt's own rules.
bool isCharacterBoundary(const QString &text, qsizetype position)
{
    // In grapheme mode, an accented letter made of two code points, a flag pair and a family
    // joined by zero-width joiners each count as one character.
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    boundaries.setPosition(position);
    return boundaries.isAtBoundary();
}

// How many user-perceived characters `text` has.
int characterCount(const QString &text)
{
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (boundaries.toNextBoundary() >= 0)
        ++count;
    return count;
}

// The size of the user-perceived character that starts at `position` of `text`.
qsizetype characterSizeAt(const QString &text, qsizetype position)
{
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    boundaries.setPosition(position);
    // The next boundary minus the starting position is the character's width in code units: 2 for
    // a single emoji, 11 for the family of four joined emoji. The width is only meaningful when
    // `position` is itself a boundary.
    return boundaries.toNextBoundary() - position;
}

// Uses the same order as shownLength, with "&amp;" last, so a literal "&lt;" that a user typed
// comes back exactly as they typed it.
QString unescaped(QString html)
{
    html.replace(QLatin1String("&lt;"), QLatin1String("<"));
    html.replace(QLatin1String("&gt;"), QLatin1String(">"));
    html.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return html;
}

// `unit` repeated and cut to `length` UTF-16 code units.
QString filled(const QString &unit, qsizetype length)
{
    // `unit` must not be empty, since its size is the divisor. Repeating it once more than fits
    // and then cutting gives exactly `length` units even when the length is not a multiple of the
    // unit's size. For example "ab" and 5 gives "ababab", cut to "ababa".
    return unit.repeated(length / unit.size() + 1).left(length);
}

// The text of the line that starts with `prefix` (its emoji excluded), unescaped; empty when there is none.
QString lineAfter(const QString &html, const QString &prefix)
{
    // The message is split after unescaping, so the returned text is what the chat shows. A line
    // break inside a text ends that line, and only the part before it is returned.
    for (const QString &line : unescaped(html).split(u'\n')) {
        const qsizetype at = line.indexOf(prefix);
        // Only a prefix that starts within the first four units counts: room for an emoji of two
        // units, a variation selector and a space. The same phrase appearing later in a user's
        // words or a product text therefore cannot match. The first line that matches is returned.
        if (at >= 0 && at <= 4)
            return line.mid(at + prefix.size());
    }
    return QString();
}

// Each test in the fixture gets an English Localisation, built before the test body runs and
// destroyed after it.
class ReportMessageTest : public ::testing::Test
{
protected:
    const Localisation m_english {QStringLiteral("en")};
};

// The whole message, line by line, for a product that has everything; its texts carry markup, which arrives
// escaped. The verdict is the engine's own, evaluated for the report.
TEST_F(ReportMessageTest, GoldenMessageWithEveryField)
{
    // The details have blank lines and spaces around them and a line break inside. The expected
    // text shows them trimmed as a whole, with the inner break kept.
    const std::optional<QString> message = ReportMessage::compose(fullProduct(),
        draftWith(QStringLiteral(" \n  Contains milk.\nSee the back.  \n\n"), ProductReportIssue::WrongVeganStatus,
            ReportedVeganStatus::NonVegan),
        fixedEnvironment());

    // Lines come in four groups separated by empty lines: what identifies the product, the issue
    // and the verdict, the stored analysis, then the user's words and the run. The expected-status
    // line is there because the issue is a wrong vegan status.
    const QString expected = QStringLiteral("\U0001F6A8 Product Correction Report\n"
                                            "\n"
                                            "\U0001F4E6 Product: Oat &amp; Honey &lt;Bar&gt;\n"
                                            "\U0001F3F7\uFE0F Barcode: 4006040008703\n"
                                            "\U0001F3E2 Brand: Müsli Co\n"
                                            "\U0001F4C1 Categories: Snacks, Sweet snacks\n"
                                            "\n"
                                            "\U0001F50E Issue Type: Wrong vegan status (wrongVeganStatus)\n"
                                            "\u2705 User Expected Status: Not vegan (nonVegan)\n"
                                            "\U0001F9ED Current App Verdict: nonVegan (high confidence)\n"
                                            "\U0001F9E9 Verdict Sources: openFoodFacts\n"
                                            "\U0001F4CC Verdict Findings: Product database: Not vegan\n"
                                            "\n"
                                            "\U0001F9EA Ingredient Analysis Tags: en:non-vegan, en:palm-oil-free\n"
                                            "\U0001F3F7\uFE0F Labels: en:vegetarian\n"
                                            "\u2795 Additives: en:e120, en:e330\n"
                                            "\U0001F9FE Ingredients: oats, honey, whole milk powder, E120\n"
                                            "\n"
                                            "\U0001F4DD User Details: Contains milk.\n"
                                            "See the back.\n"
                                            "\U0001F4F1 App Version: 2.3.0 (4f2a9c1b7e30)\n"
                                            "\U0001F4F2 System Version: Fedora Linux 40 (Workstation Edition)\n"
                                            "\u23F0 Time: 1/31/25 9:05 AM");
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->toStdString(), expected.toStdString());
    // Even with every field filled, this message stays under the limit, which is why nothing in
    // the expected text is cut.
    EXPECT_LE(shownLength(*message), ReportMessage::maxMessageLength);
    // The building emoji and the alarm clock go without a variation selector, the label emoji with one.
    EXPECT_EQ(codePoints(message->section(u'\n', 4, 4).left(3)), QStringLiteral("U+1F3E2 U+0020"));
    // Section 3 is the fourth line, the barcode line, which starts with the label emoji followed
    // by its variation selector.
    EXPECT_EQ(codePoints(message->section(u'\n', 3, 3).left(4)), QStringLiteral("U+1F3F7 U+FE0F U+0020"));
    EXPECT_EQ(codePoints(message->section(u'\n', -1).left(2)), QStringLiteral("U+23F0 U+0020"));
}

// Nothing known about the product and nothing about the run: every fallback shows.
TEST_F(ReportMessageTest, GoldenMessageWithEveryFieldAbsent)
{
    // Only the environment's texts are cleared. The time and the locale stay as they were, so the
    // last line still matches.
    ReportMessage::Environment environment = fixedEnvironment();
    environment.appVersion.clear();
    environment.buildVersion.clear();
    environment.systemVersion.clear();

    // A default ProductFacts leaves every optional field absent, so each line falls back. The
    // expected status is Vegan, but the issue is Other, so no expected-status line is written.
    const std::optional<QString> message = ReportMessage::compose(ProductFacts {},
        draftWith(QStringLiteral("No data at all"), ProductReportIssue::Other, ReportedVeganStatus::Vegan),
        environment);

    // An empty product gives an unknown verdict with low confidence from missingData. The two
    // missing versions both show "Unknown", once each inside the app version line.
    const QString expected = QStringLiteral("\U0001F6A8 Product Correction Report\n"
                                            "\n"
                                            "\U0001F4E6 Product: Unknown product\n"
                                            "\U0001F3F7\uFE0F Barcode: Unknown Barcode\n"
                                            "\U0001F3E2 Brand: Unknown brand\n"
                                            "\U0001F4C1 Categories: No categories\n"
                                            "\n"
                                            "\U0001F50E Issue Type: Something else (other)\n"
                                            "\U0001F9ED Current App Verdict: unknown (low confidence)\n"
                                            "\U0001F9E9 Verdict Sources: missingData\n"
                                            "\U0001F4CC Verdict Findings: Not enough info\n"
                                            "\n"
                                            "\U0001F9EA Ingredient Analysis Tags: None\n"
                                            "\U0001F3F7\uFE0F Labels: None\n"
                                            "\u2795 Additives: None\n"
                                            "\U0001F9FE Ingredients: None\n"
                                            "\n"
                                            "\U0001F4DD User Details: No data at all\n"
                                            "\U0001F4F1 App Version: Unknown (Unknown)\n"
                                            "\U0001F4F2 System Version: Unknown\n"
                                            "\u23F0 Time: 1/31/25 9:05 AM");
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->toStdString(), expected.toStdString());
    EXPECT_LE(shownLength(*message), ReportMessage::maxMessageLength);
}

// Messages too long for the chat until the product gives way, each against its golden file in
// tests/report/golden/ (OSTREL_UPDATE_GOLDEN=1 writes them anew; read the difference before committing it).
// What the chat counts is the text it shows: "&amp;" is one character, so a description of 2000 characters full
// of "&<>" fits although its escaped form is far longer.
TEST_F(ReportMessageTest, GoldenMessagesTooLongForTheChat)
{
    // The name alone is 5000 units, longer than the chat allows for the whole message.
    const QString longName = filled(QStringLiteral("Crunchy Oat & Honey <Bar> with Dark Chocolate, "), 5000);
    // The details fill the form's maximum. Every "&", "<" and ">" grows by three or four units
    // when escaped, so the escaped form is far longer than what the chat counts.
    const QString markedUpDetails
        = filled(QStringLiteral("Milk & <whey> & <egg> & <b>honey</b>! "), ReportTypes::MaxDetailsLength);
    // filled guarantees this size. Asserting it keeps the later test for names over 4000 units
    // meaningful if the helper changes.
    ASSERT_EQ(longName.size(), 5000);
    // Escaped, the description alone would take nearly all the chat allows.
    ASSERT_GT(ReportMessage::escapeHtml(markedUpDetails).size(), 3800);
    struct Case
    {
        const char *file;
        QString name;
        QString details;
    };
    // The three cases: only the name is too long, only the description is (next to the ordinary
    // name), and both are.
    const Case cases[] = {
        {"long_name.txt", longName, QStringLiteral("The name is the whole ingredient list.")},
        {"long_description.txt", *fullProduct().product_name, markedUpDetails},
        {"long_name_and_description.txt", longName, markedUpDetails},
    };
    // Each case gets a fresh copy of fullProduct, with only the name replaced.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        ProductFacts product = fullProduct();
        product.product_name = c.name;
        const std::optional<QString> message = ReportMessage::compose(product,
            draftWith(c.details, ProductReportIssue::WrongVeganStatus, ReportedVeganStatus::NonVegan),
            fixedEnvironment());
        ASSERT_TRUE(message.has_value());

        // OSTREL_SOURCE_DIR is pasted next to a string literal, so it must itself expand to one.
        // It points the path into the source tree, so files rewritten by the update run land where
        // they are committed.
        const QString path = QStringLiteral(OSTREL_SOURCE_DIR "/tests/report/golden/") + QLatin1String(c.file);
        if (qEnvironmentVariableIsSet("OSTREL_UPDATE_GOLDEN")) {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
            // Writes exactly one trailing newline. The reader below requires it and chops it, so
            // the golden files end like ordinary text files.
            out.write(message->toUtf8() + '\n');
        }
        // The file is read even right after it was written, so an update run also checks that its
        // own output reads back identical.
        QFile golden(path);
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << qPrintable(path);
        QString expected = QString::fromUtf8(golden.readAll());
        ASSERT_TRUE(expected.endsWith(u'\n'));
        expected.chop(1);
        // Comparing as std::string lets gtest print both texts when they differ.
        EXPECT_EQ(message->toStdString(), expected.toStdString());

        // The shown length is checked on the golden text itself, so a hand-edited golden file that
        // goes over the limit also fails here.
        EXPECT_LE(shownLength(expected), ReportMessage::maxMessageLength);
        // Everything but the product's own texts arrives whole, the user's words included.
        EXPECT_EQ(
            lineAfter(expected, QStringLiteral("User Details: ")).toStdString(), c.details.trimmed().toStdString());
        // These fixed lines must arrive whole in every case, however long the name and the
        // description are.
        EXPECT_EQ(lineAfter(expected, QStringLiteral("Issue Type: ")),
            QStringLiteral("Wrong vegan status (wrongVeganStatus)"));
        EXPECT_EQ(
            lineAfter(expected, QStringLiteral("Current App Verdict: ")), QStringLiteral("nonVegan (high confidence)"));
        EXPECT_EQ(lineAfter(expected, QStringLiteral("Barcode: ")), QStringLiteral("4006040008703"));
        EXPECT_TRUE(expected.endsWith(QStringLiteral("\n\U0001F4F1 App Version: 2.3.0 (4f2a9c1b7e30)\n"
                                                     "\U0001F4F2 System Version: Fedora Linux 40 (Workstation "
                                                     "Edition)\n\u23F0 Time: 1/31/25 9:05 AM")));
        // A name too long to fit is cut with a visible ellipsis, as far as the rest leaves room for.
        const QString name = lineAfter(expected, QStringLiteral("Product: "));
        // 4000 separates the 5000-unit name from the ordinary one. In the description-only case
        // the name must arrive whole.
        if (c.name.size() > 4000) {
            EXPECT_TRUE(name.endsWith(ReportMessage::ellipsis)) << qPrintable(name.right(20));
            EXPECT_TRUE(c.name.startsWith(name.chopped(ReportMessage::ellipsis.size())));
            // Together with the upper bound, this keeps the cut message within three counted
            // characters of the limit.
            EXPECT_GE(shownLength(expected), ReportMessage::maxMessageLength - 3) << "cut further than needed";
        } else {
            EXPECT_EQ(name, c.name);
        }
    }
}

// The product's texts share what is left: short ones stay whole, the long ones are cut to one length.
TEST_F(ReportMessageTest, LongProductTextsShareWhatTheMessageLeaves)
{
    // Four product texts are each longer than the room by themselves. The one short additives
    // entry and the short details must both still arrive whole.
    ProductFacts product = fullProduct();
    product.product_name = filled(QStringLiteral("Name & "), 3000);
    product.categories = filled(QStringLiteral("Snacks, "), 2500);
    product.labels = QStringList {filled(QStringLiteral("en:organic "), 2000)};
    // "en:e330 " is eight units, so this is five tags in one 40-unit entry ending in a space. It
    // is short enough to stay whole while the long texts share the cap.
    product.additives_tags = QStringList {filled(QStringLiteral("en:e330 "), 40)};
    // Ingredients of 1100 units are the shortest of the long texts. Their being cut as well shows
    // the shared cap is below 1100.
    product.ingredients = filled(QStringLiteral("oats <12%> "), 1100);
    const QString details = QStringLiteral("Categories are repeated.");

    const std::optional<QString> message = ReportMessage::compose(product, draftWith(details), fixedEnvironment());

    ASSERT_TRUE(message.has_value());
    EXPECT_LE(shownLength(*message), ReportMessage::maxMessageLength);
    // The lower bound shows the shared cap is as large as the room allows, not set by some rough
    // margin.
    EXPECT_GE(shownLength(*message), ReportMessage::maxMessageLength - 3);
    // The stored entry ends in a space, and listText trims each entry, so the line equals the
    // entry trimmed.
    EXPECT_EQ(lineAfter(*message, QStringLiteral("Additives: ")), product.additives_tags->first().trimmed());
    EXPECT_EQ(lineAfter(*message, QStringLiteral("User Details: ")), details);
    const QStringList cut
        = {lineAfter(*message, QStringLiteral("Product: ")), lineAfter(*message, QStringLiteral("Categories: ")),
            lineAfter(*message, QStringLiteral("Labels: ")), lineAfter(*message, QStringLiteral("Ingredients: "))};
    // Sizes are compared after lineAfter unescapes, so an "&" in the name counts as one, as the
    // chat counts it.
    for (const QString &text : cut) {
        EXPECT_TRUE(text.endsWith(ReportMessage::ellipsis)) << qPrintable(text);
        // One cap for all: none is more than a character shorter than the longest.
        EXPECT_NEAR(text.size(), cut.first().size(), 1) << qPrintable(text);
    }
}

// Findings grow with what a product lists and a test can make them longer than the chat allows: they give way
// after the product's texts, which keep only what identifies the product; only when nothing else is left is the
// user's description cut, at the end of a character, never inside an entity.
TEST_F(ReportMessageTest, FindingsGiveWayNextAndTheDescriptionLast)
{
    // message() takes the verdict and the limit as arguments, while compose evaluates the verdict
    // itself. That lets this test supply 400 findings and a limit tighter than the chat's.
    VeganVerdict verdict;
    verdict.status = VeganVerdict::Status::nonVegan;
    verdict.confidence = VeganVerdict::Confidence::high;
    verdict.sources = {Source::localHeuristic};
    // Zero-padded keys "ingredient 000" to "ingredient 399" sort in numeric order, so the first
    // finding in the line is known.
    for (int i = 0; i < 400; ++i)
        verdict.reasons.insert(QStringLiteral("ingredient %1").arg(i, 3, 10, QLatin1Char('0')),
            QStringLiteral("Animal-derived ingredient"));
    ProductFacts product = fullProduct();
    // A 3000-unit name is too long to keep whole at either limit.
    product.product_name = filled(QStringLiteral("Long name "), 3000);
    // Emoji are two code units and an accented letter two characters: no cut may part them.
    const QString details = filled(QStringLiteral("e\u0301 & <\U0001F95A> "), ReportTypes::MaxDetailsLength).trimmed();

    // At the chat's limit the description fits once the name and the findings give way. At 900 it
    // cannot fit and is cut.
    struct Case
    {
        const char *name;
        int maxLength;
        bool detailsWhole;
    };
    const Case cases[] = {{"the chat's limit", ReportMessage::maxMessageLength, true}, {"a tighter limit", 900, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QString> fitted
            = ReportMessage::message(product, draftWith(details), verdict, fixedEnvironment(), c.maxLength);
        ASSERT_TRUE(fitted.has_value());
        const QString &message = *fitted;

        EXPECT_LE(shownLength(message), c.maxLength);
        // isValidUtf16 fails on a lone surrogate, which is what a cut through an emoji's pair
        // would leave behind.
        EXPECT_TRUE(message.isValidUtf16());
        // The name keeps its start, however tight the limit.
        const QString name = lineAfter(message, QStringLiteral("Product: "));
        // However tight the limit, the name keeps at least 40 characters before its ellipsis.
        ASSERT_TRUE(name.endsWith(ReportMessage::ellipsis)) << qPrintable(name.right(20));
        EXPECT_TRUE(product.product_name->startsWith(name.chopped(ReportMessage::ellipsis.size())));
        EXPECT_GE(characterCount(name.chopped(ReportMessage::ellipsis.size())), 40);
        const QString findings = lineAfter(message, QStringLiteral("Verdict Findings: "));
        // The findings are cut in both cases, 400 findings being too long for either limit.
        EXPECT_TRUE(findings.endsWith(ReportMessage::ellipsis));
        EXPECT_EQ(
            lineAfter(message, QStringLiteral("Current App Verdict: ")), QStringLiteral("nonVegan (high confidence)"));
        EXPECT_TRUE(message.endsWith(QStringLiteral("\u23F0 Time: 1/31/25 9:05 AM")));
        const QString sentDetails = lineAfter(message, QStringLiteral("User Details: "));
        if (c.detailsWhole) {
            EXPECT_GE(shownLength(message), c.maxLength - 3);
            EXPECT_EQ(sentDetails, details);
            // The first finding leads the line, so the findings were cut at their end, not dropped
            // from their start.
            EXPECT_TRUE(findings.startsWith(QStringLiteral("ingredient 000: Animal-derived ingredient; ")));
        } else {
            // The words' room counts the findings as an ellipsis; what the longest choices would have taken and
            // these do not is left to the product's texts and the findings.
            EXPECT_LT(findings.size(), 200);
            EXPECT_TRUE(details.startsWith(sentDetails));
            // At 900, more than 100 units of the description survive, so it is cut only as far as
            // the room forces, not dropped.
            EXPECT_GT(sentDetails.size(), 100);
            EXPECT_LT(sentDetails.size(), details.size());
            // The kept size is the cut's position in the original details, which is why the
            // boundary is checked there.
            EXPECT_TRUE(isCharacterBoundary(details, sentDetails.size())) << "a character was split";
        }
    }
}

// A description of 2,000 characters as the user sees them can take many more code units than the chat allows. A
// report still names its product (the barcode whole, or the start of a damaged one, and the start of the name)
// and keeps the issue, the verdict, the versions and the time, and as much of the user's words as the room left
// holds: exactly what sentDetails() says, the same start the form shows, ending between two characters.
TEST_F(ReportMessageTest, AReportAlwaysNamesItsProductAndKeepsTheStartOfTheWords)
{
    // Each is one user-perceived character of several code units: 2 for the emoji, 11 for the
    // family, 4 for the flag, 4 for the skin-toned emoji and 2 for the accented letter.
    const QString emoji = QStringLiteral("\U0001F600");
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
    const QString flag = QStringLiteral("\U0001F1EB\U0001F1F7");
    const QString skinTone = QStringLiteral("\U0001F44D\U0001F3FD");
    const QString eAcute = QStringLiteral("e\u0301");
    // Cycles through the pieces count times. Each piece is one character, so the result has
    // exactly count characters, whatever its size in units.
    const auto repeated = [](const QStringList &cycle, int count) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += cycle.at(i % cycle.size());
        return text;
    };
    // The form's maximum is in user-perceived characters, so each description has 2000 characters,
    // while its size ranges from 2000 to 22000 units.
    const int limit = ReportTypes::MaxDetailsLength;
    struct Description
    {
        const char *name;
        QString text;
        bool fits;
    };
    // The first two descriptions are one unit per character, and each of their markup characters
    // counts once as shown, so they fit. Every other description exceeds the room and is cut.
    const Description descriptions[] = {
        {"plain letters", repeated({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral(" ")}, limit), true},
        {"letters and markup", repeated({QStringLiteral("a"), QStringLiteral("&"), QStringLiteral("<")}, limit), true},
        {"emoji", emoji.repeated(limit), false},
        {"joined families", family.repeated(limit), false},
        {"flags", flag.repeated(limit), false},
        {"skin-toned emoji", skinTone.repeated(limit), false},
        {"mixed", repeated({emoji, flag, QStringLiteral("&"), family, skinTone, eAcute, QStringLiteral("x")}, limit),
            false},
    };

    // Every text the product has is long, so all of them give way at once and the room left for
    // the words is the smallest of these cases.
    ProductFacts longTexts = fullProduct();
    longTexts.product_name = filled(QStringLiteral("Crunchy Oat & Honey <Bar> with Dark Chocolate, "), 5000);
    longTexts.brands = filled(QStringLiteral("Müsli Co & Partners "), 2000);
    longTexts.categories = filled(QStringLiteral("Snacks, Sweet snacks, "), 3000);
    longTexts.ingredients = filled(QStringLiteral("oats <12%>, honey & milk, "), 3000);
    longTexts.labels = QStringList {filled(QStringLiteral("en:organic "), 2000)};
    longTexts.additives_tags = QStringList {filled(QStringLiteral("en:e330 "), 1000)};
    ProductFacts damagedBarcode = fullProduct();
    // The barcode is 5000 units holding markup, so the identity cut must both keep whole
    // characters and never split an entity.
    damagedBarcode.code = filled(QStringLiteral("4006040008703 <&> "), 5000);
    ProductFacts emojiName = fullProduct();
    // 300 emoji are 600 units, so a cut of the name can only fall between surrogate pairs.
    emojiName.product_name = QStringLiteral("\U0001F95B").repeated(300);
    struct ProductCase
    {
        const char *name;
        ProductFacts facts;
    };
    const ProductCase products[] = {
        {"short texts", fullProduct()},
        {"long texts", longTexts},
        {"a damaged barcode", damagedBarcode},
        {"a name of emoji", emojiName},
        {"nothing known", ProductFacts {}},
    };

    for (const ProductCase &p : products) {
        for (const Description &d : descriptions) {
            SCOPED_TRACE(testing::Message() << p.name << ", " << d.name);
            const ReportMessage::Draft draft = draftWith(d.text);
            const std::optional<QString> message = ReportMessage::compose(p.facts, draft, fixedEnvironment());
            ASSERT_TRUE(message.has_value());
            EXPECT_LE(shownLength(*message), ReportMessage::maxMessageLength);
            EXPECT_TRUE(message->isValidUtf16());

            // What identifies the product.
            const QString barcode = lineAfter(*message, QStringLiteral("Barcode: "));
            // An absent code shows its fallback, which is short enough to be expected whole.
            const QString storedCode = p.facts.code.value_or(QStringLiteral("Unknown Barcode"));
            // identityCharacters is used here as the length up to which a code must arrive whole;
            // a longer one must keep at least 40 characters before its ellipsis.
            if (storedCode.size() <= ReportMessage::identityCharacters) {
                EXPECT_EQ(barcode, storedCode);
            } else {
                ASSERT_TRUE(barcode.endsWith(ReportMessage::ellipsis));
                EXPECT_TRUE(storedCode.startsWith(barcode.chopped(ReportMessage::ellipsis.size())));
                EXPECT_GE(characterCount(barcode.chopped(ReportMessage::ellipsis.size())), 40);
            }
            const QString name = lineAfter(*message, QStringLiteral("Product: "));
            const QString storedName = p.facts.product_name.value_or(QStringLiteral("Unknown product"));
            // The name may arrive whole or cut depending on the room. When cut, it must keep its
            // start.
            if (name != storedName) {
                ASSERT_TRUE(name.endsWith(ReportMessage::ellipsis)) << qPrintable(name.right(20));
                EXPECT_TRUE(storedName.startsWith(name.chopped(ReportMessage::ellipsis.size())));
                EXPECT_GE(characterCount(name.chopped(ReportMessage::ellipsis.size())), 40);
            }
            EXPECT_EQ(lineAfter(*message, QStringLiteral("Issue Type: ")),
                QStringLiteral("Wrong vegan status (wrongVeganStatus)"));
            EXPECT_FALSE(lineAfter(*message, QStringLiteral("Current App Verdict: ")).isEmpty());
            EXPECT_TRUE(message->endsWith(QStringLiteral("\n\U0001F4F1 App Version: 2.3.0 (4f2a9c1b7e30)\n"
                                                         "\U0001F4F2 System Version: Fedora Linux 40 (Workstation "
                                                         "Edition)\n\u23F0 Time: 1/31/25 9:05 AM")));

            // The user's words: what sentDetails() says, a start of what was typed, between two characters.
            const ReportMessage::SentDetails sent = ReportMessage::sentDetails(p.facts, draft, fixedEnvironment());
            // sentDetails is called on its own with the same inputs. Matching compose's line ties
            // what the form shows to what is sent.
            const QString words = lineAfter(*message, QStringLiteral("User Details: "));
            EXPECT_EQ(words.toStdString(), sent.text.toStdString());
            // cut is set exactly for the descriptions that do not fit.
            EXPECT_EQ(sent.cut, !d.fits);
            if (d.fits) {
                EXPECT_EQ(words, d.text.trimmed());
                continue;
            }
            EXPECT_TRUE(d.text.startsWith(words));
            EXPECT_TRUE(isCharacterBoundary(d.text, words.size())) << "a character was split";
            // Cut no further than the room asks, and the room is most of the message.
            EXPECT_LE(words.size(), sent.room);
            // Adding the next whole character would exceed the room, so the cut is as late as
            // possible. room is measured like words.size(), in shown code units.
            EXPECT_GT(words.size() + characterSizeAt(d.text, words.size()), sent.room);
            // Even with every product text long, the room for the words is more than three
            // quarters of the limit, because those texts give way first.
            EXPECT_GT(sent.room, ReportMessage::maxMessageLength * 3 / 4);
        }
    }
}

// The room for the words depends on the product and the run only: the form measures the description before the
// user's last choices and well before the report goes, and what it shows must be what is sent.
TEST_F(ReportMessageTest, TheWordsSentDoNotDependOnTheChoicesOrTheTime)
{
    // 2000 flags are 8000 units, so the description is always cut.
    const QString details = QStringLiteral("\U0001F1EB\U0001F1F7").repeated(ReportTypes::MaxDetailsLength);
    const ReportMessage::SentDetails measured
        = ReportMessage::sentDetails(fullProduct(), draftWith(details), fixedEnvironment());
    ASSERT_TRUE(measured.cut);
    // Formatted with the fixed locale, these give "1/1/25 1:05 AM" (14 characters) and "12/31/25
    // 11:59 PM" (17), against 15 for the measuring call's time.
    const QDateTime times[] = {
        QDateTime(QDate(2025, 1, 1), QTime(1, 5), QTimeZone::utc()),
        QDateTime(QDate(2025, 12, 31), QTime(23, 59), QTimeZone::utc()),
    };
    // Every issue and expected status is tried, so the expected-status line both appears and
    // disappears. The room measured once must already allow for the longest choices, which the
    // shown-length check confirms in every combination.
    for (const ProductReportIssue issue : allProductReportIssues) {
        for (const ReportedVeganStatus status : allReportedVeganStatuses) {
            for (const QDateTime &time : times) {
                SCOPED_TRACE(testing::Message()
                    << ReportTypes::rawValue(issue).toStdString() << ", " << ReportTypes::rawValue(status).toStdString()
                    << ", " << time.toString(Qt::ISODate).toStdString());
                ReportMessage::Environment environment = fixedEnvironment();
                environment.time = time;
                const ReportMessage::Draft draft = draftWith(details, issue, status);
                EXPECT_EQ(ReportMessage::sentDetails(fullProduct(), draft, environment).text, measured.text);
                const std::optional<QString> message = ReportMessage::compose(fullProduct(), draft, environment);
                ASSERT_TRUE(message.has_value());
                EXPECT_EQ(lineAfter(*message, QStringLiteral("User Details: ")), measured.text);
                EXPECT_LE(shownLength(*message), ReportMessage::maxMessageLength);
            }
        }
    }
}

// A damaged store may hold anything in any field, the barcode included: each gives way like the product's other
// texts, and every line of the report arrives, the user's words whole.
TEST_F(ReportMessageTest, EveryProductFieldGivesWayBeforeTheUsersWords)
{
    const QString details = QStringLiteral("The barcode field is garbage.");
    // The same 5000-unit text, full of markup, damages each field in turn.
    const QString longText = filled(QStringLiteral("4006040008703 <&> "), 5000);
    struct Case
    {
        const char *field;
        // A plain function pointer is enough because the lambdas below capture nothing and so
        // convert to one.
        void (*damage)(ProductFacts &, const QString &);
        const char *prefix;
    };
    const Case cases[] = {
        {"barcode", [](ProductFacts &p, const QString &t) { p.code = t; }, "Barcode: "},
        {"brand", [](ProductFacts &p, const QString &t) { p.brands = t; }, "Brand: "},
        {"categories", [](ProductFacts &p, const QString &t) { p.categories = t; }, "Categories: "},
        {"labels", [](ProductFacts &p, const QString &t) { p.labels = QStringList {t}; }, "Labels: "},
        {"analysis tags", [](ProductFacts &p, const QString &t) { p.ingredients_analysis_tags = QStringList {t}; },
            "Ingredient Analysis Tags: "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        ProductFacts product = fullProduct();
        c.damage(product, longText);
        const std::optional<QString> message = ReportMessage::compose(product, draftWith(details), fixedEnvironment());

        ASSERT_TRUE(message.has_value());
        EXPECT_LE(shownLength(*message), ReportMessage::maxMessageLength);
        const QString damaged = lineAfter(*message, QString::fromLatin1(c.prefix));
        EXPECT_TRUE(damaged.endsWith(ReportMessage::ellipsis)) << qPrintable(damaged.right(20));
        EXPECT_TRUE(longText.startsWith(damaged.chopped(ReportMessage::ellipsis.size())));
        // Only the damaged field is cut; the ordinary name still arrives whole.
        EXPECT_EQ(lineAfter(*message, QStringLiteral("Product: ")), *fullProduct().product_name);
        EXPECT_EQ(lineAfter(*message, QStringLiteral("Issue Type: ")),
            QStringLiteral("Wrong vegan status (wrongVeganStatus)"));
        EXPECT_FALSE(lineAfter(*message, QStringLiteral("Current App Verdict: ")).isEmpty());
        // The findings line stays in the message, and is not empty, with one field damaged.
        EXPECT_FALSE(lineAfter(*message, QStringLiteral("Verdict Findings: ")).isEmpty());
        EXPECT_EQ(lineAfter(*message, QStringLiteral("User Details: ")), details);
        EXPECT_TRUE(message->endsWith(QStringLiteral("\n\U0001F4F1 App Version: 2.3.0 (4f2a9c1b7e30)\n"
                                                     "\U0001F4F2 System Version: Fedora Linux 40 (Workstation "
                                                     "Edition)\n\u23F0 Time: 1/31/25 9:05 AM")));
    }
}

// What may not give way (the issue, the verdict, the versions, the time) can, in a broken run, be too long by
// itself: then no message is made, rather than one without its end.
TEST_F(ReportMessageTest, AMessageThatCannotFitIsNotMade)
{
    ReportMessage::Environment environment = fixedEnvironment();
    // The system version alone is as long as the limit, so the lines that may not give way exceed
    // it on their own.
    environment.systemVersion = filled(QStringLiteral("Linux "), ReportMessage::maxMessageLength);
    EXPECT_FALSE(ReportMessage::compose(fullProduct(), draftWith(QStringLiteral("Milk")), environment).has_value());

    // Just within the limit, it is made whole.
    const qsizetype room = ReportMessage::maxMessageLength
        - shownLength(*ReportMessage::compose(fullProduct(), draftWith(QStringLiteral("Milk")), fixedEnvironment()));
    // The gap between the limit and an ordinary message with the same details is filled with
    // one-unit characters, so the message lands exactly on the limit.
    environment.systemVersion = fixedEnvironment().systemVersion + QString(room, u'x');
    const std::optional<QString> full
        = ReportMessage::compose(fullProduct(), draftWith(QStringLiteral("Milk")), environment);
    ASSERT_TRUE(full.has_value());
    // Exactly at the limit the message is still made, so the bound is inclusive.
    EXPECT_EQ(shownLength(*full), ReportMessage::maxMessageLength);
    EXPECT_EQ(lineAfter(*full, QStringLiteral("User Details: ")), QStringLiteral("Milk"));
}

// Blank includes separators beyond ASCII whitespace: a no-break space, a line separator and an
// ideographic space. Details made only of these compose no message.
TEST_F(ReportMessageTest, BlankDetailsComposeNothing)
{
    for (const QString &details :
        {QString(), QStringLiteral("   "), QStringLiteral("\n\t \r\n"), QStringLiteral("\u00A0\u2028\u3000")}) {
        SCOPED_TRACE(codePoints(details).toStdString());
        EXPECT_FALSE(ReportMessage::compose(fullProduct(), draftWith(details), fixedEnvironment()).has_value());
    }
}

// Each other issue is paired with some status, so the test shows the expected status is ignored
// unless the issue is a wrong vegan status.
TEST_F(ReportMessageTest, ExpectedStatusLineOnlyForAWrongVeganStatus)
{
    struct Case
    {
        ProductReportIssue issue;
        ReportedVeganStatus expected;
        const char *issueLine;
        const char *expectedLine; ///< null: no such line
    };
    const Case cases[] = {
        {ProductReportIssue::WrongVeganStatus, ReportedVeganStatus::NotSure, "Wrong vegan status (wrongVeganStatus)",
            "Not sure (notSure)"},
        {ProductReportIssue::WrongVeganStatus, ReportedVeganStatus::Vegan, "Wrong vegan status (wrongVeganStatus)",
            "Vegan (vegan)"},
        {ProductReportIssue::WrongVeganStatus, ReportedVeganStatus::MayContain, "Wrong vegan status (wrongVeganStatus)",
            "May contain animal products (mayContain)"},
        {ProductReportIssue::MissingIngredients, ReportedVeganStatus::Vegan,
            "Missing or wrong ingredients (missingIngredients)", nullptr},
        {ProductReportIssue::WrongProductDetails, ReportedVeganStatus::NonVegan,
            "Wrong product details (wrongProductDetails)", nullptr},
        {ProductReportIssue::Other, ReportedVeganStatus::NotSure, "Something else (other)", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.issueLine);
        // plainText takes the verdict as an argument; the placeholder verdict fills the verdict
        // lines here.
        const QString message = ReportMessage::plainText(fullProduct(),
            draftWith(QStringLiteral("d"), c.issue, c.expected), VeganVerdict::placeholder(), fixedEnvironment());
        // The line breaks on both sides anchor the match to a whole line.
        const QString issueLine = QStringLiteral("\n\U0001F50E Issue Type: ") + QLatin1String(c.issueLine) + u'\n';
        if (c.expectedLine) {
            // The expected-status line must sit directly between the issue line and the verdict
            // line.
            EXPECT_TRUE(message.contains(issueLine + QStringLiteral("\u2705 User Expected Status: ")
                + QLatin1String(c.expectedLine) + QStringLiteral("\n\U0001F9ED Current App Verdict: ")));
        } else {
            EXPECT_TRUE(message.contains(issueLine + QStringLiteral("\U0001F9ED Current App Verdict: ")));
            EXPECT_FALSE(message.contains(QStringLiteral("User Expected Status")));
        }
    }
}

// Present but empty is not absent: no fallback, the prefix is followed directly by the next line.
TEST_F(ReportMessageTest, EmptyAttributesAreWrittenEmptyAndBlankListsAsNone)
{
    // Text fields present but empty write nothing after their prefix. Blank ingredients and lists
    // with only blank entries write "None", the same as absent ones.
    ProductFacts product;
    product.product_name = QString();
    product.code = QString();
    product.brands = QString();
    product.categories = QString();
    product.ingredients = QStringLiteral(" \n ");
    product.additives_tags = QStringList {};
    product.labels = QStringList {QStringLiteral(" "), QString()};
    product.ingredients_analysis_tags = QStringList {QStringLiteral("\n")};

    // A default VeganVerdict has no sources or findings, so both of its lines show "None".
    const QString message
        = ReportMessage::plainText(product, draftWith(QStringLiteral("d")), VeganVerdict {}, fixedEnvironment());

    for (const QString &piece : {
             QStringLiteral("\U0001F4E6 Product: \n\U0001F3F7\uFE0F Barcode: \n\U0001F3E2 Brand: \n"
                            "\U0001F4C1 Categories: \n\n"),
             QStringLiteral("Verdict Sources: None\n\U0001F4CC Verdict Findings: None\n"),
             QStringLiteral("Analysis Tags: None\n\U0001F3F7\uFE0F Labels: None\n\u2795 Additives: None\n"
                            "\U0001F9FE Ingredients: None\n"),
         }) {
        EXPECT_TRUE(message.contains(piece)) << codePoints(piece).toStdString();
    }
}

// Sources and findings are sorted, whatever order the verdict holds them in; a finding in both maps is
// written once, with its reason.
TEST_F(ReportMessageTest, VerdictLinesSortSourcesAndMergeFindings)
{
    VeganVerdict verdict;
    verdict.status = VeganVerdict::Status::mayContain;
    verdict.confidence = VeganVerdict::Confidence::medium;
    // The sources are given unsorted. The reasons and warnings share the key "milk": its reason is
    // written and its warning text is not. E471 has an empty warning, so only its key is written.
    verdict.sources = {Source::veganLabel, Source::openFoodFacts, Source::localHeuristic};
    verdict.reasons = {{QStringLiteral("milk"), QStringLiteral("Animal-derived")},
        {QStringLiteral("E120"), QStringLiteral("Carmine")}};
    verdict.warnings = {{QStringLiteral("milk"), QStringLiteral("Check the source")}, {QStringLiteral("E471"), {}}};

    const QString message
        = ReportMessage::plainText(fullProduct(), draftWith(QStringLiteral("d")), verdict, fixedEnvironment());

    EXPECT_TRUE(
        message.contains(QStringLiteral("\U0001F9ED Current App Verdict: mayContain (medium confidence)\n"
                                        "\U0001F9E9 Verdict Sources: localHeuristic, openFoodFacts, veganLabel\n"
                                        "\U0001F4CC Verdict Findings: E120: Carmine; E471; milk: Animal-derived\n")));
}

// listText trims each entry, drops blank ones, and keeps stored order and duplicates. When nothing
// is left, it returns the fallback argument.
TEST(ReportMessageHelpersTest, ListText)
{
    struct Case
    {
        std::optional<QStringList> list;
        QString expected;
    };
    const Case cases[] = {
        {std::nullopt, QStringLiteral("None")},
        {QStringList {}, QStringLiteral("None")},
        {QStringList {QStringLiteral(" "), QStringLiteral("\n\t"), QString()}, QStringLiteral("None")},
        {QStringList {QStringLiteral(" en:vegan \n")}, QStringLiteral("en:vegan")},
        // Stored order, not sorted; inner blanks stay.
        {QStringList {QStringLiteral("z tag"), QStringLiteral(""), QStringLiteral("a")}, QStringLiteral("z tag, a")},
        {QStringList {QStringLiteral("a"), QStringLiteral("a")}, QStringLiteral("a, a")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(ReportMessage::listText(c.list, QStringLiteral("None")), c.expected);
    }
    // The fallback is returned as given, not a fixed word.
    EXPECT_EQ(ReportMessage::listText(std::nullopt, QStringLiteral("fallback")), QStringLiteral("fallback"));
}

// Findings are joined as "key: explanation" with "; " between them, in sorted order.
TEST(ReportMessageHelpersTest, FindingsText)
{
    struct Case
    {
        const char *name;
        QMap<QString, QString> findings;
        QString expected;
    };
    const Case cases[] = {
        {"none", {}, QStringLiteral("None")},
        {"empty explanation writes the key alone", {{QStringLiteral("E471"), QString()}}, QStringLiteral("E471")},
        {"keys and explanations are not trimmed", {{QStringLiteral(" milk "), QStringLiteral(" dairy ")}},
            QStringLiteral(" milk :  dairy ")},
        {"case-sensitive: capitals first", {{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("Z"), {}}},
            QStringLiteral("Z; a: 1")},
        // A precomposed é decomposes to e and an accent, so it sorts between e and f, not after z.
        {"canonical decomposition",
            {{QStringLiteral("f"), {}}, {QStringLiteral("\u00E9"), {}}, {QStringLiteral("e"), {}},
                {QStringLiteral("z"), {}}},
            QStringLiteral("e; \u00E9; f; z")},
        // By code point: U+FF21 comes before U+1F95A, although its UTF-16 unit is larger than the high surrogate.
        {"code points, not UTF-16 units", {{QStringLiteral("\U0001F95A egg"), {}}, {QStringLiteral("\uFF21"), {}}},
            QStringLiteral("\uFF21; \U0001F95A egg")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReportMessage::findingsText(c.findings), c.expected);
    }
}

// The limit is in user-perceived characters, and the ellipsis is added beyond it. A cut result
// therefore has limit characters plus "...".
TEST(ReportMessageHelpersTest, IngredientsTextCutsWholeCharacters)
{
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"); // one character
    const QString flag = QStringLiteral("\U0001F1EB\U0001F1F7"); // one character
    const QString eAcute = QStringLiteral("e\u0301"); // one character
    struct Case
    {
        const char *name;
        std::optional<QString> text;
        int limit;
        QString expected;
    };
    const Case cases[] = {
        {"absent", std::nullopt, 3, QStringLiteral("None")},
        {"blank", QStringLiteral(" \n\t "), 3, QStringLiteral("None")},
        {"trimmed, at the limit", QStringLiteral("  abc\n"), 3, QStringLiteral("abc")},
        {"one beyond the limit", QStringLiteral("abcd"), 3, QStringLiteral("abc...")},
        {"inner line breaks stay", QStringLiteral("a\nbcd"), 3, QStringLiteral("a\nb...")},
        {"a joined emoji counts once", family + QStringLiteral("ab"), 2, family + QStringLiteral("a...")},
        {"a joined emoji is not split", QStringLiteral("a") + family + QStringLiteral("b"), 2,
            QStringLiteral("a") + family + QStringLiteral("...")},
        {"flags count once", flag + flag + flag, 2, flag + flag + QStringLiteral("...")},
        {"combining accents stay with their letter", eAcute + eAcute + eAcute, 2,
            eAcute + eAcute + QStringLiteral("...")},
        {"emoji at the limit", flag + eAcute + family, 3, flag + eAcute + family},
        {"1200 sent whole", QString(1200, u'a'), 1200, QString(1200, u'a')},
        {"1201 cut to 1200", QString(1201, u'a'), 1200, QString(1200, u'a') + QStringLiteral("...")},
        {"1201 accented letters cut to 1200", eAcute.repeated(1201), 1200,
            eAcute.repeated(1200) + QStringLiteral("...")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReportMessage::ingredientsText(c.text, QStringLiteral("None"), c.limit), c.expected);
    }
}

// Only "&", "<" and ">" are escaped; quotation marks and apostrophes pass through unchanged.
TEST(ReportMessageHelpersTest, EscapeHtml)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("plain \"text\" 'quoted'"), QStringLiteral("plain \"text\" 'quoted'")},
        {QStringLiteral("<b>a & b</b>"), QStringLiteral("&lt;b&gt;a &amp; b&lt;/b&gt;")},
        // Already escaped text arrives as written, entities and all.
        {QStringLiteral("&amp; &lt;"), QStringLiteral("&amp;amp; &amp;lt;")},
        {QStringLiteral("\U0001F331<"), QStringLiteral("\U0001F331&lt;")},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(ReportMessage::escapeHtml(text), expected) << text.toStdString();
}

// maxLength is in UTF-16 units, with the dots included. The cut steps back to a character boundary
// and drops blanks before the dots. For example "abcdefghijk" at 10 keeps 7 units plus "...".
TEST(ReportMessageHelpersTest, ShortenedNeverBreaksACharacter)
{
    const QString emoji = QStringLiteral("\U0001F600"); // two UTF-16 units
    struct Case
    {
        const char *name;
        QString text;
        int maxLength;
        QString expected;
    };
    const Case cases[] = {
        {"at the limit, whole", QStringLiteral("abcdefghij"), 10, QStringLiteral("abcdefghij")},
        {"one over, cut with room for the dots", QStringLiteral("abcdefghijk"), 10, QStringLiteral("abcdefg...")},
        {"cut would split a surrogate pair", QStringLiteral("abcdef") + emoji + QStringLiteral("xyz"), 10,
            QStringLiteral("abcdef...")},
        {"a pair that fits stays", QStringLiteral("abcde") + emoji + QStringLiteral("wxyz"), 10,
            QStringLiteral("abcde") + emoji + QStringLiteral("...")},
        {"cut would part an accent from its letter", QStringLiteral("abcdefe\u0301xyz"), 10,
            QStringLiteral("abcdef...")},
        {"markup is text like any other", QStringLiteral("<b>a & b</b>"), 9, QStringLiteral("<b>a &...")},
        {"no blanks before the dots", QStringLiteral("ab \n cdefgh"), 8, QStringLiteral("ab...")},
        {"no room but for the dots", QStringLiteral("abcdef"), 3, QStringLiteral("...")},
        {"never shorter than the dots", QStringLiteral("abcdef"), 1, QStringLiteral("...")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString cut = ReportMessage::shortened(c.text, c.maxLength);
        EXPECT_EQ(cut.toStdString(), c.expected.toStdString());
        // The result is never shorter than the dots: a maxLength under 3 still returns "...".
        EXPECT_LE(cut.size(), std::max(c.maxLength, 3));
    }
}

// Entities decode to one character, or two beyond the basic plane; tags count nothing; anything
// malformed is counted as written.
TEST(ReportMessageHelpersTest, CountedLengthIsWhatTheChatShows)
{
    struct Case
    {
        const char *name;
        QString html;
        qsizetype counted;
    };
    const Case cases[] = {
        {"plain", QStringLiteral("abc\n"), 4},
        {"the three entities we write", QStringLiteral("&amp;&lt;&gt;"), 3},
        {"quotation mark", QStringLiteral("&quot;x&quot;"), 3},
        {"numeric entities", QStringLiteral("&#38;&#x26;&#X3C;"), 3},
        {"an entity beyond the basic plane counts two", QStringLiteral("&#x1F600;"), 2},
        {"a character beyond the basic plane counts two", QStringLiteral("\U0001F600"), 2},
        {"tags count nothing", QStringLiteral("<b>bold</b> <a href=\"x\">link</a>"), 9},
        {"a bare ampersand counts itself", QStringLiteral("a & b"), 5},
        {"an unknown entity counts as written", QStringLiteral("&nbsp;"), 6},
        {"an entity without its end counts as written", QStringLiteral("&amp"), 4},
        {"a code point out of range counts as written", QStringLiteral("&#x110000;"), 10},
        {"a lone less-than sign counts itself", QStringLiteral("a < b"), 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReportMessage::countedLength(c.html), c.counted);
    }
}

} // namespace
