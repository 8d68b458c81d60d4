#pragma once

#include "engine/ProductFacts.h"
#include "engine/VeganVerdict.h"
#include "report/ReportTypes.h"

#include <QDateTime>
#include <QLocale>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

/// The text of a correction report: what the product holds, what the user chose and wrote, the verdict the
/// application gives the product now, and where and when the report was written.
///
/// The message is sent with the chat's HTML parse mode, so the composed text is escaped as a whole: product
/// texts and the user's words arrive as the characters they are, never as markup. The chat's length limit
/// applies to the text it shows, after it has read the entities ("&amp;" is one character), so the message is
/// fitted before it is escaped: the product's own texts (its barcode included) give way first, the verdict's
/// findings next, the user's description last, and the issue, the verdict, the versions and the time are never
/// shortened; a message that still does not fit is not made at all, rather than sent without its end. All
/// functions are pure and run on any thread; the localised texts are those of the language installed when
/// they run.
class ReportMessage
{
public:
    /// What the user chose and typed in the form.
    struct Draft
    {
        QString details;
        ProductReportIssue issue = defaultProductReportIssue;
        ReportedVeganStatus expectedStatus = defaultReportedVeganStatus;
    };

    /// The run the report comes from. Tests fix it; the application takes current().
    struct Environment
    {
        /// The application's version; "Unknown" when empty.
        QString appVersion;
        /// The build's identifier; "Unknown" when empty.
        QString buildVersion;
        /// The operating system, by name and version; "Unknown" when empty.
        QString systemVersion;
        /// When the report is written, shown as the locale's short numeric date and time.
        QDateTime time;
        QLocale locale;

        /// QCoreApplication's version, the identifier the build was configured with, the running system as
        /// QSysInfo names it, the current local time and the default locale.
        [[nodiscard]] static Environment current();
    };

    /// The limit of the ingredient text in the message, in user-perceived characters.
    static constexpr int ingredientsLimit = 1200;
    /// The chat's limit of one message: UTF-16 code units of the text it shows once it has parsed the HTML
    /// (tags count nothing, an entity counts as the character it stands for), not of the escaped text sent.
    static constexpr int maxMessageLength = 4096;
    /// What absent or empty lists and texts are written as.
    static inline const QString none = QStringLiteral("None");
    /// What ends a text that was shortened.
    static inline const QString ellipsis = QStringLiteral("...");

    /// The message to send for `draft` about `product`, fitted and escaped; nullopt when the details are blank,
    /// since a report without words tells nobody anything, or when the message cannot be fitted (see message()).
    /// The verdict is evaluated afresh.
    [[nodiscard]] static std::optional<QString> compose(
        const ProductFacts &product, const Draft &draft, const Environment &environment);

    /// The message to send with `verdict`, its details written as they are given: fitted to `maxLength` as
    /// the chat counts (see the class comment), then escaped; nullopt when even the shortest form of every text
    /// that may give way leaves it longer.
    [[nodiscard]] static std::optional<QString> message(const ProductFacts &product, const Draft &draft,
        const VeganVerdict &verdict, const Environment &environment, int maxLength = maxMessageLength);

    /// The message as plain text, before fitting and escaping, with the details written as they are given
    /// (compose() trims them first).
    [[nodiscard]] static QString plainText(
        const ProductFacts &product, const Draft &draft, const VeganVerdict &verdict, const Environment &environment);

    /// `text` with whitespace and line breaks removed from both ends; inner line breaks stay.
    [[nodiscard]] static QString trimmedDetails(const QString &text);

    /// The entries of `list`, each trimmed, the empty ones dropped, joined with ", " in their order; `fallback`
    /// when the list is absent or nothing is left.
    [[nodiscard]] static QString listText(const std::optional<QStringList> &list, const QString &fallback);

    /// "key: explanation" (or the key alone when the explanation is empty) for each finding, keys in ascending
    /// order (see ascending()), joined with "; "; "None" for no findings.
    [[nodiscard]] static QString findingsText(const QMap<QString, QString> &findings);

    /// The trimmed text; `fallback` when absent or blank; beyond `limit` user-perceived characters (extended
    /// grapheme clusters, so an emoji or an accented letter counts once and is never split), its first
    /// `limit` of them followed by "...".
    [[nodiscard]] static QString ingredientsText(
        const std::optional<QString> &text, const QString &fallback, int limit);

    /// Where the first `count` user-perceived characters (extended grapheme clusters) of `text` end, in UTF-16
    /// code units; the text's length when it has no more than `count` of them.
    [[nodiscard]] static qsizetype endOfCharacters(const QString &text, int count);

    /// The raw values of `sources`, in the set's own (unspecified) order.
    [[nodiscard]] static QStringList sourceRawValues(const QSet<VeganVerdict::Source> &sources);

    /// Reasons and warnings as one map; a finding in both keeps its reason's explanation.
    [[nodiscard]] static QMap<QString, QString> findings(const VeganVerdict &verdict);

    /// Ascending order of texts with no locale rules: by Unicode code points after canonical decomposition,
    /// case-sensitive; texts equal after decomposition are ordered by their own code points.
    [[nodiscard]] static bool ascending(const QString &a, const QString &b);

    /// `text` with "&", "<" and ">" written as the HTML entities the chat's parse mode decodes.
    [[nodiscard]] static QString escapeHtml(const QString &text);

    /// How long the chat counts a text sent with its HTML parse mode: the UTF-16 code units of what it shows.
    /// A tag counts nothing; a named entity it knows (&amp; &lt; &gt; &quot;) or a numeric one (&#38; &#x26;)
    /// counts as the character it stands for; an "&" that starts no entity counts as itself.
    [[nodiscard]] static qsizetype countedLength(const QString &html);

    /// `text` whole when it has at most `maxLength` UTF-16 code units; otherwise its longest start that leaves
    /// room for the ellipsis and ends at the end of a user-perceived character (so never between the halves of
    /// a surrogate pair, nor between a letter and its accent), without the blanks it would end with, followed
    /// by the ellipsis. Never shorter than the ellipsis alone. Cut before escaping, so no entity can be cut open.
    [[nodiscard]] static QString shortened(const QString &text, qsizetype maxLength);
};

} // namespace ostrel
