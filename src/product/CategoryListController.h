#pragma once

#include "data/ProductViewModel.h"
#include "product/CategoryRows.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class ThemeWatcher;

/// What the category chips show: whether there are any, how they wrap into rows for the width the list
/// measures, each chip's colour on the current theme, and the height the list reserves.
///
/// The list hands it the categories (the product's categories text split at every comma, pieces
/// unchanged) and its own width; rows and colours follow both and the theme. Chip texts are data, given
/// verbatim (a leading blank stays and enters the colour).
class CategoryListController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// The categories, untrimmed; blank entries are dropped from the chips.
    Q_PROPERTY(QStringList categories READ categories WRITE setCategories NOTIFY categoriesChanged)
    /// The shared view model: the theme decides the chips' opacity.
    Q_PROPERTY(ostrel::ProductViewModel *productViewModel READ productViewModel WRITE setProductViewModel NOTIFY
            productViewModelChanged)
    /// The width the list measures for itself, in points; 0 until it is known.
    Q_PROPERTY(qreal availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY availableWidthChanged)

    /// Whether any chip shows; without one the list draws nothing and takes no space.
    Q_PROPERTY(bool hasChips READ hasChips NOTIFY categoriesChanged)
    /// The chip rows in display order, each a list of chips { text: verbatim text, color: fill }. The first
    /// row can be empty when the first chip is wider than a row.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    /// The height reserved for the chips, in points: 30 per row at the available width less 40 (260
    /// before the width is known); 0 without chips. The chips drawn need more than 30 a row, so the list
    /// is never shorter than its content either.
    Q_PROPERTY(qreal reservedHeight READ reservedHeight NOTIFY rowsChanged)

public:
    explicit CategoryListController(QObject *parent = nullptr);
    ~CategoryListController() override;

    [[nodiscard]] QStringList categories() const { return m_categories; }
    void setCategories(const QStringList &categories);
    [[nodiscard]] ProductViewModel *productViewModel() const;
    void setProductViewModel(ProductViewModel *model);
    [[nodiscard]] qreal availableWidth() const { return m_availableWidth; }
    void setAvailableWidth(qreal width);

    /// Replaces the text measurement (the system font at 14 points, plus 20), for tests.
    void setChipWidth(ChipWidth chipWidth);

    [[nodiscard]] bool hasChips() const;
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] qreal reservedHeight() const;

    /// The rows as texts only, for the width the list measures now.
    [[nodiscard]] ChipRows chipTextRows() const;
    /// The widest row may have: the available width less 40, or 260 while the width is unknown.
    [[nodiscard]] qreal rowWidthLimit() const;

signals:
    void categoriesChanged();
    void productViewModelChanged();
    void availableWidthChanged();
    void rowsChanged();

private:
    [[nodiscard]] bool darkTheme() const;

    QStringList m_categories;
    ThemeWatcher *m_theme;
    qreal m_availableWidth = 0;
    ChipWidth m_chipWidth;
};

} // namespace ostrel
