#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class ProductViewModel;
class ThemeWatcher;

/// The supply-chain card of the nutrition card: where a product is made, bought and sold, as labelled
/// values and a timeline with one node per step that has a value.
class SupplyChainController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// The shared view model: the theme's text colour.
    Q_PROPERTY(ostrel::ProductViewModel *productViewModel READ productViewModel WRITE setProductViewModel NOTIFY
            productViewModelChanged)
    /// The product's manufacturing places, as stored (empty when absent).
    Q_PROPERTY(QString manufacturingPlaces READ manufacturingPlaces WRITE setManufacturingPlaces NOTIFY stepsChanged)
    /// The product's purchase places, as stored.
    Q_PROPERTY(QString purchasePlaces READ purchasePlaces WRITE setPurchasePlaces NOTIFY stepsChanged)
    /// The product's stores, as stored.
    Q_PROPERTY(QString stores READ stores WRITE setStores NOTIFY stepsChanged)

    /// The steps that have a value, in the order manufacturing, purchase, stores: each { key, titleKey
    /// (localisation key of the item's title), nodeLabelKey (of the timeline node), value (verbatim),
    /// color }.
    Q_PROPERTY(QVariantList steps READ stepsForQml NOTIFY stepsChanged)
    /// Colour of the heading and the items' texts: the theme's text colour.
    Q_PROPERTY(QColor textColor READ textColor NOTIFY textColorChanged)

public:
    /// One step of the chain that has a value.
    struct Step
    {
        QString key; ///< "manufacturing", "purchase" or "stores"
        QString titleKey;
        QString nodeLabelKey;
        QString value;
        QColor color;
    };

    explicit SupplyChainController(QObject *parent = nullptr);

    [[nodiscard]] ProductViewModel *productViewModel() const;
    void setProductViewModel(ProductViewModel *model);
    [[nodiscard]] QString manufacturingPlaces() const { return m_manufacturingPlaces; }
    void setManufacturingPlaces(const QString &text);
    [[nodiscard]] QString purchasePlaces() const { return m_purchasePlaces; }
    void setPurchasePlaces(const QString &text);
    [[nodiscard]] QString stores() const { return m_stores; }
    void setStores(const QString &text);

    [[nodiscard]] QVariantList stepsForQml() const;
    [[nodiscard]] QColor textColor() const;

    /// The steps with a value (a text that is not empty; blanks count), values exactly as given.
    [[nodiscard]] static QList<Step> steps(
        const QString &manufacturingPlaces, const QString &purchasePlaces, const QString &stores);

signals:
    void productViewModelChanged();
    void stepsChanged();
    void textColorChanged();

private:
    ThemeWatcher *m_theme;
    QString m_manufacturingPlaces;
    QString m_purchasePlaces;
    QString m_stores;
};

} // namespace ostrel
