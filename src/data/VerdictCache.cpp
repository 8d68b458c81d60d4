#include "data/VerdictCache.h"

#include "data/Nutriments.h"
#include "data/Product.h"
#include "data/ScannedProduct.h"
#include "platform/MainQueue.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <bit>
#include <span>
#include <vector>

namespace ostrel {

namespace {

// Analyses a worker hands back at a time: small enough that keeping them costs the main thread well
// under a millisecond, so a screen opened meanwhile never waits on them.
constexpr qsizetype preparedBatch = 128;

constexpr AvoidanceProfile everyAvoidance {true, true, true, true, true, true, true};

// Each avoidance flag with the id of its matches, in the profile's field order (the order of the bits).
struct AvoidanceFlag
{
    const char *matchId;
    bool AvoidanceProfile::*flag;
};
constexpr AvoidanceFlag avoidanceFlags[] = {
    {"alcohol", &AvoidanceProfile::avoidAlcohol},
    {"palm_oil", &AvoidanceProfile::avoidPalmOil},
    {"source_uncertain_additives", &AvoidanceProfile::avoidSourceUncertainAdditives},
    {"animal_rennet", &AvoidanceProfile::strictAnimalRennet},
    {"gmo", &AvoidanceProfile::avoidGMO},
    {"high_sugar", &AvoidanceProfile::avoidHighSugar},
    {"high_fat", &AvoidanceProfile::avoidHighFat},
};

quint8 bitsOf(const AvoidanceProfile &profile)
{
    quint8 bits = 0;
    for (size_t i = 0; i < std::size(avoidanceFlags); ++i) {
        if (profile.*avoidanceFlags[i].flag) {
            bits |= quint8(1U << i);
        }
    }
    return bits;
}

// The bit of the flag a match answers. A match of a flag missing from the table above (the engine grew a
// flag) gets every bit, so that no profile hides it; the tests compare every profile's matches and counts
// with the engine's, so such a gap does not last.
quint8 bitOf(const AvoidanceMatch &match)
{
    for (size_t i = 0; i < std::size(avoidanceFlags); ++i) {
        if (match.id == QLatin1String(avoidanceFlags[i].matchId)) {
            return quint8(1U << i);
        }
    }
    return 0xff;
}

// The checker only lends the analysis its keyword tables, which are the same in every language; the
// texts its verdict holds are dropped here.
ProductAnalysis analyse(ProductFacts facts, const AdditiveChecker &checker, TextNumbers &numbers)
{
    ProductAnalysis result;
    const VeganVerdict verdict = checker.evaluate(facts);
    result.status = verdict.status;
    result.confidence = verdict.confidence;
    result.categoryWords = numbers.numbers(categoryTags(facts.categories.value_or(QString())));
    result.proposalKey = numbers.number(proposalKey(facts));
    result.identity = numbers.numberOrNone(facts.identity);
    result.code = numbers.numberOrNone(facts.code ? std::optional(facts.code->trimmed()) : std::nullopt);
    for (const AvoidanceMatch &match : ostrel::avoidanceMatches(facts, checker, everyAvoidance)) {
        result.avoidances |= bitOf(match);
    }
    result.facts = std::move(facts);
    return result;
}

RecommendationCandidate candidateOf(
    const ProductAnalysis &analysis, std::span<const int> categoryWords, quint8 profileBits)
{
    return {.product = &analysis.facts,
        .verdictStatus = analysis.status,
        .confidence = analysis.confidence,
        .categoryWords = categoryWords,
        .proposalKey = analysis.proposalKey,
        .identity = analysis.identity,
        .code = analysis.code,
        .personalAlertCount = std::popcount(quint8(analysis.avoidances & profileBits))};
}

} // namespace

/// The alternatives' view of one history, laid out for one pass over ten thousand entries: the candidates
/// one after another and their category words in one block, instead of scattered over the records, the
/// cache's entries and the analyses. Reading those costs a screen opened after a long preparation (which
/// leaves none of them in the processor's caches) more than all the scoring. It holds while the history
/// is the same list and no record has changed since it was made.
struct VerdictCache::HistoryTable
{
    // Holding the list also keeps its storage from being reused for another list.
    QList<ScannedProduct *> history;
    quint64 madeAt = 0;
    std::vector<std::shared_ptr<const ProductAnalysis>> analyses;
    std::vector<int> words;
    QList<RecommendationCandidate> candidates;
    // The profile the candidates' alert counts are for.
    quint8 profileBits = 0;

    [[nodiscard]] bool isFor(const QList<ScannedProduct *> &list) const
    {
        return history.constData() == list.constData() && history.size() == list.size()
            && madeAt == StoreRecord::latestRevision();
    }

    void countAlertsFor(quint8 bits)
    {
        if (bits == profileBits) {
            return;
        }
        for (qsizetype i = 0; i < candidates.size(); ++i) {
            if (const ProductAnalysis *analysis = analyses[static_cast<size_t>(i)].get()) {
                candidates[i].personalAlertCount = std::popcount(quint8(analysis->avoidances & bits));
            }
        }
        profileBits = bits;
    }
};

/// One preparation: the products' data, read on the main thread, and the analyses the workers make of
/// them, a batch at a time. A worker writes the results of a batch before it posts the batch and never
/// touches it again, so the main thread reads them without a lock.
struct VerdictCache::Job
{
    struct Item
    {
        const Product *product = nullptr;
        Entry stamp;
        ProductFacts facts;
    };

    std::shared_ptr<const AdditiveChecker> checker;
    std::shared_ptr<TextNumbers> numbers;
    QList<ScannedProduct *> history;
    std::vector<Item> items;
    std::atomic<qsizetype> nextBatch {0};
    std::atomic<bool> abandoned {false};
    qsizetype kept = 0; // main thread only

    static void analyseBatches(const std::shared_ptr<Job> &job, const QPointer<QObject> &guard);
};

void VerdictCache::Job::analyseBatches(const std::shared_ptr<Job> &job, const QPointer<QObject> &guard)
{
    const auto count = static_cast<qsizetype>(job->items.size());
    for (qsizetype from = job->nextBatch.fetch_add(preparedBatch); from < count;
         from = job->nextBatch.fetch_add(preparedBatch)) {
        const qsizetype to = std::min(count, from + preparedBatch);
        for (qsizetype i = from; i < to; ++i) {
            if (job->abandoned.load(std::memory_order_relaxed)) {
                return;
            }
            Item &item = job->items[static_cast<size_t>(i)];
            item.stamp.analysis
                = std::make_shared<const ProductAnalysis>(analyse(std::move(item.facts), *job->checker, *job->numbers));
        }
        // Kept only while the cache still waits for this job: an abandoned one has nothing to give.
        MainQueue::post(guard, [guard, weak = std::weak_ptr<Job>(job), from, to] {
            auto *cache = qobject_cast<VerdictCache *>(guard.data());
            const std::shared_ptr<Job> finished = weak.lock();
            if (cache && finished && finished == cache->m_job) {
                cache->keep(finished, from, to);
            }
        });
    }
}

VerdictCache::VerdictCache(QObject *parent)
    : QObject(parent)
    , m_checker(std::make_shared<const AdditiveChecker>())
    , m_numbers(std::make_shared<TextNumbers>())
{
    // Installing or removing a translation sends the application a language-change event.
    QCoreApplication::instance()->installEventFilter(this);
}

VerdictCache::~VerdictCache()
{
    abandonJob();
}

bool VerdictCache::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && watched == QCoreApplication::instance()) {
        m_languageStale = true;
        // A switch removes and installs several tables, each announced on its own: say it once, after.
        if (!m_languageChangeAnnounced) {
            m_languageChangeAnnounced = true;
            MainQueue::post(this, [this] {
                m_languageChangeAnnounced = false;
                renewLanguage();
                emit languageChanged();
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

void VerdictCache::renewLanguage()
{
    if (!m_languageStale) {
        return;
    }
    m_languageStale = false;
    m_checker = std::make_shared<const AdditiveChecker>();
    for (Entry &entry : m_entries) {
        entry.verdict.reset();
        entry.everyAvoidanceMatch.reset();
        entry.insights.reset();
    }
}

const AdditiveChecker &VerdictCache::checker()
{
    renewLanguage();
    return *m_checker;
}

VerdictCache::Entry VerdictCache::stamped(const Product &product)
{
    Entry entry;
    entry.heldAt = StoreRecord::latestRevision();
    entry.productRevision = product.revision();
    if (const Nutriments *nutriments = product.nutriments()) {
        entry.nutriments = nutriments;
        entry.nutrimentsRevision = nutriments->revision();
    }
    return entry;
}

bool VerdictCache::holds(Entry &entry, const Product &product)
{
    const quint64 latest = StoreRecord::latestRevision();
    if (entry.heldAt == latest) {
        return true;
    }
    const Nutriments *nutriments = product.nutriments();
    const bool unchanged = entry.productRevision == product.revision() && entry.nutriments == nutriments
        && (!nutriments || entry.nutrimentsRevision == nutriments->revision());
    if (unchanged) {
        entry.heldAt = latest;
    }
    return unchanged;
}

VerdictCache::Entry &VerdictCache::entryFor(const Product &product)
{
    renewLanguage();
    const auto found = m_entries.find(&product);
    if (found != m_entries.end() && holds(*found, product)) {
        return *found;
    }
    Entry entry = stamped(product);
    entry.analysis = std::make_shared<const ProductAnalysis>(analyse(product.facts(), *m_checker, *m_numbers));
    return *m_entries.insert(&product, std::move(entry));
}

const VeganVerdict &VerdictCache::fullVerdict(Entry &entry)
{
    if (!entry.verdict) {
        entry.verdict = m_checker->evaluate(entry.analysis->facts);
    }
    return *entry.verdict;
}

std::shared_ptr<const ProductAnalysis> VerdictCache::analysis(const Product &product)
{
    return entryFor(product).analysis;
}

VeganVerdict VerdictCache::verdict(const Product &product)
{
    return fullVerdict(entryFor(product));
}

QList<AvoidanceMatch> VerdictCache::avoidanceMatches(const Product &product, const AvoidanceProfile &profile)
{
    Entry &entry = entryFor(product);
    if (!entry.everyAvoidanceMatch) {
        entry.everyAvoidanceMatch = ostrel::avoidanceMatches(entry.analysis->facts, *m_checker, everyAvoidance);
    }
    // Each flag is checked on its own, so a profile's matches are those of its flags, in the same order.
    const quint8 asked = bitsOf(profile);
    QList<AvoidanceMatch> matches = *entry.everyAvoidanceMatch;
    matches.removeIf([asked](const AvoidanceMatch &match) { return (bitOf(match) & asked) == 0; });
    return matches;
}

QList<IngredientInsight> VerdictCache::ingredientInsights(const Product &product)
{
    Entry &entry = entryFor(product);
    if (!entry.insights) {
        entry.insights = ostrel::ingredientInsights(entry.analysis->facts, entry.analysis->status, *m_checker);
    }
    return *entry.insights;
}

VerdictCache::HistoryTable &VerdictCache::historyTable(const QList<ScannedProduct *> &history)
{
    if (m_historyTable && m_historyTable->isFor(history)) {
        return *m_historyTable;
    }
    auto table = std::make_unique<HistoryTable>();
    table->history = history;
    table->analyses.reserve(static_cast<size_t>(history.size()));
    size_t wordCount = 0;
    for (const ScannedProduct *entry : history) {
        const Product *product = entry ? entry->products() : nullptr;
        table->analyses.push_back(product ? entryFor(*product).analysis : nullptr);
        wordCount += product ? static_cast<size_t>(table->analyses.back()->categoryWords.size()) : 0;
    }
    // Filled before any candidate points into it, so it never moves.
    table->words.reserve(wordCount);
    for (const std::shared_ptr<const ProductAnalysis> &analysis : table->analyses) {
        if (analysis) {
            table->words.insert(table->words.end(), analysis->categoryWords.cbegin(), analysis->categoryWords.cend());
        }
    }
    table->candidates.reserve(history.size());
    size_t offset = 0;
    for (const std::shared_ptr<const ProductAnalysis> &analysis : table->analyses) {
        if (!analysis) {
            table->candidates.emplace_back();
            continue;
        }
        const auto count = static_cast<size_t>(analysis->categoryWords.size());
        table->candidates.append(candidateOf(*analysis, std::span(table->words).subspan(offset, count), 0));
        offset += count;
    }
    table->madeAt = StoreRecord::latestRevision();
    m_historyTable = std::move(table);
    return *m_historyTable;
}

QList<ProductRecommendation> VerdictCache::recommendations(
    const Product &current, const QList<ScannedProduct *> &history, const AvoidanceProfile &profile, qsizetype maximum)
{
    const std::shared_ptr<const ProductAnalysis> reference = analysis(current);
    if (maximum <= 0 || reference->categoryWords.isEmpty()) {
        return {};
    }
    const quint8 profileBits = bitsOf(profile);
    HistoryTable &table = historyTable(history);
    table.countAlertsFor(profileBits);
    return ostrel::recommendations(
        candidateOf(*reference, reference->categoryWords, profileBits), table.candidates, maximum);
}

void VerdictCache::prepare(const QList<ScannedProduct *> &history)
{
    abandonJob();
    m_historyTable.reset();

    auto job = std::make_shared<Job>();
    job->checker = m_checker;
    job->numbers = m_numbers;
    job->history = history;
    job->items.reserve(static_cast<size_t>(history.size()));
    QSet<const Product *> present;
    present.reserve(history.size());
    for (const ScannedProduct *entry : history) {
        const Product *product = entry ? entry->products() : nullptr;
        if (!product || present.contains(product)) {
            continue;
        }
        present.insert(product);
        const auto found = m_entries.find(product);
        if (found != m_entries.end() && holds(*found, *product)) {
            continue;
        }
        job->items.push_back({product, stamped(*product), product->facts()});
    }
    m_entries.removeIf([&present](const auto &entry) { return !present.contains(entry.key()); });

    if (job->items.empty()) {
        historyTable(history);
        emit prepared();
        return;
    }
    m_job = job;
    // Every core but the one that draws takes batches until none is left. The guard is taken here, on the
    // main thread, while this cache is known to be alive.
    const QPointer<QObject> guard(this);
    const int workers = std::max(1, QThread::idealThreadCount() - 1);
    const auto batches = static_cast<int>((job->items.size() + preparedBatch - 1) / preparedBatch);
    for (int i = 0; i < std::min(workers, batches); ++i) {
        QThreadPool::globalInstance()->start([job, guard] { Job::analyseBatches(job, guard); });
    }
}

qsizetype VerdictCache::pendingCount() const
{
    return m_job ? static_cast<qsizetype>(m_job->items.size()) - m_job->kept : 0;
}

void VerdictCache::keep(const std::shared_ptr<Job> &job, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i) {
        Job::Item &item = job->items[static_cast<size_t>(i)];
        const auto found = m_entries.constFind(item.product);
        // Revisions only grow: an analysis made meanwhile of a later state of the product stays. The
        // product itself is not read here; it may be gone, and then its analysis is never asked for.
        if (found != m_entries.cend()
            && std::pair(found->productRevision, found->nutrimentsRevision)
                >= std::pair(item.stamp.productRevision, item.stamp.nutrimentsRevision)) {
            continue;
        }
        m_entries.insert(item.product, std::move(item.stamp));
    }
    job->kept += to - from;
    if (job->kept == static_cast<qsizetype>(job->items.size())) {
        m_job.reset();
        // Laid out now, while nothing waits, so the first screen opened finds it made.
        historyTable(job->history);
        emit prepared();
    }
}

void VerdictCache::abandonJob()
{
    if (m_job) {
        m_job->abandoned = true;
        m_job.reset();
    }
}

} // namespace ostrel
