#pragma once

#include "data/Product.h"
#include "data/ScannedProduct.h"

#include <QAbstractListModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class VerdictCache;

/// The cards of the scan history: one row per history entry that has a product, newest first (the history
/// itself is kept oldest first).
///
/// A history holds thousands of entries and the list shows a dozen, so a row's data is worked out only when
/// the view asks for it: the verdict from the shared cache (which the view model fills ahead on workers),
/// the names, the picture and the saved mark. A new history is merged into the rows as removals and
/// insertions where it only drops or adds entries (the first entry of an empty history too), so the view
/// animates the cards that leave or arrive and keeps the others; any other change resets the rows. Of the
/// rows that stay, only those whose records changed since they were last shown are announced as changed.
class ScanHistoryModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The history rows are made by the scan tab's content controller.")

public:
    enum Role
    {
        /// The history entry (ScannedProduct); a card stands for exactly this entry.
        EntryRole = Qt::UserRole + 1,
        /// The entry's product (Product), never null.
        ProductRole,
        /// The product's name as stored; empty with NameIsPlaceholderRole true when it has none to show
        /// (absent, empty or only blanks: ProductTitle).
        NameRole,
        NameIsPlaceholderRole,
        /// The product's brands as stored; empty with BrandIsPlaceholderRole true when it has none.
        BrandRole,
        BrandIsPlaceholderRole,
        /// The verdict chip: localisation key, symbol name and colour.
        ChipKeyRole,
        ChipSymbolRole,
        ChipColorRole,
        /// The chip's fill: its colour at historyChipTintOpacity.
        ChipFillRole,
        /// The colour of the chip's text and symbol: its colour in the shade that reads on the fill over the
        /// cards' colours (see setCardColours).
        ChipLabelColorRole,
        /// Whether the product is on the shopping list.
        SavedRole,
        /// The stored picture's address (see storedPictureSource); empty when there is none that reads as a picture.
        ImageSourceRole,
        /// The picture's web address; empty when there is no usable one.
        ImageUrlRole,
    };
    Q_ENUM(Role)

    explicit ScanHistoryModel(QObject *parent = nullptr);
    ~ScanHistoryModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    /// Shows `history` (oldest first, as the view model keeps it).
    void setHistory(const QList<ScannedProduct *> &history);
    /// Where verdicts come from; without a cache every chip reads "no information".
    void setVerdictCache(VerdictCache *cache);
    /// The saved-product identifiers; only the saved marks change.
    void setSavedIdentifiers(const QSet<QString> &identifiers);
    /// Everything a row shows may read differently (the language changed).
    void refreshAll();
    /// The opaque colours a card shows under its chip, wherever it stands on the page; the chips' labels
    /// take the shade that reads on all of them. White until set.
    void setCardColours(const QList<QColor> &colours);

    /// The entry of a row; null outside the rows.
    [[nodiscard]] ScannedProduct *entryAt(int row) const;

private:
    /// The revisions of the records a row reads (entry, product, nutrients): when none moved, the row reads
    /// as it did.
    struct RowStamp
    {
        quint64 entry = 0;
        quint64 product = 0;
        quint64 nutriments = 0;
        friend bool operator==(const RowStamp &, const RowStamp &) = default;
    };
    [[nodiscard]] static RowStamp stampOf(const ScannedProduct *entry);
    /// Announces the rows whose records changed since they were stamped, and stamps them again.
    void refreshChangedRows();
    /// The label colour of a chip of `chipColour` on the current cards.
    [[nodiscard]] QColor labelColour(const QColor &chipColour) const;

    QList<ScannedProduct *> m_rows;
    QList<RowStamp> m_stamps; // one per row
    QPointer<VerdictCache> m_cache;
    QSet<QString> m_saved;
    QList<QColor> m_cardColours {QColor(Qt::white)};
    /// The label colour of each chip colour on the current cards: a search over shades, made once a theme.
    mutable QHash<QRgb, QColor> m_labelColours;
};

} // namespace ostrel
