/*
 * Drives the summary block. The owner pushes in the positive and negative badge maps and the
 * valuesStated flag, and the block derives row lists and heading keys from them each time they are
 * read. Separately, it builds the non-vegan additive rows from the product's additive tags with a
 * newly made AdditiveChecker, caches them in m_additiveRows, and rebuilds them on each
 * product-watcher notification and on each application language change. Text colours follow the
 * theme; the row text colours are chosen by contrast against the tinted card over the theme's
 * gradient. Signal chains make a map change also announce its heading key.
 */
#include "product/PosNegNutrimentsController.h"

#include "data/GradientColor.h"
#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "engine/AdditiveChecker.h"
#include "platform/ColourContrast.h"
#include "platform/Theme.h"
#include "product/NutrientBadges.h"
#include "product/ProductWatcher.h"
#include "product/ThemeWatcher.h"

#include <QCoreApplication>
#include <QEvent>

namespace ostrel {

PosNegNutrimentsController::PosNegNutrimentsController(QObject *parent)
    : QObject(parent)
    , m_watcher(new ProductWatcher(this))
    , m_theme(new ThemeWatcher(this))
{
    // Additive rows are rebuilt on any watched change to the product, not only a change of the
    // additive tags; refreshAdditives then emits only if the rows differ.
    connect(m_watcher, &ProductWatcher::changed, this, &PosNegNutrimentsController::refreshAdditives);
    connect(
        m_theme, &ThemeWatcher::productViewModelChanged, this, &PosNegNutrimentsController::productViewModelChanged);
    connect(m_theme, &ThemeWatcher::themeChanged, this, &PosNegNutrimentsController::textColorChanged);
    // A heading key depends on whether its row list is empty, so each change of a map also
    // announces its heading.
    connect(this, &PosNegNutrimentsController::positiveNutrimentsChanged, this,
        &PosNegNutrimentsController::positiveHeadingKeyChanged);
    connect(this, &PosNegNutrimentsController::negativeNutrimentsChanged, this,
        &PosNegNutrimentsController::negativeHeadingKeyChanged);
    // The engine's explanations are set in the language current when a checker is made, so a language
    // switch asks for a new checker.
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

PosNegNutrimentsController::~PosNegNutrimentsController() = default;

Product *PosNegNutrimentsController::product() const
{
    return m_watcher->product();
}

void PosNegNutrimentsController::setProduct(Product *product)
{
    // Setting the same product again emits nothing.
    if (m_watcher->product() == product)
        return;
    m_watcher->setProduct(product);
    emit productChanged();
}

ProductViewModel *PosNegNutrimentsController::productViewModel() const
{
    return m_theme->productViewModel();
}

void PosNegNutrimentsController::setProductViewModel(ProductViewModel *model)
{
    m_theme->setProductViewModel(model);
}

void PosNegNutrimentsController::setPositiveNutriments(const QVariantMap &map)
{
    // An equal map emits nothing, so an owner that recomputes the same badges does not rebuild the
    // rows.
    if (m_positive == map)
        return;
    m_positive = map;
    emit positiveNutrimentsChanged();
}

void PosNegNutrimentsController::setNegativeNutriments(const QVariantMap &map)
{
    if (m_negative == map)
        return;
    m_negative = map;
    emit negativeNutrimentsChanged();
}

void PosNegNutrimentsController::setValuesStated(bool stated)
{
    if (m_valuesStated == stated)
        return;
    // Both heading keys read valuesStated, so both are announced along with the flag.
    m_valuesStated = stated;
    emit valuesStatedChanged();
    emit positiveHeadingKeyChanged();
    emit negativeHeadingKeyChanged();
}

QColor PosNegNutrimentsController::textColor() const
{
    return ostrel::textColor(m_theme->selectedColor());
}

QColor PosNegNutrimentsController::positiveTextColor() const
{
    return rowTextColor(m_theme->selectedColor(), Theme::green());
}

QColor PosNegNutrimentsController::negativeTextColor() const
{
    return rowTextColor(m_theme->selectedColor(), Theme::red());
}

QColor PosNegNutrimentsController::rowCardColor(const QColor &tint, const QColor &background)
{
    // BlurBackground's light veil, drawn at the row's opacity 0.7.
    QColor tinted = tint;
    // The tint is drawn at alpha 0.3. The veil is composited over the background first and the
    // tint over that, the order in which the card's layers are painted.
    tinted.setAlphaF(0.3F);
    return composite(tinted, composite(Theme::lightBlurVeil(0.7F), background));
}

// textColorOnCards receives a function that gives the row's card colour over any one gradient
// colour, so the contrast can be checked along the whole theme gradient.
QColor PosNegNutrimentsController::rowTextColor(GradientColor theme, const QColor &tint)
{
    // On the Black theme the light card is mid-grey under its tint: white on the green one reads at 3:1.
    return textColorOnCards(theme, [&tint](const QColor &gradient) { return rowCardColor(tint, gradient); });
}

QVariantList PosNegNutrimentsController::positiveRows() const
{
    // The map is decoded back into badges, and presentRows keeps only the badges that are present.
    return NutrientBadges::presentRows(NutrientBadges::fromVariantMap(m_positive));
}

QVariantList PosNegNutrimentsController::negativeRows() const
{
    return NutrientBadges::presentRows(NutrientBadges::fromVariantMap(m_negative));
}

QString PosNegNutrimentsController::positiveHeadingKey() const
{
    // "Nothing positive found" would be a claim too: that the values were read and none was good.
    if (!m_valuesStated)
        return QStringLiteral("nutrition_not_stated");
    // There are three cases: values not stated, stated with no rows, and stated with rows.
    return positiveRows().isEmpty() ? QStringLiteral("no_pos_found") : QStringLiteral("positive");
}

QString PosNegNutrimentsController::negativeHeadingKey() const
{
    // An empty key means no negative heading is shown.
    if (!m_valuesStated)
        return {};
    return negativeRows().isEmpty() ? QStringLiteral("no_neg_found") : QStringLiteral("negative");
}

QList<PosNegNutrimentsController::AdditiveEntry> PosNegNutrimentsController::additiveEntries(
    const QStringList &tags, const AdditiveChecker &checker)
{
    QList<AdditiveEntry> entries;
    for (const QString &tag : tags) {
        // The checker is asked one tag at a time so each entry keeps its own tag; when a tag
        // yields several codes, only the first is used.
        const QStringList codes = checker.findNonVeganAdditives({tag});
        if (codes.isEmpty())
            continue;
        // A code with no explanation in the checker's table gives no entry, so that tag is
        // skipped.
        const auto found = checker.nonVeganAdditives().constFind(codes.first());
        if (found != checker.nonVeganAdditives().cend())
            entries.append({tag, found.value()});
    }
    return entries;
}

QString PosNegNutrimentsController::additiveRowText(const AdditiveEntry &entry)
{
    // Copies are taken because QString::remove changes the string in place. For example, tag
    // "en:e904" with explanation "bad:from lac insects" gives "e904: from lac insects".
    QString tag = entry.tag;
    QString explanation = entry.explanation;
    return tag.remove(QStringLiteral("en:")) + QStringLiteral(": ") + explanation.remove(QStringLiteral("bad:"));
}

QString PosNegNutrimentsController::additiveImage(const QString &explanation)
{
    // "insect" is tested first, so an explanation containing both words shows the insect picture.
    if (explanation.contains(QStringLiteral("insect")))
        return QStringLiteral("insect");
    if (explanation.contains(QStringLiteral("bad")))
        return QStringLiteral("bad");
    return {};
}

bool PosNegNutrimentsController::eventFilter(QObject *watched, QEvent *event)
{
    // Only a language change on the application object triggers a rebuild. The event is still
    // passed to the base filter, so it is not swallowed.
    if (event->type() == QEvent::LanguageChange && watched == QCoreApplication::instance())
        refreshAdditives();
    return QObject::eventFilter(watched, event);
}

void PosNegNutrimentsController::refreshAdditives()
{
    QVariantList rows;
    if (Product *product = m_watcher->product()) {
        // A new checker on each rebuild gives explanations in the current language. Missing
        // additive tags are treated as an empty list, and a null product gives no rows.
        const AdditiveChecker checker;
        const QList<AdditiveEntry> entries
            = additiveEntries(product->additives_tags().value_or(QStringList()), checker);
        for (const AdditiveEntry &entry : entries) {
            rows.append(
                QVariantMap {{QStringLiteral("tag"), entry.tag}, {QStringLiteral("text"), additiveRowText(entry)},
                    {QStringLiteral("image"), additiveImage(entry.explanation)}});
        }
    }
    // An edit that leaves the additive rows unchanged emits no signal.
    if (rows == m_additiveRows)
        return;
    m_additiveRows = rows;
    emit additiveRowsChanged();
}

} // namespace ostrel
