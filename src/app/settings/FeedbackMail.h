#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace ostrel {

/// The bug-report and feedback mails of the settings screen: a localised subject, a body that opens with a
/// localised prompt, leaves room for the user's words and then lists what support needs to know about the
/// program and the machine, all as one "mailto:" link for the desktop's mail program. The program sends
/// nothing itself.
///
/// Pure: the facts and the texts come in, the link goes out, so every line of it can be checked.
class FeedbackMail
{
public:
    enum class Kind
    {
        BugReport,
        Feedback,
    };

    /// What the mail tells support, read at the moment of the tap. Empty texts are written as "Unknown"
    /// (the machine as "Unknown Model").
    struct Facts
    {
        /// The system the program runs on, as the product lookup's User-Agent names it ("Linux").
        QString deviceName;
        /// The running system's name and release ("Debian GNU/Linux 12 (bookworm)").
        QString systemVersion;
        /// The application's version ("1.2.0").
        QString shortVersion;
        /// The identifier of the build (a release's build number or the commit).
        QString build;
        /// The hardware name uname() gives ("x86_64", "aarch64"), as the bytes it gives up to the terminating
        /// zero: they are not promised to be UTF-8.
        QByteArray machine;
        /// Where the mail goes; may be empty (see SettingsController).
        QString supportAddress;

        /// The facts of this run and this machine, for `supportAddress`.
        [[nodiscard]] static Facts current(const QString &supportAddress);
    };

    /// Looks a localisation key up; a key without a text gives the key itself.
    using TextLookup = std::function<QString(const char *key)>;

    /// The system the program is built for, as the product lookup's User-Agent names it.
    [[nodiscard]] static QString systemName();

    /// The machine identifier as text: the bytes read as UTF-8, or "Unknown Model" when they are not valid
    /// UTF-8 (or there are none).
    [[nodiscard]] static QString machineText(const QByteArray &machine);

    /// The localised subject.
    [[nodiscard]] static QString subject(Kind kind, const TextLookup &lookup);
    /// The body: the prompt, empty lines for the user's words (three in a bug report, two in feedback), then
    /// one "label: value" line each for the system, the machine, the system version and the application's
    /// version with its build in parentheses.
    [[nodiscard]] static QString body(Kind kind, const Facts &facts, const TextLookup &lookup);
    /// "mailto:<address>?subject=<subject>&body=<body>", subject and body percent-encoded (see encoded()).
    [[nodiscard]] static QString link(Kind kind, const Facts &facts, const TextLookup &lookup);

    /// `text` as UTF-8 with every byte but A-Z a-z 0-9 - . _ ~ written as "%" and two upper-case hexadecimal
    /// digits. Nothing of a translation may pass unencoded: an "&" would end the subject early, a "+" reads as
    /// a blank to some mail programs, a "#" would cut the link.
    [[nodiscard]] static QString encoded(const QString &text);

    /// The lookup the application uses: the installed translation tables (qtTrId).
    [[nodiscard]] static QString localised(const char *key);
};

} // namespace ostrel
