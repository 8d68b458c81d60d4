#pragma once

#include "product/IngredientMarkup.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace ostrel {

class IngredientChecker;
class ProductViewModel;
class ThemeWatcher;

/// The detail screen's ingredient block: the ingredient text as running text with every flagged piece on
/// its colour, then the flagged pieces alone as chips in wrapping rows.
///
/// The flags come from the engine's escaped markup. The running text is that markup shown as rich text,
/// the one rich text of the screens; the chips are the same pieces unescaped and shown as plain text, so
/// both read alike and nothing from the data is ever interpreted as markup.
class IngredientsController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// The product's ingredient text; the block is built only for a non-empty one.
    Q_PROPERTY(QString ingredients READ ingredients WRITE setIngredients NOTIFY ingredientsChanged)
    /// The shared view model: the theme's text colour.
    Q_PROPERTY(ostrel::ProductViewModel *productViewModel READ productViewModel WRITE setProductViewModel NOTIFY
            productViewModelChanged)
    /// Width of the chip area as laid out, in points; 0 until it is known.
    Q_PROPERTY(qreal availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY availableWidthChanged)

    /// The running text, rich text (for Text.RichText only).
    Q_PROPERTY(QString runningText READ runningText NOTIFY ingredientsChanged)
    /// The chip rows, first row first; each row a list of chips { text: plain text, color: background }.
    /// The first row is always empty, as is a row before a chip too wide for any row.
    Q_PROPERTY(QVariantList chipRows READ chipRows NOTIFY chipRowsChanged)
    /// Whether any piece is flagged: without one there are no chips, and no heading over them.
    Q_PROPERTY(bool hasFlaggedIngredients READ hasFlaggedIngredients NOTIFY ingredientsChanged)
    /// Colour of the running text and the chips' texts: the theme's text colour.
    Q_PROPERTY(QColor textColor READ textColor NOTIFY textColorChanged)

public:
    explicit IngredientsController(QObject *parent = nullptr);
    ~IngredientsController() override;

    [[nodiscard]] QString ingredients() const { return m_ingredients; }
    void setIngredients(const QString &ingredients);
    [[nodiscard]] ProductViewModel *productViewModel() const;
    void setProductViewModel(ProductViewModel *model);
    [[nodiscard]] qreal availableWidth() const { return m_availableWidth; }
    void setAvailableWidth(qreal width);

    [[nodiscard]] QString runningText() const;
    [[nodiscard]] QVariantList chipRows() const;
    [[nodiscard]] bool hasFlaggedIngredients() const;
    [[nodiscard]] QColor textColor() const;

    /// The engine's markup of the current ingredient text.
    [[nodiscard]] QString markup() const { return m_markup; }
    /// The rows of flagged pieces, as computeRows gives them for the current width, each piece measured by
    /// the text its chip shows.
    [[nodiscard]] QList<QStringList> rows() const;
    /// Replaces how chip texts (without their markup) are measured (by default the 14-point system font), so
    /// a test can give exact widths.
    void setTextWidth(IngredientMarkup::TextWidth textWidth);

signals:
    void ingredientsChanged();
    void productViewModelChanged();
    void availableWidthChanged();
    void chipRowsChanged();
    void textColorChanged();

private:
    std::unique_ptr<IngredientChecker> m_checker;
    ThemeWatcher *m_theme;
    IngredientMarkup::TextWidth m_textWidth;
    QString m_ingredients;
    QString m_markup;
    qreal m_availableWidth = 0;
};

} // namespace ostrel
