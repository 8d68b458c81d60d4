#pragma once

#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "engine/AvoidanceProfile.h"
#include "platform/SettingsStore.h"

#include <QMetaObject>
#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class ProductWatcher;
class SettingsWatcher;
class ThemeWatcher;

/// What the evidence, insight and alternative cards share: their inputs (the product, the shared view
/// model, the settings store), the theme-dependent background of the card, and one rule for when their
/// content is computed again.
///
/// The content is computed at once when an input is handed over (in QML: once, when the declaration is
/// complete), and again, once per turn of the event loop, after the product or its nutrient values change,
/// the avoidance flags change, the history changes (for the sections that read it) or the language changes
/// (the engine's texts are localised when made).
class VerdictSectionController
    : public QObject
    , public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS

    /// The product the card is about; null shows the card's empty state.
    Q_PROPERTY(ostrel::Product *product READ product WRITE setProduct NOTIFY productChanged)
    /// The shared view model: the theme (and, for the alternatives, the history).
    Q_PROPERTY(ostrel::ProductViewModel *productViewModel READ productViewModel WRITE setProductViewModel NOTIFY
            productViewModelChanged)
    /// The settings store, read for the seven avoidance flags; null counts every flag as off.
    Q_PROPERTY(ostrel::SettingsStore *settings READ settings WRITE setSettings NOTIFY settingsChanged)
    /// Opacity of the system background behind the card: 0.96 on the White theme, 0.92 on the others.
    Q_PROPERTY(double backgroundOpacity READ backgroundOpacity NOTIFY backgroundOpacityChanged)

public:
    ~VerdictSectionController() override;

    [[nodiscard]] Product *product() const;
    void setProduct(Product *product);
    [[nodiscard]] ProductViewModel *productViewModel() const;
    void setProductViewModel(ProductViewModel *model);
    [[nodiscard]] SettingsStore *settings() const;
    void setSettings(SettingsStore *settings);
    [[nodiscard]] double backgroundOpacity() const;

signals:
    void productChanged();
    void productViewModelChanged();
    void settingsChanged();
    void backgroundOpacityChanged();

protected:
    /// `followsHistory`: the content also depends on the view model's history.
    explicit VerdictSectionController(bool followsHistory, QObject *parent = nullptr);

    /// Computes the content from the current inputs and announces what changed.
    virtual void refresh() = 0;
    /// The avoidance flags as stored now (all off without a settings store).
    [[nodiscard]] AvoidanceProfile avoidanceProfile() const;
    /// Computes the content again in a later turn of the event loop, once however often it is asked for
    /// meanwhile.
    void scheduleRefresh();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void classBegin() override;
    void componentComplete() override;

private:
    void refreshNow();

    const bool m_followsHistory;
    ProductWatcher *m_watcher;
    ThemeWatcher *m_theme;
    SettingsWatcher *m_settingsWatcher;
    QMetaObject::Connection m_historyConnection;
    bool m_refreshPending = false;
    // False while QML is still assigning the declaration's properties, so they cause one computation.
    bool m_complete = true;
};

} // namespace ostrel
