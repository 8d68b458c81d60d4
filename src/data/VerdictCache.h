#pragma once

#include "engine/AdditiveChecker.h"
#include "engine/AvoidanceMatch.h"
#include "engine/AvoidanceProfile.h"
#include "engine/IngredientInsight.h"
#include "engine/ProductFacts.h"
#include "engine/ProductRecommendation.h"
#include "engine/VeganVerdict.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <memory>
#include <optional>

namespace ostrel {

class Product;
class ScannedProduct;

/// What the analyses derive from one stored product in one state, whatever the language: what a list row
/// and the alternatives read of it.
struct ProductAnalysis
{
    /// Status and confidence of its verdict.
    VeganVerdict::Status status = VeganVerdict::Status::unknown;
    VeganVerdict::Confidence confidence = VeganVerdict::Confidence::low;
    /// The avoidance flags it triggers, one bit per flag in the profile's field order (alcohol first).
    quint8 avoidances = 0;
    /// What the alternatives compare it by, as numbered by the cache (see `RecommendationCandidate`): the
    /// words of its categories, the key it is proposed under, its identity and its barcode.
    int proposalKey = -1;
    int identity = -1;
    int code = -1;
    QList<int> categoryWords;
    /// The product's data as analysed.
    ProductFacts facts;
};

/// The verdicts and analyses of stored products, each computed once and reused by every screen that
/// shows it (the detail screen and its alternatives over the whole history, the history list, the home
/// screen) until the product or the language changes.
///
/// An analysis belongs to one state of one record: it holds while the record's revision (and that of its
/// nutrient record) is the one it was made from, so any change of a stored attribute retires it at the
/// next use, without a connection per record. What an analysis holds does not depend on the language;
/// the texts in the current language (the full verdict, the avoidance matches, the insights) are made
/// only for the products a screen shows and are dropped when the language changes. The cache watches the
/// application for the language-change event that installing a translation sends, and says so by
/// `languageChanged`.
///
/// `prepare` analyses a whole history on workers, so that the first opening of a screen finds the history
/// analysed; whatever is asked for before that is computed on the spot. Main thread only, except the
/// preparation's own work.
class VerdictCache : public QObject
{
    Q_OBJECT

public:
    explicit VerdictCache(QObject *parent = nullptr);
    ~VerdictCache() override;

    /// The checker the texts are made with; its texts are in the language current now.
    [[nodiscard]] const AdditiveChecker &checker();

    /// The analysis of `product` as it is now.
    [[nodiscard]] std::shared_ptr<const ProductAnalysis> analysis(const Product &product);
    /// `AdditiveChecker::evaluate` of the product.
    [[nodiscard]] VeganVerdict verdict(const Product &product);
    /// `avoidanceMatches` of the product for `profile`.
    [[nodiscard]] QList<AvoidanceMatch> avoidanceMatches(const Product &product, const AvoidanceProfile &profile);
    /// `ingredientInsights` of the product and its verdict's status.
    [[nodiscard]] QList<IngredientInsight> ingredientInsights(const Product &product);
    /// `recommendations` for `current` among the products of `history` (an entry without a product
    /// counts as gone), from the analyses kept here.
    [[nodiscard]] QList<ProductRecommendation> recommendations(const Product &current,
        const QList<ScannedProduct *> &history, const AvoidanceProfile &profile, qsizetype maximum);

    /// Starts analysing, on workers, the products of `history` that have no analysis of their current
    /// state, and forgets the analyses of products that are no longer in it. A preparation still running
    /// is abandoned for the new one.
    void prepare(const QList<ScannedProduct *> &history);
    /// True from `prepare` until its analyses are all kept.
    [[nodiscard]] bool isPreparing() const { return m_job != nullptr; }
    /// How many products the running preparation has yet to hand back (0 when none runs): what asking
    /// for the whole history now would analyse on the spot.
    [[nodiscard]] qsizetype pendingCount() const;
    /// How many products have an analysis (of some state).
    [[nodiscard]] qsizetype size() const { return m_entries.size(); }

signals:
    /// The language changed: the texts made from the analyses are made again in the new language.
    /// Emitted once per switch, however many translation tables it installs.
    void languageChanged();
    /// A preparation finished: every product it was given has its analysis.
    void prepared();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        std::shared_ptr<const ProductAnalysis> analysis;
        quint64 productRevision = 0;
        const void *nutriments = nullptr;
        quint64 nutrimentsRevision = 0;
        // The latest revision of any record when the entry was last found to hold: while no record has
        // changed since, it still holds without a look at its records (10,000 of them are scattered in
        // memory, and reading each costs more than everything else a screen does with it).
        quint64 heldAt = 0;
        // In the current language, for the products a screen shows.
        std::optional<VeganVerdict> verdict;
        std::optional<QList<AvoidanceMatch>> everyAvoidanceMatch;
        std::optional<QList<IngredientInsight>> insights;
    };
    struct Job;
    struct HistoryTable;

    [[nodiscard]] Entry &entryFor(const Product &product);
    [[nodiscard]] static bool holds(Entry &entry, const Product &product);
    [[nodiscard]] static Entry stamped(const Product &product);
    [[nodiscard]] const VeganVerdict &fullVerdict(Entry &entry);
    /// Makes a checker in the new language and drops the texts, when the language changed since.
    void renewLanguage();
    void keep(const std::shared_ptr<Job> &job, qsizetype from, qsizetype to);
    /// The alternatives' view of `history`, made when it is not the one kept.
    HistoryTable &historyTable(const QList<ScannedProduct *> &history);
    void abandonJob();

    std::shared_ptr<const AdditiveChecker> m_checker;
    // Words and keys do not depend on the language: one numbering for the cache's whole life, shared with
    // the workers.
    std::shared_ptr<TextNumbers> m_numbers;
    QHash<const Product *, Entry> m_entries;
    std::shared_ptr<Job> m_job;
    std::unique_ptr<HistoryTable> m_historyTable;
    // The language changed and nothing was renewed since; and the announcement of that is on its way.
    bool m_languageStale = false;
    bool m_languageChangeAnnounced = false;
};

} // namespace ostrel
