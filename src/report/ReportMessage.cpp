#include "report/ReportMessage.h"

#include "platform/BuildInfo.h"

#include "engine/AdditiveChecker.h"

#include <QCoreApplication>
#include <QHash>
#include <QSysInfo>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>
#include <utility>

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

// The end of the last whole character of `text` within its first `units` code units: never half of a surrogate
// pair, a letter without its accent, or part of a joined emoji sequence.
qsizetype endOfWholeCharactersWithin(const QString &text, qsizetype units)
{
    qsizetype end = graphemeStartAtOrBefore(text, units);
    // The grapheme rules keep a well-formed pair together; this keeps any pair together.
    if (end > 0 && end < text.size() && text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate())
        --end;
    return end;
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

    /// The product's own texts, the first to give way when the message is too long, each with the shortest it
    /// may become. The name and the barcode keep what identifies the product (a real barcode is short, so it
    /// stays whole; a damaged store may hold anything there); the others may give way to an ellipsis.
    [[nodiscard]] std::array<std::pair<QString *, qsizetype>, 8> productTexts()
    {
        const qsizetype any = ReportMessage::ellipsis.size();
        return {{{&name, identityCap(name)}, {&barcode, identityCap(barcode)}, {&brand, any}, {&categories, any},
            {&analysisTags, any}, {&labels, any}, {&additives, any}, {&ingredients, any}}};
    }

    /// The shortest length ReportMessage::shortened() may give an identifying text: its first
    /// identityCharacters characters, within identityUnits code units, and the ellipsis.
    [[nodiscard]] static qsizetype identityCap(const QString &text)
    {
        const qsizetype start = std::min<qsizetype>(
            ReportMessage::endOfCharacters(text, ReportMessage::identityCharacters), ReportMessage::identityUnits);
        return start + ReportMessage::ellipsis.size();
    }
};

QString issueText(ProductReportIssue issue)
{
    return qtTrId(ReportTypes::labelKey(issue)) + QStringLiteral(" (") + ReportTypes::rawValue(issue)
        + QStringLiteral(")");
}

QString expectedStatusText(ReportedVeganStatus status)
{
    return qtTrId(ReportTypes::labelKey(status)) + QStringLiteral(" (") + ReportTypes::rawValue(status)
        + QStringLiteral(")");
}

// The longest of the texts `text` makes of `values`.
template <typename Range, typename Text>
QString longestOf(const Range &values, Text text)
{
    QString longest;
    for (const auto value : values) {
        QString candidate = text(value);
        if (candidate.size() > longest.size())
            longest = std::move(candidate);
    }
    return longest;
}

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
    pieces.issue = issueText(draft.issue);
    if (draft.issue == ProductReportIssue::WrongVeganStatus)
        pieces.expectedStatus = expectedStatusText(draft.expectedStatus);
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
// `budget` code units, so a short text stays whole however long another one is. No text is made shorter than its
// own least length (second of each pair). When even the least lengths are too much, each text is left at its least.
template <std::size_t N>
void shareOut(const std::array<std::pair<QString *, qsizetype>, N> &texts, qsizetype budget)
{
    const auto totalAt = [&texts](qsizetype cap) {
        qsizetype total = 0;
        for (const auto &[text, least] : texts)
            total += ReportMessage::shortened(*text, std::max(cap, least)).size();
        return total;
    };
    qsizetype longest = 0;
    for (const auto &[text, least] : texts)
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
    for (const auto &[text, least] : texts)
        *text = ReportMessage::shortened(*text, std::max(low, least));
}

// The pieces shortened until the message is at most `maxLength` as the chat counts it: first the product's own
// texts, down to what identifies the product, then the verdict's findings (they grow with what the product
// lists). The description is already what sentDetails() lets out, which leaves room for both at their shortest.
// Every cut is made on the unescaped text, at the end of a character, so it never opens an entity or splits a
// character; escaping keeps the counted length, so the unescaped lengths are what the chat counts.
Pieces fitted(Pieces pieces, qsizetype maxLength)
{
    qsizetype excess = countedLengthOf(pieces) - maxLength;
    if (excess <= 0)
        return pieces;

    const auto productTexts = pieces.productTexts();
    qsizetype productLength = 0;
    for (const auto &[text, least] : productTexts)
        productLength += text->size();
    shareOut(productTexts, productLength - excess);
    excess = countedLengthOf(pieces) - maxLength;
    if (excess <= 0)
        return pieces;

    pieces.findings = ReportMessage::shortened(pieces.findings, pieces.findings.size() - excess);
    return pieces;
}

// Longer than the locale's short date and time of any day ("12/31/25 11:59 PM" and the like): the time line is
// counted at this length at least, so a report written a minute or a month after its description was measured
// finds the same room.
constexpr qsizetype timeReserve = 32;

// The message about `product` with everything but the description at its shortest, the description empty, and
// what the form cannot know yet at its longest (see ReportMessage::sentDetails()).
Pieces leastPieces(const ProductFacts &product, const ReportMessage::Environment &environment)
{
    using Status = VeganVerdict::Status;
    using Confidence = VeganVerdict::Confidence;
    using Source = VeganVerdict::Source;
    constexpr std::array statuses {Status::vegan, Status::nonVegan, Status::mayContain, Status::unknown};
    constexpr std::array confidences {Confidence::high, Confidence::medium, Confidence::low};
    VeganVerdict widest;
    widest.status = *std::max_element(
        statuses.begin(), statuses.end(), [](Status a, Status b) { return rawValue(a).size() < rawValue(b).size(); });
    widest.confidence = *std::max_element(confidences.begin(), confidences.end(),
        [](Confidence a, Confidence b) { return rawValue(a).size() < rawValue(b).size(); });
    widest.sources = {Source::openFoodFacts, Source::veganLabel, Source::localHeuristic, Source::ocrScan,
        Source::userCorrection, Source::missingData};

    Pieces pieces = piecesOf(product, ReportMessage::Draft {}, widest, environment);
    pieces.issue = longestOf(allProductReportIssues, issueText);
    pieces.expectedStatus = longestOf(allReportedVeganStatuses, expectedStatusText);
    pieces.findings = ReportMessage::ellipsis;
    for (const auto &[text, least] : pieces.productTexts())
        *text = ReportMessage::shortened(*text, least);
    pieces.details.clear();
    pieces.time = pieces.time.leftJustified(timeReserve, u' ');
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

ReportMessage::SentDetails ReportMessage::sentDetails(
    const ProductFacts &product, const Draft &draft, const Environment &environment, int maxLength)
{
    SentDetails sent;
    sent.room = std::max<qsizetype>(0, maxLength - countedLengthOf(leastPieces(product, environment)));
    sent.text = trimmedDetails(draft.details);
    if (sent.text.size() <= sent.room)
        return sent;
    // No ellipsis: the form has shown the user where the words end.
    sent.text.truncate(endOfWholeCharactersWithin(sent.text, sent.room));
    sent.cut = true;
    return sent;
}

std::optional<QString> ReportMessage::message(const ProductFacts &product, const Draft &draft,
    const VeganVerdict &verdict, const Environment &environment, int maxLength)
{
    Pieces pieces = piecesOf(product, draft, verdict, environment);
    pieces.details = sentDetails(product, draft, environment, maxLength).text;
    // A report whose words all had to give way tells nobody anything.
    if (pieces.details.isEmpty() && !trimmedDetails(draft.details).isEmpty())
        return std::nullopt;
    QString escaped = escapeHtml(assemble(fitted(std::move(pieces), maxLength)));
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

qsizetype ReportMessage::leadingBlanks(const QString &text)
{
    // The same blanks as QString::trimmed() drops.
    qsizetype leading = 0;
    while (leading < text.size() && text.at(leading).isSpace())
        ++leading;
    return leading;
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
    qsizetype end = endOfWholeCharactersWithin(text, std::max<qsizetype>(0, maxLength - ellipsis.size()));
    // "Honey..." rather than "Honey ...": the dots follow the last word.
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end) + ellipsis;
}

} // namespace ostrel
