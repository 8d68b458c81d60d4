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
/// The message is sent with the chat's HTML parse mode, so the composed text is escaped as a whole (product
/// texts and the user's words arrive as the characters they are, never as markup) and then cut to the chat's
/// length limit. All functions are pure and run on any thread; the localised texts are those of the language
/// installed when they run.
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
    /// The chat's limit of one message, in UTF-16 code units of the escaped text.
    static constexpr int maxMessageLength = 4096;
    /// What absent or empty lists and texts are written as.
    static inline const QString none = QStringLiteral("None");

    /// The message to send for `draft` about `product`, escaped and cut; nullopt when the details are blank,
    /// since a report without words tells nobody anything. The verdict is evaluated afresh.
    [[nodiscard]] static std::optional<QString> compose(
        const ProductFacts &product, const Draft &draft, const Environment &environment);

    /// The message as plain text, before escaping and cutting, with the details written as they are given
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

    /// The raw values of `sources`, in the set's own (unspecified) order.
    [[nodiscard]] static QStringList sourceRawValues(const QSet<VeganVerdict::Source> &sources);

    /// Reasons and warnings as one map; a finding in both keeps its reason's explanation.
    [[nodiscard]] static QMap<QString, QString> findings(const VeganVerdict &verdict);

    /// Ascending order of texts with no locale rules: by Unicode code points after canonical decomposition,
    /// case-sensitive; texts equal after decomposition are ordered by their own code points.
    [[nodiscard]] static bool ascending(const QString &a, const QString &b);

    /// `text` with "&", "<" and ">" written as the HTML entities the chat's parse mode decodes.
    [[nodiscard]] static QString escapeHtml(const QString &text);

    /// `escaped` whole when it has at most `maxLength` UTF-16 code units; otherwise its longest start that
    /// leaves room for "..." and ends neither inside an entity ("&amp;") nor inside a user-perceived
    /// character (so never between the halves of a surrogate pair), followed by "...".
    [[nodiscard]] static QString cutEscaped(const QString &escaped, int maxLength = maxMessageLength);
};

} // namespace ostrel
