#pragma once

#include "data/ProductLookupOutcome.h"
#include "data/ProductViewModel.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// The not-found pop-up: what it tells and its two ways out. It tells either of a product the database does
/// not hold or of a lookup that could not be done, with its cause, as the view model's pop-up cause says; the
/// ways out are the same for both. Both clear the view model's pop-up flag first; trying an ingredient scan
/// then asks the host for one (ingredientScanRequested), which the scan tab answers with its own cover.
class PopupController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// The shared view model whose pop-up flag shows the pop-up and whose pop-up cause it tells.
    Q_PROPERTY(ostrel::ProductViewModel *productViewModel READ productViewModel WRITE setProductViewModel NOTIFY
            productViewModelChanged)
    /// Localisation key of the title.
    Q_PROPERTY(QString titleKey READ titleKey NOTIFY contentChanged)
    /// Localisation key of the message under the title.
    Q_PROPERTY(QString messageKey READ messageKey NOTIFY contentChanged)

public:
    explicit PopupController(QObject *parent = nullptr);

    [[nodiscard]] ProductViewModel *productViewModel() const { return m_model; }
    void setProductViewModel(ProductViewModel *model);

    /// What the pop-up tells: the view model's pop-up cause, or a product not found without a model.
    [[nodiscard]] LookupFailure cause() const;
    [[nodiscard]] QString titleKey() const;
    [[nodiscard]] QString messageKey() const;

    /// "close" and a tap on the dimmed area: hides the pop-up; nothing else changes.
    Q_INVOKABLE void dismiss();
    /// "try_ingredient_scan": hides the pop-up, then asks the host for an ingredient scan.
    Q_INVOKABLE void tryIngredientScan();

signals:
    void productViewModelChanged();
    void contentChanged();
    /// The user asked for an ingredient scan, once per tap; the pop-up is already hidden.
    void ingredientScanRequested();

private:
    QPointer<ProductViewModel> m_model;
    QMetaObject::Connection m_causeConnection;
};

} // namespace ostrel
