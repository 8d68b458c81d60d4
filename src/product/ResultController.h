#pragma once

#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "engine/VeganVerdict.h"
#include "product/VerdictPresentation.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class ProductWatcher;

/// The verdict card of the detail screen: the product's verdict with its header (colour, symbol, title
/// and description), the findings behind it, and the alcohol row.
///
/// The verdict is the card's own state: it starts as the placeholder (unknown) and is computed from the
/// product each time the card comes on screen (appear()); between appearances it stays as it was, even when
/// the product changes. The alcohol row follows the product at once. The verdict is the one the shared
/// verdict cache keeps for the product's current state, when the card is given a view model. Fixed texts
/// are localisation keys for QML to look up; findings and explanations are the engine's texts, shown
/// verbatim.
class ResultController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// The product whose verdict the card shows; null leaves the card at the placeholder.
    Q_PROPERTY(ostrel::Product *product READ product WRITE setProduct NOTIFY productChanged)
    /// The shared view model, whose verdict cache gives the verdict; null computes it on each appearance.
    Q_PROPERTY(ostrel::ProductViewModel *productViewModel READ productViewModel WRITE setProductViewModel NOTIFY
            productViewModelChanged)

    /// The status on display as its raw value ("vegan", "nonVegan", "mayContain", "unknown").
    Q_PROPERTY(QString status READ status NOTIFY verdictChanged)
    /// Colour of the header's symbol, title, tint, bullets and section symbol: the status's colour.
    Q_PROPERTY(QColor statusColor READ statusColor NOTIFY verdictChanged)
    /// The header's symbol name.
    Q_PROPERTY(QString statusSymbol READ statusSymbol NOTIFY verdictChanged)
    /// Localisation key of the header's title ("vegan_prod", ...).
    Q_PROPERTY(QString titleKey READ titleKey NOTIFY verdictChanged)
    /// Localisation key of the header's description ("vegan_desc", ...); for "may contain", the one that
    /// names what the warnings are about (verdictDescriptionKey).
    Q_PROPERTY(QString descriptionKey READ descriptionKey NOTIFY verdictChanged)
    /// The findings, in display order: each { finding, explanation } (explanation empty when the finding
    /// says all), both verbatim from the engine.
    Q_PROPERTY(QVariantList findingRows READ findingRows NOTIFY findingRowsChanged)
    /// Whether the findings block shows: there are rows and the status is not unknown.
    Q_PROPERTY(bool showsFindings READ showsFindings NOTIFY findingRowsChanged)

    /// Colour of the alcohol row's symbol: orange when the product has more than 0 g alcohol per 100 g or
    /// names wine, beer or a spirit, gray when it gives no alcohol value, green otherwise.
    Q_PROPERTY(QColor alcoholColor READ alcoholColor NOTIFY alcoholChanged)
    /// The alcohol row's text in the current language: "Contains alcohol" above 0; for a product that names
    /// an alcoholic drink but no amount, that the amount is not given; without an alcohol value, that none is
    /// given; else (a stated 0) "No alcohol".
    Q_PROPERTY(QString alcoholText READ alcoholText NOTIFY alcoholChanged)

public:
    explicit ResultController(QObject *parent = nullptr);
    ~ResultController() override;

    [[nodiscard]] Product *product() const;
    void setProduct(Product *product);
    [[nodiscard]] ProductViewModel *productViewModel() const;
    void setProductViewModel(ProductViewModel *model);

    [[nodiscard]] const VeganVerdict &verdict() const { return m_verdict; }
    [[nodiscard]] QString status() const;
    [[nodiscard]] QColor statusColor() const;
    [[nodiscard]] QString statusSymbol() const;
    [[nodiscard]] QString titleKey() const;
    [[nodiscard]] QString descriptionKey() const;
    [[nodiscard]] QVariantList findingRows() const { return m_findingRows; }
    [[nodiscard]] bool showsFindings() const;
    [[nodiscard]] QColor alcoholColor() const;
    [[nodiscard]] QString alcoholText() const;

    /// The card came on screen: computes the verdict afresh from the product's current values.
    Q_INVOKABLE void appear();

signals:
    void productChanged();
    void productViewModelChanged();
    void verdictChanged();
    void findingRowsChanged();
    void alcoholChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// Every verdict the card shows comes from here.
    [[nodiscard]] VeganVerdict evaluate(const Product &product) const;
    void setVerdict(VeganVerdict verdict, QString productDataFinding);
    void refreshFindingRows();
    /// What the alcohol row can say of the product's own data.
    enum class AlcoholLine
    {
        contains,
        drinkNamed,
        notStated,
        none,
    };
    [[nodiscard]] AlcoholLine alcoholLine() const;

    ProductWatcher *m_watcher;
    QPointer<ProductViewModel> m_productViewModel;
    VeganVerdict m_verdict = VeganVerdict::placeholder();
    // The engine's text for "the product database says so", in the language the verdict was computed in,
    // so that a language switch between appearances still recognises the finding to leave out.
    QString m_productDataFinding;
    QVariantList m_findingRows;
    QString m_descriptionKey = verdictHeader(VeganVerdict::Status::unknown).descriptionKey;
};

} // namespace ostrel
