#pragma once

#include "data/GradientColor.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

namespace ostrel {

class ProductViewModel;

/// Follows the theme of the shared view model that a section is given, and says when it may have changed:
/// the view model's theme changed, or another view model (or none) was handed over.
///
/// Every section that colours itself by the theme takes the view model as an input; one object keeps the
/// connection to it, so a replaced view model never goes on announcing its theme to a section that no
/// longer shows it.
class ThemeWatcher : public QObject
{
    Q_OBJECT

public:
    explicit ThemeWatcher(QObject *parent = nullptr);

    [[nodiscard]] ProductViewModel *productViewModel() const;
    /// Follows `model` from now on (null: none). When it differs from the last one, emits
    /// productViewModelChanged() and then themeChanged().
    void setProductViewModel(ProductViewModel *model);

    /// The theme; without a view model the one a fresh installation starts with, Black.
    [[nodiscard]] GradientColor selectedColor() const;
    /// Whether there is a view model and its theme is `color` (false without a view model, whatever
    /// `color` is).
    [[nodiscard]] bool isSelected(GradientColor color) const;

signals:
    /// Another view model, or none, was handed over.
    void productViewModelChanged();
    /// The theme may have changed.
    void themeChanged();

private:
    QPointer<ProductViewModel> m_productViewModel;
    QMetaObject::Connection m_themeConnection;
};

} // namespace ostrel
