#pragma once

#include "data/GradientColor.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class AdditiveChecker;
class Product;
class ProductViewModel;
class ProductWatcher;
class ThemeWatcher;

/// The summary block under the nutrition card and chart (and, later, on each side of the comparison): the
/// present positive badges as green rows, the present negative badges as red rows, then the product's
/// additives that the engine finds non-vegan, each with its explanation.
///
/// The owner hands over the two badge maps it computed (NutrientBadges) with the same product; the block
/// finds the additives itself with a checker made for the current language.
class PosNegNutrimentsController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// The product whose additive tags are listed; null lists none.
    Q_PROPERTY(ostrel::Product *product READ product WRITE setProduct NOTIFY productChanged)
    /// The shared view model; its theme decides the text colour.
    Q_PROPERTY(ostrel::ProductViewModel *productViewModel READ productViewModel WRITE setProductViewModel NOTIFY
            productViewModelChanged)
    /// The positive badge map (map key to badge localisation key, empty for no badge).
    Q_PROPERTY(QVariantMap positiveNutriments READ positiveNutriments WRITE setPositiveNutriments NOTIFY
            positiveNutrimentsChanged)
    /// The negative badge map, in the same form.
    Q_PROPERTY(QVariantMap negativeNutriments READ negativeNutriments WRITE setNegativeNutriments NOTIFY
            negativeNutrimentsChanged)

    /// Whether the product gives nutrient values at all (the owner knows: a product without a nutrient record
    /// gives none). Without them the block says so once, and claims nothing positive or negative. True by
    /// default.
    Q_PROPERTY(bool valuesStated READ valuesStated WRITE setValuesStated NOTIFY valuesStatedChanged)

    /// Colour of every text of the block: white on the Black theme, black on the others.
    Q_PROPERTY(QColor textColor READ textColor NOTIFY textColorChanged)
    /// Colour of the texts on the green rows: the theme's text colour where it reads at 4.5:1 on the row's
    /// card over every part of the theme's gradient, else black or white, whichever reads better there.
    Q_PROPERTY(QColor positiveTextColor READ positiveTextColor NOTIFY textColorChanged)
    /// Colour of the texts on the red rows (the negative badges and the additives), by the same rule.
    Q_PROPERTY(QColor negativeTextColor READ negativeTextColor NOTIFY textColorChanged)
    /// Green rows: each { key: map key and image name, textKey: badge localisation key }.
    Q_PROPERTY(QVariantList positiveRows READ positiveRows NOTIFY positiveNutrimentsChanged)
    /// Red rows, in the same form.
    Q_PROPERTY(QVariantList negativeRows READ negativeRows NOTIFY negativeNutrimentsChanged)
    /// Localisation key of the positive heading: "positive" over rows, "no_pos_found" without any, and
    /// "nutrition_not_stated" when the product gives no values.
    Q_PROPERTY(QString positiveHeadingKey READ positiveHeadingKey NOTIFY positiveHeadingKeyChanged)
    /// Localisation key of the negative heading: "negative" or "no_neg_found"; empty (no heading) when the
    /// product gives no values.
    Q_PROPERTY(QString negativeHeadingKey READ negativeHeadingKey NOTIFY negativeHeadingKeyChanged)
    /// Non-vegan additive rows, in stored tag order: each { tag: as stored, text: the row's text,
    /// image: "insect", "bad" or empty for none }.
    Q_PROPERTY(QVariantList additiveRows READ additiveRows NOTIFY additiveRowsChanged)

public:
    /// One non-vegan additive of a product: its tag as stored and the engine's explanation.
    struct AdditiveEntry
    {
        QString tag;
        QString explanation;
        friend bool operator==(const AdditiveEntry &, const AdditiveEntry &) = default;
    };

    explicit PosNegNutrimentsController(QObject *parent = nullptr);
    ~PosNegNutrimentsController() override;

    [[nodiscard]] Product *product() const;
    void setProduct(Product *product);
    [[nodiscard]] ProductViewModel *productViewModel() const;
    void setProductViewModel(ProductViewModel *model);
    [[nodiscard]] QVariantMap positiveNutriments() const { return m_positive; }
    void setPositiveNutriments(const QVariantMap &map);
    [[nodiscard]] QVariantMap negativeNutriments() const { return m_negative; }
    void setNegativeNutriments(const QVariantMap &map);
    [[nodiscard]] bool valuesStated() const { return m_valuesStated; }
    void setValuesStated(bool stated);

    [[nodiscard]] QColor textColor() const;
    [[nodiscard]] QColor positiveTextColor() const;
    [[nodiscard]] QColor negativeTextColor() const;
    /// The card a row tinted `tint` draws over `background`: the light blur's veil at the row's 0.7, then the
    /// tint at 0.3 (BadgeCard).
    [[nodiscard]] static QColor rowCardColor(const QColor &tint, const QColor &background);
    /// The colour of the texts on rows tinted `tint` under `theme` (see positiveTextColor).
    [[nodiscard]] static QColor rowTextColor(GradientColor theme, const QColor &tint);
    [[nodiscard]] QVariantList positiveRows() const;
    [[nodiscard]] QVariantList negativeRows() const;
    [[nodiscard]] QString positiveHeadingKey() const;
    [[nodiscard]] QString negativeHeadingKey() const;
    [[nodiscard]] QVariantList additiveRows() const { return m_additiveRows; }

    /// The tags, in order, that the checker finds non-vegan, each with the explanation the checker holds
    /// for the first code it names; a tag it does not find is skipped. Equal tags give equal entries.
    [[nodiscard]] static QList<AdditiveEntry> additiveEntries(const QStringList &tags, const AdditiveChecker &checker);
    /// The row's text: the tag without any "en:", ": ", and the explanation without any "bad:".
    [[nodiscard]] static QString additiveRowText(const AdditiveEntry &entry);
    /// The row's picture: "insect" when the explanation says so, else "bad" when it says that, else none.
    [[nodiscard]] static QString additiveImage(const QString &explanation);

signals:
    void productChanged();
    void productViewModelChanged();
    void positiveNutrimentsChanged();
    void negativeNutrimentsChanged();
    void valuesStatedChanged();
    void positiveHeadingKeyChanged();
    void negativeHeadingKeyChanged();
    void textColorChanged();
    void additiveRowsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refreshAdditives();

    ProductWatcher *m_watcher;
    ThemeWatcher *m_theme;
    QVariantMap m_positive;
    QVariantMap m_negative;
    bool m_valuesStated = true;
    QVariantList m_additiveRows;
};

} // namespace ostrel
