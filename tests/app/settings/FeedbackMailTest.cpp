#include "app/settings/FeedbackMail.h"

#include "platform/Localisation.h"

#include <QCoreApplication>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/utsname.h>

namespace ostrel {
namespace {

// Keys shown as themselves, as a run without translations shows them.
QString bareKey(const char *key)
{
    return QString::fromLatin1(key);
}

FeedbackMail::Facts fixedFacts()
{
    FeedbackMail::Facts facts;
    facts.deviceName = QStringLiteral("Linux");
    facts.systemVersion = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    facts.shortVersion = QStringLiteral("2.1");
    facts.build = QStringLiteral("7");
    facts.machine = "x86_64";
    facts.supportAddress = QStringLiteral("support@ostrel.example");
    return facts;
}

// The whole link with the English texts: the prompt, the empty lines for the user's words (three and two),
// every fact line, and nothing of the texts left unencoded.
TEST(FeedbackMail, EnglishLinksAreExactlyTheGoldenOnes)
{
    const Localisation english(QStringLiteral("en"));
    const struct
    {
        FeedbackMail::Kind kind;
        const char *golden;
    } cases[] = {
        {FeedbackMail::Kind::BugReport,
            "mailto:support@ostrel.example?subject=Ostrel%20bug%20report&body=Please%20describe%20the%20problem%3A%20"
            "what%20you%20did%2C%20what%20you%20expected%20and%20what%20happened%20instead.%0A%0A%0A%0ASystem%3A%20"
            "Linux%0AMachine%3A%20x86_64%0ASystem%20version%3A%20Debian%20GNU%2FLinux%2012%20%28bookworm%29%0AOstrel%20"
            "version%3A%202.1%20%287%29%0A"},
        {FeedbackMail::Kind::Feedback,
            "mailto:support@ostrel.example?subject=Ostrel%20feedback&body=We%20would%20love%20to%20hear%20what%20you%20"
            "think%20of%20Ostrel.%20What%20do%20you%20like%2C%20and%20what%20could%20be%20better%3F%0A%0A%0ASystem%3A%"
            "20"
            "Linux%0AMachine%3A%20x86_64%0ASystem%20version%3A%20Debian%20GNU%2FLinux%2012%20%28bookworm%29%0AOstrel%20"
            "version%3A%202.1%20%287%29%0A"},
    };
    for (const auto &test : cases) {
        const QString link = FeedbackMail::link(test.kind, fixedFacts(), &FeedbackMail::localised);
        EXPECT_EQ(link, QString::fromLatin1(test.golden));
        // What the desktop is handed is the same text: parsing leaves every escape as it is.
        const QUrl url(link, QUrl::StrictMode);
        ASSERT_TRUE(url.isValid()) << url.errorString().toStdString();
        EXPECT_EQ(url.toEncoded(), QByteArray(test.golden));
    }
}

TEST(FeedbackMail, BodiesListTheFactsUnderTheRoomForTheUsersWords)
{
    const QString bug = FeedbackMail::body(FeedbackMail::Kind::BugReport, fixedFacts(), &bareKey);
    EXPECT_EQ(bug,
        QStringLiteral("bug_email_prompt\n\n\n\ndevice_model: Linux\nspecific_model: x86_64\n"
                       "ios_version: Debian GNU/Linux 12 (bookworm)\napp_version: 2.1 (7)\n"));
    const QString feedback = FeedbackMail::body(FeedbackMail::Kind::Feedback, fixedFacts(), &bareKey);
    EXPECT_EQ(feedback,
        QStringLiteral("feedback_email_prompt\n\n\ndevice_brand: Linux\nspecific_model: x86_64\n"
                       "ios_version: Debian GNU/Linux 12 (bookworm)\napp_version: 2.1 (7)\n"));
    EXPECT_EQ(FeedbackMail::subject(FeedbackMail::Kind::BugReport, &bareKey), QStringLiteral("bug_report_subject"));
    EXPECT_EQ(FeedbackMail::subject(FeedbackMail::Kind::Feedback, &bareKey), QStringLiteral("app_feedback_subject"));
}

// A version or a build that cannot be read is "Unknown", each on its own; so are an unknown system and release.
TEST(FeedbackMail, MissingFactsReadUnknownEachOnItsOwn)
{
    const struct
    {
        const char *version;
        const char *build;
        const char *line;
    } cases[] = {
        {"2.1", "7", "app_version: 2.1 (7)\n"},
        {"2.1", "", "app_version: 2.1 (Unknown)\n"},
        {"", "7", "app_version: Unknown (7)\n"},
        {"", "", "app_version: Unknown (Unknown)\n"},
    };
    for (const auto &test : cases) {
        FeedbackMail::Facts facts = fixedFacts();
        facts.shortVersion = QString::fromLatin1(test.version);
        facts.build = QString::fromLatin1(test.build);
        const QString body = FeedbackMail::body(FeedbackMail::Kind::BugReport, facts, &bareKey);
        EXPECT_TRUE(body.endsWith(QString::fromLatin1(test.line))) << body.toStdString();
    }

    FeedbackMail::Facts blank;
    EXPECT_EQ(FeedbackMail::body(FeedbackMail::Kind::Feedback, blank, &bareKey),
        QStringLiteral("feedback_email_prompt\n\n\ndevice_brand: Unknown\nspecific_model: Unknown Model\n"
                       "ios_version: Unknown\napp_version: Unknown (Unknown)\n"));
}

TEST(FeedbackMail, MachineIsItsUtf8TextOrUnknownModel)
{
    const struct
    {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"x86_64", QStringLiteral("x86_64")}, {"aarch64", QStringLiteral("aarch64")},
        {"r\xc3\xa4tsel", QStringLiteral("r\u00e4tsel")}, // valid UTF-8 beyond ASCII
        {"\xff\xfe", QStringLiteral("Unknown Model")}, // never UTF-8
        {"arm\xc3", QStringLiteral("Unknown Model")}, // cut in the middle of a character
        {"\xc0\xaf", QStringLiteral("Unknown Model")}, // an overlong "/"
        {"\xed\xa0\x80", QStringLiteral("Unknown Model")}, // an encoded surrogate
        {"", QStringLiteral("Unknown Model")}, // uname() gave nothing
    };
    for (const auto &test : cases) {
        EXPECT_EQ(FeedbackMail::machineText(test.bytes), test.text) << test.bytes.toHex().toStdString();
        FeedbackMail::Facts facts = fixedFacts();
        facts.machine = test.bytes;
        EXPECT_TRUE(FeedbackMail::body(FeedbackMail::Kind::BugReport, facts, &bareKey)
                        .contains(QStringLiteral("\nspecific_model: ") + test.text + QLatin1Char('\n')));
    }
}

// Only A-Z a-z 0-9 - . _ ~ pass; everything else, the link's own separators first, is escaped byte by byte.
TEST(FeedbackMail, EncodingLeavesOnlyUnreservedCharacters)
{
    const struct
    {
        QString text;
        const char *encoded;
    } cases[] = {
        {QStringLiteral("AZaz09-._~"), "AZaz09-._~"},
        {QStringLiteral("&"), "%26"},
        {QStringLiteral("="), "%3D"},
        {QStringLiteral("+"), "%2B"},
        {QStringLiteral("?"), "%3F"},
        {QStringLiteral("#"), "%23"},
        {QStringLiteral("%"), "%25"},
        {QStringLiteral(" \n"), "%20%0A"},
        {QStringLiteral("/:@!$'()*,;"), "%2F%3A%40%21%24%27%28%29%2A%2C%3B"},
        {QStringLiteral("\u00e9"), "%C3%A9"},
        {QStringLiteral("\u2713"), "%E2%9C%93"},
        {QStringLiteral("\U0001F41E"), "%F0%9F%90%9E"},
        {QString(), ""},
    };
    for (const auto &test : cases)
        EXPECT_EQ(FeedbackMail::encoded(test.text), QString::fromLatin1(test.encoded)) << test.encoded;
}

// A translation full of the link's separators cannot cut the mail short: the subject and the whole body reach
// the mail program, and the parts of the link are where they belong.
TEST(FeedbackMail, ATranslationWithSeparatorsKeepsTheMailWhole)
{
    Localisation language(QStringLiteral("zz"));
    ASSERT_EQ(language.language(), QStringLiteral("zz"));
    FeedbackMail::Facts facts = fixedFacts();
    facts.supportAddress.clear();
    facts.shortVersion.clear();
    facts.build.clear();
    facts.systemVersion.clear();
    facts.machine = "\xff";
    const QString link = FeedbackMail::link(FeedbackMail::Kind::BugReport, facts, &FeedbackMail::localised);
    EXPECT_EQ(link,
        QStringLiteral(
            "mailto:?subject=Bugs%20%26%20crashes%20%3D%20fix%3F%20%2B%20thanks&body=Was%20it%20slow%20%26%20"
            "did%20it%20crash%3F%20a%3Db%2Bc%20%231%20100%25%0A%0A%0A%0Adevice_model%3A%20Linux%0A"
            "specific_model%3A%20Unknown%20Model%0Aios_version%3A%20Unknown%0Aapp_version%3A%20Unknown%20"
            "%28Unknown%29%0A"));

    // Read back as a mail program reads the query: exactly two fields, each decoding to the whole text.
    const QUrl url(link, QUrl::StrictMode);
    ASSERT_TRUE(url.isValid()) << url.errorString().toStdString();
    const QStringList fields = url.query(QUrl::FullyEncoded).split(QLatin1Char('&'));
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(
        QUrl::fromPercentEncoding(fields.at(0).toLatin1()), QStringLiteral("subject=Bugs & crashes = fix? + thanks"));
    EXPECT_EQ(QUrl::fromPercentEncoding(fields.at(1).toLatin1()),
        QStringLiteral("body=") + FeedbackMail::body(FeedbackMail::Kind::BugReport, facts, &FeedbackMail::localised));
    EXPECT_TRUE(url.fragment().isNull());

    EXPECT_TRUE(
        FeedbackMail::link(FeedbackMail::Kind::Feedback, facts, &FeedbackMail::localised)
            .startsWith(QStringLiteral("mailto:?subject=R%C3%BCckmeldung%20%E2%9C%93%20f%C3%BCr%20Ostrel&body=")));
}

TEST(FeedbackMail, CurrentFactsNameThisSystemMachineAndBuild)
{
    const FeedbackMail::Facts facts = FeedbackMail::Facts::current(QStringLiteral("help@ostrel.example"));
    EXPECT_EQ(facts.deviceName, QStringLiteral("Linux"));
    EXPECT_FALSE(facts.systemVersion.isEmpty());
    utsname names {};
    ASSERT_EQ(uname(&names), 0);
    EXPECT_EQ(facts.machine, QByteArray(names.machine));
    EXPECT_EQ(facts.shortVersion, QCoreApplication::applicationVersion());
    // The build is configured (or the commit, or the project's version): never empty.
    EXPECT_FALSE(facts.build.isEmpty());
    EXPECT_EQ(facts.supportAddress, QStringLiteral("help@ostrel.example"));
}

} // namespace
} // namespace ostrel
