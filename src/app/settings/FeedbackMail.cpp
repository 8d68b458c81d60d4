#include "app/settings/FeedbackMail.h"

#include "platform/BuildInfo.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QSysInfo>
#include <QUrl>

#include <sys/utsname.h>

namespace ostrel {

namespace {

QString unknownIfEmpty(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("Unknown") : text;
}

struct Wording
{
    const char *prompt;
    int lineFeeds;
    const char *firstFactKey;
    const char *subjectKey;
};

Wording wording(FeedbackMail::Kind kind)
{
    switch (kind) {
    case FeedbackMail::Kind::BugReport:
        return {"bug_email_prompt", 4, "device_model", "bug_report_subject"};
    case FeedbackMail::Kind::Feedback:
        break;
    }
    return {"feedback_email_prompt", 3, "device_brand", "app_feedback_subject"};
}

} // namespace

FeedbackMail::Facts FeedbackMail::Facts::current(const QString &supportAddress)
{
    Facts facts;
    facts.deviceName = systemName();
    // The same words the correction reports use, so support reads one description of a machine. Without an
    // os-release file Qt names the kernel instead.
    facts.systemVersion = QSysInfo::prettyProductName();
    if (facts.systemVersion.isEmpty())
        facts.systemVersion = QSysInfo::kernelVersion();
    facts.shortVersion = QCoreApplication::applicationVersion();
    facts.build = buildIdentifier();
    utsname names {};
    if (uname(&names) == 0)
        facts.machine = QByteArray(names.machine); // up to the terminating zero
    facts.supportAddress = supportAddress;
    return facts;
}

QString FeedbackMail::systemName()
{
    // The program is built for Linux desktops only; the User-Agent of the product lookup says the same.
    return QStringLiteral("Linux");
}

QString FeedbackMail::machineText(const QByteArray &machine)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(machine);
    if (machine.isEmpty() || decoder.hasError())
        return QStringLiteral("Unknown Model");
    return text;
}

QString FeedbackMail::subject(Kind kind, const TextLookup &lookup)
{
    return lookup(wording(kind).subjectKey);
}

QString FeedbackMail::body(Kind kind, const Facts &facts, const TextLookup &lookup)
{
    const Wording words = wording(kind);
    const auto line = [&](const char *key, const QString &value) {
        return lookup(key) + QStringLiteral(": ") + value + QLatin1Char('\n');
    };
    return lookup(words.prompt) + QString(words.lineFeeds, QLatin1Char('\n'))
        + line(words.firstFactKey, unknownIfEmpty(facts.deviceName))
        + line("specific_model", machineText(facts.machine)) + line("ios_version", unknownIfEmpty(facts.systemVersion))
        + line("app_version",
            unknownIfEmpty(facts.shortVersion) + QStringLiteral(" (") + unknownIfEmpty(facts.build) + QLatin1Char(')'));
}

QString FeedbackMail::link(Kind kind, const Facts &facts, const TextLookup &lookup)
{
    return QStringLiteral("mailto:") + facts.supportAddress + QStringLiteral("?subject=")
        + encoded(subject(kind, lookup)) + QStringLiteral("&body=") + encoded(body(kind, facts, lookup));
}

QString FeedbackMail::encoded(const QString &text)
{
    // Qt leaves exactly the unreserved characters of RFC 3986 as they are and writes upper-case digits.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString FeedbackMail::localised(const char *key)
{
    return qtTrId(key);
}

} // namespace ostrel
