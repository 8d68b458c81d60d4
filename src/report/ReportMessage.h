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
/// fitted before it is escaped. A report must still say which product it is about and what the user said: the
/// product's barcode (whole, or the start of a damaged one) and the start of its name are kept, and the
/// description keeps all the room the rest can give it (see sentDetails()). What else the product holds gives
/// way first, the verdict's findings next; the issue, the verdict, the versions and the time are never
/// shortened, and a message that still does not fit is not made at all, rather than sent without its end. All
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

    /// What of a draft's description goes out in its report.
    struct SentDetails
    {
        /// The description as it goes out: trimmed (see trimmedDetails()) and, when it is longer than `room`,
        /// its longest start of whole user-perceived characters within `room`, with nothing added.
        QString text;
        /// Whether `text` is less than the whole trimmed description.
        bool cut = false;
        /// The UTF-16 code units, as the chat counts them, that a description may take in any report on this
        /// product: what the chat's limit leaves once everything else is at its shortest. Never negative.
        qsizetype room = 0;
    };

    /// How many characters of the product's name and of its barcode every report keeps, however long the rest:
    /// a real barcode has at most 14 digits and a name is told apart by its first words, so a longer one is a
    /// damaged record whose start is all that can help.
    static constexpr int identityCharacters = 48;
    /// The most UTF-16 code units the kept start of the name or of the barcode may take, so that a start made of
    /// long emoji sequences cannot crowd out the user's words.
    static constexpr int identityUnits = 128;

    /// How much of `draft`'s description goes out in a report on `product`: the one decision the message and
    /// the form both follow, so the form can tell the user what will be sent.
    ///
    /// The room is what `maxLength` leaves once the product's texts are down to what identifies the product (the
    /// start of its name and of its barcode, see identityCharacters) and an ellipsis for each of the others, the
    /// findings down to an ellipsis, and the lines the form cannot know yet at their longest: the issue and the
    /// expected status of any choice, any verdict with every source, and the time. So the room depends on the
    /// product and the run only: neither a choice made after the description was typed nor the minute the report
    /// goes out changes how much of the description is sent.
    [[nodiscard]] static SentDetails sentDetails(const ProductFacts &product, const Draft &draft,
        const Environment &environment, int maxLength = maxMessageLength);

    /// The message to send for `draft` about `product`, fitted and escaped; nullopt when the details are blank,
    /// since a report without words tells nobody anything, or when the message cannot be fitted (see message()).
    /// The verdict is evaluated afresh.
    [[nodiscard]] static std::optional<QString> compose(
        const ProductFacts &product, const Draft &draft, const Environment &environment);

    /// The message to send with `verdict`: fitted to `maxLength` as the chat counts (see the class comment), its
    /// description being sentDetails() for that limit, then escaped; nullopt when even the shortest form of every
    /// text that may give way leaves it longer, or leaves no room for the user's words.
    [[nodiscard]] static std::optional<QString> message(const ProductFacts &product, const Draft &draft,
        const VeganVerdict &verdict, const Environment &environment, int maxLength = maxMessageLength);

    /// The message as plain text, before fitting and escaping, with the details written as they are given
    /// (compose() trims them first).
    [[nodiscard]] static QString plainText(
        const ProductFacts &product, const Draft &draft, const VeganVerdict &verdict, const Environment &environment);

    /// `text` with whitespace and line breaks removed from both ends; inner line breaks stay.
    [[nodiscard]] static QString trimmedDetails(const QString &text);
    /// How many code units of whitespace and line breaks stand before the first word of `text`: the part of the
    /// details that trimmedDetails() drops whatever follows.
    [[nodiscard]] static qsizetype leadingBlanks(const QString &text);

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
