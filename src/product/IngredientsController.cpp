/*
 * Runs the ingredient checker once per change of ingredient text and keeps its markup in m_markup;
 * the running text, the chip rows and the flag test are all rebuilt from that markup each time
 * they are read. The ThemeWatcher holds the view model and relays its changes. Width and measuring
 * changes only announce chipRowsChanged, because they only move row breaks.
 */
#include "product/IngredientsController.h"

#include "data/ProductViewModel.h"
#include "engine/AdditiveChecker.h"
#include "engine/IngredientChecker.h"
#include "platform/Theme.h"
#include "product/ThemeWatcher.h"

#include <QFontMetricsF>

namespace ostrel {

// The default measurer captures font metrics of Theme::font(14) once, at construction, and
// measures every chip with them.
IngredientsController::IngredientsController(QObject *parent)
    : QObject(parent)
    , m_checker(std::make_unique<IngredientChecker>(IngredientChecker::gmoIngredientList()))
    , m_theme(new ThemeWatcher(this))
    , m_textWidth(
          [metrics = QFontMetricsF(Theme::font(14))](const QString &text) { return metrics.horizontalAdvance(text); })
{
    // Relays the watcher's signals as this object's own, so QML bindings on productViewModel and
    // textColor re-read.
    connect(m_theme, &ThemeWatcher::productViewModelChanged, this, &IngredientsController::productViewModelChanged);
    connect(m_theme, &ThemeWatcher::themeChanged, this, &IngredientsController::textColorChanged);
}

IngredientsController::~IngredientsController() = default;

void IngredientsController::setIngredients(const QString &ingredients)
{
    // Equal text neither reruns the checker nor emits, which keeps bindings from refreshing
    // needlessly.
    if (m_ingredients == ingredients)
        return;
    m_ingredients = ingredients;
    // This is the only place the checker runs; every derived getter reads m_markup.
    m_markup = m_checker->highlightedIngredientsHTML(ingredients, AdditiveChecker());
    emit ingredientsChanged();
    // Chip rows depend on the markup too; ingredientsChanged covers runningText and
    // hasFlaggedIngredients.
    emit chipRowsChanged();
}

ProductViewModel *IngredientsController::productViewModel() const
{
    return m_theme->productViewModel();
}

void IngredientsController::setProductViewModel(ProductViewModel *model)
{
    m_theme->setProductViewModel(model);
}

void IngredientsController::setAvailableWidth(qreal width)
{
    if (qFuzzyCompare(m_availableWidth, width))
        return;
    m_availableWidth = width;
    emit availableWidthChanged();
    // Rows depend on the width through rowWidthFor: 0 lays out for 260, 300 for 260 as well.
    emit chipRowsChanged();
}

QString IngredientsController::runningText() const
{
    return IngredientMarkup::runningText(m_markup);
}

QList<QStringList> IngredientsController::rows() const
{
    // A chip shows its text without the markup, so it is measured so: counted with its 40-odd characters
    // of tag, every chip seemed wide enough to need a row of its own.
    const IngredientMarkup::TextWidth shownWidth
        = [this](const QString &piece) { return m_textWidth(IngredientMarkup::chipText(piece)); };
    // The pieces keep their tags here; only their measuring strips them.
    return IngredientMarkup::computeRows(
        IngredientMarkup::highlightedPieces(m_markup), IngredientMarkup::rowWidthFor(m_availableWidth), shownWidth);
}

bool IngredientsController::hasFlaggedIngredients() const
{
    // Extracts the pieces again on each read rather than caching them.
    return !IngredientMarkup::highlightedPieces(m_markup).isEmpty();
}

QVariantList IngredientsController::chipRows() const
{
    QVariantList result;
    // The first row from computeRows is always empty and is passed on to QML as it is.
    for (const QStringList &row : rows()) {
        QVariantList chips;
        for (const QString &piece : row) {
            // The colour comes from the first tag found in the piece, at opacity 0.2.
            chips.append(QVariantMap {{QStringLiteral("text"), IngredientMarkup::chipText(piece)},
                {QStringLiteral("color"), IngredientMarkup::highlightColor(IngredientMarkup::highlightOf(piece))}});
        }
        result.append(QVariant(chips));
    }
    return result;
}

QColor IngredientsController::textColor() const
{
    // Qualified to call the free function, not this class's member of the same name.
    return ostrel::textColor(m_theme->selectedColor());
}

void IngredientsController::setTextWidth(IngredientMarkup::TextWidth textWidth)
{
    // New widths can move row breaks, so the rows are announced as changed.
    m_textWidth = std::move(textWidth);
    emit chipRowsChanged();
}

} // namespace ostrel
