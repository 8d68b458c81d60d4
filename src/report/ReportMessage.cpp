#include "report/ReportMessage.h"

#include "platform/BuildInfo.h"

#include "engine/AdditiveChecker.h"

#include <QCoreApplication>
#include <QHash>
#include <QSysInfo>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>

namespace ostrel {

namespace {

const QString &unknownIfEmpty(const QString &text)
{
    static const QString unknown = QStringLiteral("Unknown");
    return text.isEmpty() ? unknown : text;
}

// The code points of `text` after canonical decomposition, so that a precomposed letter and its decomposed
// spelling sort alike, and characters outside the basic plane sort by code point rather than by the surrogate
// values QString compares.
QList<uint> decomposedCodePoints(const QString &text)
{
    return text.normalized(QString::NormalizationForm_D).toUcs4();
}

// Where the user-perceived character that holds code unit `position` starts (the position itself when a
// character starts there).
qsizetype graphemeStartAtOrBefore(const QString &text, qsizetype position)
{
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    boundaries.setPosition(position);
    if (boundaries.isAtBoundary())
        return position;
    const qsizetype previous = boundaries.toPreviousBoundary();
    return previous < 0 ? 0 : previous;
}

// The variable texts of the message, unescaped, in the order they appear.
struct Pieces
{
    QString name;
    QString barcode;
    QString brand;
    QString categories;
    QString issue;
    std::optional<QString> expectedStatus;
    QString verdict;
    QString sources;
    QString findings;
    QString analysisTags;
    QString labels;
    QString additives;
    QString ingredients;
    QString details;
    QString appVersion;
    QString systemVersion;
    QString time;

    /// The product's own texts, the first to give way when the message is too long. The barcode among them: no
    /// real one is long, so it stays whole beside any other text, but a damaged store may hold anything there.
    [[nodiscard]] std::array<QString *, 8> productTexts()
    {
        return {&name, &barcode, &brand, &categories, &analysisTags, &labels, &additives, &ingredients};
    }
};

Pieces piecesOf(const ProductFacts &product, const ReportMessage::Draft &draft, const VeganVerdict &verdict,
    const ReportMessage::Environment &environment)
{
    QStringList sources = ReportMessage::sourceRawValues(verdict.sources);
    std::sort(sources.begin(), sources.end(), &ReportMessage::ascending);

    Pieces pieces;
    pieces.name = product.product_name.value_or(qtTrId("unknown_product"));
    pieces.barcode = product.code.value_or(QStringLiteral("Unknown Barcode"));
    pieces.brand = product.brands.value_or(qtTrId("unknown_brand"));
    pieces.categories = product.categories.value_or(QStringLiteral("No categories"));
    pieces.issue = qtTrId(ReportTypes::labelKey(draft.issue)) + QStringLiteral(" (")
        + ReportTypes::rawValue(draft.issue) + QStringLiteral(")");
    if (draft.issue == ProductReportIssue::WrongVeganStatus) {
        pieces.expectedStatus = qtTrId(ReportTypes::labelKey(draft.expectedStatus)) + QStringLiteral(" (")
            + ReportTypes::rawValue(draft.expectedStatus) + QStringLiteral(")");
    }
    pieces.verdict = rawValue(verdict.status) + QStringLiteral(" (") + rawValue(verdict.confidence)
        + QStringLiteral(" confidence)");
    pieces.sources = ReportMessage::listText(sources, ReportMessage::none);
    pieces.findings = ReportMessage::findingsText(ReportMessage::findings(verdict));
    pieces.analysisTags = ReportMessage::listText(product.ingredients_analysis_tags, ReportMessage::none);
    pieces.labels = ReportMessage::listText(product.labels, ReportMessage::none);
    pieces.additives = ReportMessage::listText(product.additives_tags, ReportMessage::none);
    pieces.ingredients
        = ReportMessage::ingredientsText(product.ingredients, ReportMessage::none, ReportMessage::ingredientsLimit);
    pieces.details = draft.details;
    pieces.appVersion = unknownIfEmpty(environment.appVersion) + QStringLiteral(" (")
        + unknownIfEmpty(environment.buildVersion) + QStringLiteral(")");
    // The system line names the desktop system the application runs on, as the lookup's User-Agent does.
    pieces.systemVersion = unknownIfEmpty(environment.systemVersion);
    pieces.time = environment.locale.toString(environment.time, QLocale::ShortFormat);
    return pieces;
}

QString assemble(const Pieces &pieces)
{
    QString message;
    message += QStringLiteral("\U0001F6A8 Product Correction Report\n\n\U0001F4E6 Product: ") + pieces.name;
    message += QStringLiteral("\n\U0001F3F7\uFE0F Barcode: ") + pieces.barcode;
    message += QStringLiteral("\n\U0001F3E2 Brand: ") + pieces.brand;
    message += QStringLiteral("\n\U0001F4C1 Categories: ") + pieces.categories;
    message += QStringLiteral("\n\n\U0001F50E Issue Type: ") + pieces.issue;
    if (pieces.expectedStatus)
        message += QStringLiteral("\n\u2705 User Expected Status: ") + *pieces.expectedStatus;
    message += QStringLiteral("\n\U0001F9ED Current App Verdict: ") + pieces.verdict;
    message += QStringLiteral("\n\U0001F9E9 Verdict Sources: ") + pieces.sources;
    message += QStringLiteral("\n\U0001F4CC Verdict Findings: ") + pieces.findings;
    message += QStringLiteral("\n\n\U0001F9EA Ingredient Analysis Tags: ") + pieces.analysisTags;
    message += QStringLiteral("\n\U0001F3F7\uFE0F Labels: ") + pieces.labels;
    message += QStringLiteral("\n\u2795 Additives: ") + pieces.additives;
    message += QStringLiteral("\n\U0001F9FE Ingredients: ") + pieces.ingredients;
    message += QStringLiteral("\n\n\U0001F4DD User Details: ") + pieces.details;
    message += QStringLiteral("\n\U0001F4F1 App Version: ") + pieces.appVersion;
    message += QStringLiteral("\n\U0001F4F2 System Version: ") + pieces.systemVersion;
    message += QStringLiteral("\n\u23F0 Time: ") + pieces.time;
    return message;
}

// The length of the message as the chat counts it, measured on what is sent.
qsizetype countedLengthOf(const Pieces &pieces)
{
    return ReportMessage::countedLength(ReportMessage::escapeHtml(assemble(pieces)));
}

// Shortens the longest of `texts` to one common length, the largest at which all of them together take at most
// `budget` code units, so a short text stays whole however long another one is. When even the ellipsis alone for
// each long text is too much, each of those is left as the ellipsis.
template <std::size_t N>
void shareOut(const std::array<QString *, N> &texts, qsizetype budget)
{
    const auto totalAt = [&texts](qsizetype cap) {
        qsizetype total = 0;
        for (const QString *text : texts)
            total += ReportMessage::shortened(*text, cap).size();
        return total;
    };
    qsizetype longest = 0;
    for (const QString *text : texts)
        longest = std::max(longest, text->size());
    if (totalAt(longest) <= budget)
        return;
    // The total grows with the cap: the largest cap that fits, between the ellipsis alone and the longest text.
    qsizetype low = ReportMessage::ellipsis.size();
    qsizetype high = longest - 1;
    if (totalAt(low) <= budget) {
        while (low < high) {
            const qsizetype middle = low + (high - low + 1) / 2;
            if (totalAt(middle) <= budget)
                low = middle;
            else
                high = middle - 1;
        }
    }
    for (QString *text : texts)
        *text = ReportMessage::shortened(*text, low);
}

// The pieces shortened until the message is at most `maxLength` as the chat counts it: first the product's own
// texts, then the verdict's findings (they grow with what the product lists), the user's words last. Every cut
// is made on the unescaped text, at the end of a character, so it never opens an entity or splits a character;
// escaping keeps the counted length, so the unescaped lengths are what the chat counts.
Pieces fitted(Pieces pieces, qsizetype maxLength)
{
    qsizetype excess = countedLengthOf(pieces) - maxLength;
    if (excess <= 0)
        return pieces;

    const auto productTexts = pieces.productTexts();
    qsizetype productLength = 0;
    for (const QString *text : productTexts)
        productLength += text->size();
    shareOut(productTexts, productLength - excess);
    excess = countedLengthOf(pieces) - maxLength;
    if (excess <= 0)
        return pieces;

    pieces.findings = ReportMessage::shortened(pieces.findings, pieces.findings.size() - excess);
    excess = countedLengthOf(pieces) - maxLength;
    if (excess <= 0)
        return pieces;

    pieces.details = ReportMessage::shortened(pieces.details, pieces.details.size() - excess);
    return pieces;
}

} // namespace

ReportMessage::Environment ReportMessage::Environment::current()
{
    Environment environment;
    environment.appVersion = QCoreApplication::applicationVersion();
    environment.buildVersion = buildIdentifier();
    environment.systemVersion = QSysInfo::prettyProductName();
    environment.time = QDateTime::currentDateTime();
    environment.locale = QLocale();
    return environment;
}

std::optional<QString> ReportMessage::compose(
    const ProductFacts &product, const Draft &draft, const Environment &environment)
{
    Draft trimmed = draft;
    trimmed.details = trimmedDetails(draft.details);
    if (trimmed.details.isEmpty())
        return std::nullopt;
    // A new checker: its explanations are in the language installed now, as the detail screen shows them.
    const VeganVerdict verdict = AdditiveChecker().evaluate(product);
    return message(product, trimmed, verdict, environment);
}

std::optional<QString> ReportMessage::message(const ProductFacts &product, const Draft &draft,
    const VeganVerdict &verdict, const Environment &environment, int maxLength)
{
    QString escaped = escapeHtml(assemble(fitted(piecesOf(product, draft, verdict, environment), maxLength)));
    // Only the fixed lines, the issue, the verdict, the versions and the time are left whole; should they alone
    // be too long (no real system makes them so), cutting the end would drop what tells the report apart, and
    // the chat would refuse the whole: no message.
    if (countedLength(escaped) > maxLength)
        return std::nullopt;
    return escaped;
}

QString ReportMessage::plainText(
    const ProductFacts &product, const Draft &draft, const VeganVerdict &verdict, const Environment &environment)
{
    return assemble(piecesOf(product, draft, verdict, environment));
}

QString ReportMessage::trimmedDetails(const QString &text)
{
    // QString::trimmed() removes the Unicode white space and the line separators (CR, LF, NEL, U+2028, U+2029).
    return text.trimmed();
}

QString ReportMessage::listText(const std::optional<QStringList> &list, const QString &fallback)
{
    if (!list)
        return fallback;
    QStringList kept;
    for (const QString &entry : *list) {
        QString trimmed = entry.trimmed();
        if (!trimmed.isEmpty())
            kept.append(std::move(trimmed));
    }
    return kept.isEmpty() ? fallback : kept.join(QStringLiteral(", "));
}

QString ReportMessage::findingsText(const QMap<QString, QString> &findings)
{
    if (findings.isEmpty())
        return none;
    QStringList keys = findings.keys();
    std::sort(keys.begin(), keys.end(), &ReportMessage::ascending);
    QStringList entries;
    entries.reserve(keys.size());
    for (const QString &key : std::as_const(keys)) {
        const QString &explanation = findings.value(key);
        entries.append(explanation.isEmpty() ? key : key + QStringLiteral(": ") + explanation);
    }
    return entries.join(QStringLiteral("; "));
}

QString ReportMessage::ingredientsText(const std::optional<QString> &text, const QString &fallback, int limit)
{
    if (!text)
        return fallback;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return fallback;
    const qsizetype end = endOfCharacters(trimmed, limit);
    return end >= trimmed.size() ? trimmed : trimmed.left(end) + QStringLiteral("...");
}

qsizetype ReportMessage::endOfCharacters(const QString &text, int count)
{
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int counted = 0; counted < count; ++counted) {
        end = boundaries.toNextBoundary();
        if (end < 0 || end >= text.size())
            return text.size();
    }
    return end;
}

QStringList ReportMessage::sourceRawValues(const QSet<VeganVerdict::Source> &sources)
{
    QStringList raw;
    raw.reserve(sources.size());
    for (const VeganVerdict::Source source : sources)
        raw.append(rawValue(source));
    return raw;
}

QMap<QString, QString> ReportMessage::findings(const VeganVerdict &verdict)
{
    QMap<QString, QString> merged = verdict.warnings;
    for (auto it = verdict.reasons.cbegin(); it != verdict.reasons.cend(); ++it)
        merged.insert(it.key(), it.value());
    return merged;
}

bool ReportMessage::ascending(const QString &a, const QString &b)
{
    const QList<uint> left = decomposedCodePoints(a);
    const QList<uint> right = decomposedCodePoints(b);
    if (left != right)
        return std::lexicographical_compare(left.cbegin(), left.cend(), right.cbegin(), right.cend());
    return std::lexicographical_compare(
        a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](QChar x, QChar y) { return x.unicode() < y.unicode(); });
}

QString ReportMessage::escapeHtml(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            escaped += QLatin1String("&amp;");
            break;
        case u'<':
            escaped += QLatin1String("&lt;");
            break;
        case u'>':
            escaped += QLatin1String("&gt;");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

qsizetype ReportMessage::countedLength(const QString &html)
{
    static const QHash<QString, char16_t> named {{QStringLiteral("amp"), u'&'}, {QStringLiteral("lt"), u'<'},
        {QStringLiteral("gt"), u'>'}, {QStringLiteral("quot"), u'"'}};
    // Longer than any entity the chat knows, "&#x10FFFF;" included.
    constexpr qsizetype longestEntity = 10;
    qsizetype counted = 0;
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html.at(i);
        if (c == u'<') {
            const qsizetype close = html.indexOf(u'>', i + 1);
            if (close >= 0) {
                i = close;
                continue;
            }
        } else if (c == u'&') {
            const qsizetype semicolon = html.indexOf(u';', i + 1);
            if (semicolon > i + 1 && semicolon - i <= longestEntity) {
                const QStringView name = QStringView(html).mid(i + 1, semicolon - i - 1);
                char32_t codePoint = 0;
                bool known = false;
                if (name.startsWith(u'#')) {
                    const bool hex = name.size() > 1 && (name.at(1) == u'x' || name.at(1) == u'X');
                    const uint value = name.mid(hex ? 2 : 1).toUInt(&known, hex ? 16 : 10);
                    known = known && value <= 0x10FFFF;
                    codePoint = value;
                } else if (const auto found = named.constFind(name.toString()); found != named.cend()) {
                    known = true;
                    codePoint = *found;
                }
                if (known) {
                    counted += QChar::requiresSurrogates(codePoint) ? 2 : 1;
                    i = semicolon;
                    continue;
                }
            }
        }
        ++counted;
    }
    return counted;
}

QString ReportMessage::shortened(const QString &text, qsizetype maxLength)
{
    if (text.size() <= maxLength)
        return text;
    qsizetype end = std::max<qsizetype>(0, maxLength - ellipsis.size());
    end = graphemeStartAtOrBefore(text, end);
    // The grapheme rules keep a well-formed pair together; this keeps any pair together.
    if (end > 0 && text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate())
        --end;
    // "Honey..." rather than "Honey ...": the dots follow the last word.
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end) + ellipsis;
}

} // namespace ostrel
