/*
 * Presents a scan history as a list model of product cards, newest first, without entries that
 * lack a product. setHistory turns a new history into few model signals: removals and insertions
 * in runs, a reset only when kept entries change order, and dataChanged for rows whose revision
 * stamps moved. The verdict cache, saved identifiers and card colours feed the chip and saved
 * roles, and each of their setters announces only the roles it touches.
 */
#include "scan/history/ScanHistoryModel.h"

#include "data/Nutriments.h"
#include "data/OpenFoodFactsClient.h"
#include "data/ProductTitle.h"
#include "data/SavedProductIdentifiers.h"
#include "data/VerdictCache.h"
#include "scan/history/StoredPicture.h"
#include "scan/history/VerdictChip.h"

#include <QColor>
#include <QUrl>

#include <algorithm>
#include <ranges>

namespace ostrel {

namespace {

// The rows of a history: its entries with a product, newest first.
QList<ScannedProduct *> rowsOf(const QList<ScannedProduct *> &history)
{
    QList<ScannedProduct *> rows;
    rows.reserve(history.size());
    // Walking backwards puts the newest entry first; skipped null or productless entries mean row
    // numbers differ from history positions.
    for (ScannedProduct *entry : std::views::reverse(history)) {
        if (entry && entry->products())
            rows.append(entry);
    }
    return rows;
}

} // namespace

ScanHistoryModel::ScanHistoryModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

ScanHistoryModel::~ScanHistoryModel() = default;

int ScanHistoryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QHash<int, QByteArray> ScanHistoryModel::roleNames() const
{
    return {
        {EntryRole, "entry"},
        {ProductRole, "product"},
        {NameRole, "name"},
        {NameIsPlaceholderRole, "nameIsPlaceholder"},
        {BrandRole, "brand"},
        {BrandIsPlaceholderRole, "brandIsPlaceholder"},
        {ChipKeyRole, "chipKey"},
        {ChipSymbolRole, "chipSymbol"},
        {ChipColorRole, "chipColor"},
        {ChipFillRole, "chipFill"},
        {ChipLabelColorRole, "chipLabelColor"},
        {SavedRole, "saved"},
        {ImageSourceRole, "imageSource"},
        {ImageUrlRole, "imageUrl"},
    };
}

QVariant ScanHistoryModel::data(const QModelIndex &index, int role) const
{
    // Rejects an invalid index, one of another model or out of range, and any with a parent.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    ScannedProduct *entry = m_rows.at(index.row());
    Product *product = entry->products();
    // An entry that lost its product since the history was read shows as an empty card until the next one.
    if (!product)
        return role == EntryRole ? QVariant::fromValue(entry) : QVariant();
    switch (role) {
    case EntryRole:
        return QVariant::fromValue(entry);
    case ProductRole:
        return QVariant::fromValue(product);
    case NameRole:
        return ProductTitle::name(product).value_or(QString());
    case NameIsPlaceholderRole:
        return !ProductTitle::name(product).has_value();
    case BrandRole:
        return product->brands().value_or(QString());
    case BrandIsPlaceholderRole:
        return !product->brands().has_value();
    case ChipKeyRole:
    case ChipSymbolRole:
    case ChipColorRole:
    case ChipFillRole:
    case ChipLabelColorRole: {
        // Without a cache every chip falls back to the unknown verdict.
        const VeganVerdict::Status status
            = m_cache ? m_cache->analysis(*product)->status : VeganVerdict::Status::unknown;
        const Nutriments *nutriments = product->nutriments();
        // A product without nutriments counts as having no alcohol.
        const VerdictChip chip = historyVerdictChip(status, nutriments && nutriments->alcohol() > 0);
        switch (role) {
        case ChipKeyRole:
            return chip.text;
        case ChipSymbolRole:
            return chip.symbol;
        case ChipFillRole:
            return chipFill(chip.color, historyChipTintOpacity);
        case ChipLabelColorRole:
            return labelColour(chip.color);
        default:
            return chip.color;
        }
    }
    case SavedRole:
        return !m_saved.isEmpty() && m_saved.contains(savedProductIdentifier(*product));
    case ImageSourceRole:
        return storedPictureSource(product->imageDataOrEmpty());
    case ImageUrlRole:
        return OpenFoodFactsClient::imageUrl(product->image_url()).value_or(QUrl());
    default:
        return {};
    }
}

void ScanHistoryModel::setHistory(const QList<ScannedProduct *> &history)
{
    QList<ScannedProduct *> rows = rowsOf(history);
    if (rows == m_rows) {
        // The same entries, read again from the store: some may show something else now.
        refreshChangedRows();
        return;
    }
    // kept holds the new rows and before the old ones; an entry in both stays.
    const QSet<ScannedProduct *> kept(rows.cbegin(), rows.cend());
    const QSet<ScannedProduct *> before(m_rows.cbegin(), m_rows.cend());
    const auto common = [](const QList<ScannedProduct *> &list, const QSet<ScannedProduct *> &in) {
        QList<ScannedProduct *> result;
        std::ranges::copy_if(list, std::back_inserter(result), [&in](ScannedProduct *e) { return in.contains(e); });
        return result;
    };
    // Entries that stay in the same order: the others leave and arrive one run at a time. Anything else
    // (a reordering) starts the rows afresh.
    if (common(m_rows, kept) != common(rows, before)) {
        // Example: old A B C, new C A. Kept entries in old order are A C, in new order C A, so the
        // model resets and takes a stamp for each row.
        beginResetModel();
        m_rows = std::move(rows);
        m_stamps.clear();
        std::ranges::transform(m_rows, std::back_inserter(m_stamps), &ScanHistoryModel::stampOf);
        endResetModel();
        return;
    }
    // Runs of vanished rows are removed from the end backwards so indices not yet visited stay
    // put. Example: old A X Y B Z, new A B removes row 4, then rows 1 to 2.
    for (auto end = static_cast<int>(m_rows.size()); end > 0;) {
        if (kept.contains(m_rows.at(end - 1))) {
            --end;
            continue;
        }
        int begin = end - 1;
        while (begin > 0 && !kept.contains(m_rows.at(begin - 1)))
            --begin;
        beginRemoveRows({}, begin, end - 1);
        m_rows.remove(begin, end - begin);
        m_stamps.remove(begin, end - begin);
        endRemoveRows();
        end = begin;
    }
    // After removals m_rows lists exactly the surviving entries in new order, so each new run's
    // index in rows is also its index in m_rows. Example: old A B, new N A M B inserts N at 0,
    // then M at 2.
    for (int begin = 0; begin < rows.size();) {
        if (before.contains(rows.at(begin))) {
            ++begin;
            continue;
        }
        int end = begin + 1;
        while (end < rows.size() && !before.contains(rows.at(end)))
            ++end;
        beginInsertRows({}, begin, end - 1);
        // Null placeholders and empty stamps are inserted, then overwritten, keeping m_rows and
        // m_stamps the same length.
        m_rows.insert(begin, end - begin, nullptr);
        std::copy(rows.cbegin() + begin, rows.cbegin() + end, m_rows.begin() + begin);
        m_stamps.insert(begin, end - begin, RowStamp {});
        std::transform(rows.cbegin() + begin, rows.cbegin() + end, m_stamps.begin() + begin, &stampOf);
        endInsertRows();
        begin = end;
    }
    // Surviving rows may carry changed product data; new rows already hold fresh stamps, so they
    // never show as changed.
    refreshChangedRows();
}

ScanHistoryModel::RowStamp ScanHistoryModel::stampOf(const ScannedProduct *entry)
{
    const Product *product = entry->products();
    const Nutriments *nutriments = product ? product->nutriments() : nullptr;
    // A missing product or nutriments counts as revision 0; a row changes when any of the three
    // revisions differs from its stamp.
    return {entry->revision(), product ? product->revision() : 0, nutriments ? nutriments->revision() : 0};
}

void ScanHistoryModel::refreshChangedRows()
{
    // Runs of changed rows go out as one range each, so a save that touched nothing shown announces nothing.
    for (int begin = 0; begin < m_rows.size();) {
        if (stampOf(m_rows.at(begin)) == m_stamps.at(begin)) {
            ++begin;
            continue;
        }
        int end = begin + 1;
        while (end < m_rows.size() && stampOf(m_rows.at(end)) != m_stamps.at(end))
            ++end;
        // Stamps are renewed before the signal, so the next pass sees these rows as current.
        for (int row = begin; row < end; ++row)
            m_stamps[row] = stampOf(m_rows.at(row));
        // Every role is announced, since a stamp does not tell which field changed.
        emit dataChanged(index(begin), index(end - 1));
        begin = end;
    }
}

void ScanHistoryModel::setVerdictCache(VerdictCache *cache)
{
    if (m_cache == cache)
        return;
    m_cache = cache;
    // Only the chip roles depend on the cache; an empty model has no range to announce.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(rowCount() - 1),
            {ChipKeyRole, ChipSymbolRole, ChipColorRole, ChipFillRole, ChipLabelColorRole});
}

void ScanHistoryModel::setSavedIdentifiers(const QSet<QString> &identifiers)
{
    if (m_saved == identifiers)
        return;
    m_saved = identifiers;
    // Only the cards on screen read it again.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(rowCount() - 1), {SavedRole});
}

void ScanHistoryModel::refreshAll()
{
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(rowCount() - 1));
}

void ScanHistoryModel::setCardColours(const QList<QColor> &colours)
{
    if (m_cardColours == colours)
        return;
    m_cardColours = colours;
    // Cached label colours were computed from the old card colours, so they are dropped; the fill
    // depends only on the chip colour, so only the label role is announced.
    m_labelColours.clear();
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(rowCount() - 1), {ChipLabelColorRole});
}

QColor ScanHistoryModel::labelColour(const QColor &chipColour) const
{
    // Keyed by the chip colour's RGBA value and filled inside a const method, so the cache must be
    // mutable.
    auto found = m_labelColours.constFind(chipColour.rgba());
    if (found == m_labelColours.cend())
        found = m_labelColours.insert(
            chipColour.rgba(), chipLabelColor(chipColour, historyChipTintOpacity, m_cardColours));
    return *found;
}

ScannedProduct *ScanHistoryModel::entryAt(int row) const
{
    // Out-of-range rows give null rather than failing.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : nullptr;
}

} // namespace ostrel
