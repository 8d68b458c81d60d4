/*
 * Chooses a language from a requested name or the locale's UI languages, installs every ":/i18n"
 * table for it as an application translator, and fills printf- and Qt-style placeholders into
 * translated patterns. The constructors and setLanguage() pick a language through
 * firstLanguageWithTables() and then call installTablesFor(). installTablesFor() first removes the
 * previous translators and emits languageChanged() even when nothing loaded. fill() makes one
 * left-to-right pass with a single counter for sequential placeholders, using readNumber() and
 * conversionLength() to parse what follows each "%".
 */
#include "platform/Localisation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

Q_LOGGING_CATEGORY(lcLocalisation, "ostrel.platform.localisation")

namespace ostrel {

namespace {

const QString kTableFolder = QStringLiteral(":/i18n");
const QString kEnglish = QStringLiteral("en");

/// "fr-CA" and "fr_CA" name the same tables; the region's own first, then the language's.
QStringList candidatesFor(const QString &language)
{
    QString name = language.trimmed();
    // Table files are named with "_", so hyphens are converted; e.g. " fr-CA " gives the
    // candidates "fr_CA", then "fr".
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    if (name.isEmpty())
        return {};
    QStringList candidates {name};
    const qsizetype underscore = name.indexOf(QLatin1Char('_'));
    // Requiring a position above zero keeps a name that starts with "_" from producing an empty
    // language candidate.
    if (underscore > 0)
        candidates << name.left(underscore);
    return candidates;
}

QStringList tablesFor(const QString &language)
{
    // The glob "*_fr.qm" matches every library's table of that language, sorted by name, but not
    // "app_fr_CA.qm", so a region and its language are found separately.
    return QDir(kTableFolder).entryList({QStringLiteral("*_%1.qm").arg(language)}, QDir::Files, QDir::Name);
}

/// The first of languages that has tables, each tried with its region and then without; empty when none has.
QString firstLanguageWithTables(const QStringList &languages)
{
    for (const QString &language : languages) {
        for (const QString &candidate : candidatesFor(language)) {
            if (!tablesFor(candidate).isEmpty())
                return candidate;
        }
    }
    return {};
}

/// Reads the placeholder's argument number (the N of "%N$@" or "%N") at text[pos]; 0 when there is none.
int readNumber(const QString &text, qsizetype &pos)
{
    int number = 0;
    qsizetype end = pos;
    // At most three digits are read, so "%1234" is read as argument 123, and the "4" after it is
    // copied as plain text.
    while (end < text.size() && text.at(end).isDigit() && end - pos < 3)
        number = number * 10 + text.at(end++).digitValue();
    if (end == pos)
        return 0;
    pos = end;
    return number;
}

/// Length of the printf conversion at text[pos] that takes a text or integer argument, or 0.
qsizetype conversionLength(const QString &text, qsizetype pos)
{
    // Only text and integer conversions are listed, so "%s" or "%f" get length 0 and stay in the
    // text as written.
    static const char *const conversions[] = {"@", "lld", "lli", "llu", "ld", "li", "lu", "d", "i", "u"};
    for (const char *conversion : conversions) {
        const QLatin1String spelled(conversion);
        if (QStringView(text).mid(pos).startsWith(spelled))
            return spelled.size();
    }
    return 0;
}

} // namespace

Localisation::Localisation(QObject *parent)
    : QObject(parent)
{
    // Each UI language is tried in the locale's order; when none has tables the English ones are
    // installed, and language() stays empty if English has none either.
    const QString language = firstLanguageWithTables(QLocale().uiLanguages());
    installTablesFor(language.isEmpty() ? kEnglish : language);
}

Localisation::Localisation(const QString &language, QObject *parent)
    : QObject(parent)
{
    setLanguage(language);
}

Localisation::~Localisation()
{
    removeTables();
}

bool Localisation::setLanguage(const QString &language)
{
    const QString found = firstLanguageWithTables({language});
    // The result says whether the requested language itself had tables; it is false even when the
    // English ones were installed in its place.
    installTablesFor(found.isEmpty() ? kEnglish : found);
    return !found.isEmpty();
}

void Localisation::clear()
{
    removeTables();
    m_language.clear();
    emit languageChanged();
}

QString Localisation::language() const
{
    return m_language;
}

bool Localisation::installTablesFor(const QString &language)
{
    removeTables();
    // Cleared before loading so that language() is empty when no table loads.
    m_language.clear();
    const QStringList tables = tablesFor(language);
    for (const QString &table : tables) {
        auto translator = std::make_unique<QTranslator>();
        // A table that fails to load is logged and skipped while the remaining tables still
        // install.
        if (!translator->load(table, kTableFolder)) {
            qCWarning(lcLocalisation) << "Could not load the translation table" << table;
            continue;
        }
        // QCoreApplication does not take ownership, so m_translators keeps each translator alive
        // until removeTables() takes it off again.
        QCoreApplication::installTranslator(translator.get());
        m_translators.push_back(std::move(translator));
    }
    if (!m_translators.empty())
        m_language = language;
    emit languageChanged();
    return !m_translators.empty();
}

void Localisation::removeTables()
{
    for (const auto &translator : m_translators)
        QCoreApplication::removeTranslator(translator.get());
    m_translators.clear();
}

QString Localisation::text(const char *key)
{
    return qtTrId(key);
}

QString Localisation::format(const char *key, const QVariantList &args)
{
    return fill(qtTrId(key), args);
}

QString Localisation::fill(const QString &pattern, const QVariantList &args)
{
    QString result;
    result.reserve(pattern.size());
    qsizetype nextSequential = 0;
    qsizetype pos = 0;
    while (pos < pattern.size()) {
        const QChar c = pattern.at(pos);
        // A "%" at the very end of the pattern is copied as text, since no placeholder can follow
        // it.
        if (c != QLatin1Char('%') || pos + 1 >= pattern.size()) {
            result += c;
            ++pos;
            continue;
        }
        if (pattern.at(pos + 1) == QLatin1Char('%')) {
            result += QLatin1Char('%');
            pos += 2;
            continue;
        }
        qsizetype cursor = pos + 1;
        const int number = readNumber(pattern, cursor);
        qsizetype index = -1;
        // When a "$" follows but the conversion is unknown, index stays -1: only "%N" is copied as
        // written, and the "$" is then copied as ordinary text.
        if (number > 0 && cursor < pattern.size() && pattern.at(cursor) == QLatin1Char('$')) {
            // "%N$@": positional printf form.
            const qsizetype length = conversionLength(pattern, cursor + 1);
            if (length > 0) {
                index = number - 1;
                cursor += 1 + length;
            }
        } else if (number > 0) {
            // "%N": Qt's positional form.
            index = number - 1;
        } else if (const qsizetype length = conversionLength(pattern, cursor); length > 0) {
            // Only sequential placeholders advance this counter; e.g. "%2$@ %@" with ["a","b"]
            // gives "b a", because the positional one leaves the first sequential placeholder at
            // argument 1.
            index = nextSequential++;
            cursor += length;
        }
        if (index < 0 || index >= args.size()) {
            // Not a placeholder we fill, or no argument for it: shown as written.
            result += QStringView(pattern).mid(pos, cursor - pos);
            pos = cursor;
            continue;
        }
        // Arguments become text through QVariant::toString(), so an int 3 is inserted as "3".
        result += args.at(index).toString();
        pos = cursor;
    }
    return result;
}

QString Localisation::formatted(const QString &pattern, const QVariantList &args) const
{
    return fill(pattern, args);
}

} // namespace ostrel
