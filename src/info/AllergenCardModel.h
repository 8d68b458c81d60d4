#pragma once

#include "info/AllergenCatalogue.h"

#include <QAbstractListModel>
#include <QHash>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// The sixteen cards of the allergen selection screen, one row per group in card order. Rows stay in place
/// and change by row, so a card keeps its state (entrance, hover, switch) while the choice changes.
class AllergenCardModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The allergen selection screen's controller makes its card list.")

public:
    enum Role
    {
        /// The group's key; the card's title is its localisation.
        KeyRole = Qt::UserRole + 1,
        /// The emoji on the card (literal text).
        EmojiRole,
        /// Whether the user watches the group.
        SelectedRole,
        /// Whether the group is watched and was found in the product: the card is outlined in red.
        DetectedRole,
        /// Localisation key of where it was found, empty when not detected.
        ReasonKeyRole,
        /// The keyword found, as listed (literal text), empty when not detected.
        KeywordRole,
    };

    explicit AllergenCardModel(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    /// Shows this choice and these findings (by group key); announces only the rows that changed.
    void update(const QSet<QString> &selected, const QHash<QString, AllergenFinding> &findings);

private:
    QSet<QString> m_selected;
    QHash<QString, AllergenFinding> m_findings;
};

} // namespace ostrel
