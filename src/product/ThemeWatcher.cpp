/*
 * Keeps at most one connection, to the current view model's selectedColorChanged, and re-emits
 * that signal as themeChanged().
 */
#include "product/ThemeWatcher.h"

#include "data/ProductViewModel.h"

namespace ostrel {

ThemeWatcher::ThemeWatcher(QObject *parent)
    : QObject(parent)
{ }

ProductViewModel *ThemeWatcher::productViewModel() const
{
    return m_productViewModel;
}

void ThemeWatcher::setProductViewModel(ProductViewModel *model)
{
    if (m_productViewModel == model)
        return;
    // The old connection goes first, so a replaced model stops signalling. themeChanged() follows
    // every hand-over, because the new model's theme, or Black with none, may differ.
    disconnect(m_themeConnection);
    m_productViewModel = model;
    if (model)
        m_themeConnection = connect(model, &ProductViewModel::selectedColorChanged, this, &ThemeWatcher::themeChanged);
    emit productViewModelChanged();
    emit themeChanged();
}

GradientColor ThemeWatcher::selectedColor() const
{
    return m_productViewModel ? m_productViewModel->selectedColor() : GradientColor::Black;
}

bool ThemeWatcher::isSelected(GradientColor color) const
{
    return m_productViewModel && m_productViewModel->selectedColor() == color;
}

} // namespace ostrel
