/*
 * Exposes the allergen groups as a flat list model, one row per catalogue group in catalogue
 * order. Its roles read from the watched set and the findings map, which update() replaces as a
 * whole. update() compares old and new state row by row before storing, then signals only those
 * rows.
 */
#include "info/AllergenCardModel.h"

namespace ostrel {

AllergenCardModel::AllergenCardModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

int AllergenCardModel::rowCount(const QModelIndex &parent) const
{
    // Flat list: only the invalid root has children, one per group.
    return parent.isValid() ? 0 : static_cast<int>(AllergenCatalogue::groups().size());
}

QVariant AllergenCardModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const AllergenCardGroup &group = AllergenCatalogue::groups().at(static_cast<std::size_t>(index.row()));
    const bool selected = m_selected.contains(group.key);
    // A finding shows only on a watched card.
    const auto finding = selected ? m_findings.constFind(group.key) : m_findings.cend();
    const bool detected = finding != m_findings.cend();
    switch (role) {
    case KeyRole:
        return group.key;
    case EmojiRole:
        return group.emoji;
    case SelectedRole:
        return selected;
    case DetectedRole:
        return detected;
    case ReasonKeyRole:
        return detected ? finding->reasonKey : QString();
    case KeywordRole:
        return detected ? finding->keyword : QString();
    default:
        return {};
    }
}

QHash<int, QByteArray> AllergenCardModel::roleNames() const
{
    return {
        {KeyRole, "key"},
        {EmojiRole, "emoji"},
        {SelectedRole, "selected"},
        {DetectedRole, "detected"},
        {ReasonKeyRole, "reasonKey"},
        {KeywordRole, "keyword"},
    };
}

void AllergenCardModel::update(const QSet<QString> &selected, const QHash<QString, AllergenFinding> &findings)
{
    const auto &groups = AllergenCatalogue::groups();
    QList<int> changed;
    for (std::size_t row = 0; row < groups.size(); ++row) {
        const QString &key = groups[row].key;
        // Absent keys read as a default AllergenFinding, so a row counts as changed when its
        // watched state flips or its finding appears, disappears or differs; watching gluten alone
        // marks only row 5.
        if (m_selected.contains(key) != selected.contains(key) || m_findings.value(key) != findings.value(key))
            changed.append(static_cast<int>(row));
    }
    // Stored only after the comparison, which needs the old state, and before the signals, so
    // views that read data() on dataChanged see the new values.
    m_selected = selected;
    m_findings = findings;
    for (int row : std::as_const(changed))
        emit dataChanged(index(row), index(row));
}

} // namespace ostrel
