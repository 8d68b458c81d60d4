#pragma once

#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "data/ScannedProduct.h"
#include "engine/AvoidanceProfile.h"
#include "platform/SettingsStore.h"
#include "scan/history/ScanHistoryModel.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QQmlParserStatus>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class SettingsWatcher;
class ThemeWatcher;

/// The scan tab's scrolling content: the history cards, the products of the shopping list, the avoidance
/// profile the shopping-list cards are judged by, and the cards' menu actions.
///
/// The page declares one and hands it the view model and the settings store; it follows the history, the
/// theme, the language, the stored shopping list and the seven avoidance flags. Nothing of a row is worked
/// out before the list asks for it (see ScanHistoryModel).
class ScanViewContentController
    : public QObject
    , public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    /// The shared view model: history, theme, verdict cache.
    Q_PROPERTY(ostrel::ProductViewModel *productViewModel READ productViewModel WRITE setProductViewModel NOTIFY
            productViewModelChanged)
    /// The settings store: the shopping list and the avoidance flags.
    Q_PROPERTY(ostrel::SettingsStore *settings READ settings WRITE setSettings NOTIFY settingsChanged)

    /// The history cards, newest first.
    Q_PROPERTY(ostrel::ScanHistoryModel *historyModel READ historyModel CONSTANT)
    /// True when the history holds no entry at all (the empty state shows instead of the list). A history
    /// whose entries all lack a product is not empty: it shows the shopping list and no card.
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY isEmptyChanged)
    /// Whether a lookup is under way under the page's loading overlay; set by the page.
    Q_PROPERTY(bool lookupPending READ lookupPending WRITE setLookupPending NOTIFY lookupPendingChanged)
    /// Whether the invitation to a first scan shows: the history is empty and no lookup is under way. The
    /// loading overlay's texts and its see-through button would otherwise lie over the invitation's.
    Q_PROPERTY(bool showingEmptyState READ showingEmptyState NOTIFY showingEmptyStateChanged)
    /// The products of the shopping list found in the history, each once, in the order of its first entry
    /// (oldest first, unlike the cards).
    /// (A list of Product.)
    Q_PROPERTY(QVariantList shoppingListProducts READ shoppingListProductsValue NOTIFY shoppingListProductsChanged)
    /// The avoidance profile of the seven stored flags (an AvoidanceProfile), handed to the shopping list.
    Q_PROPERTY(QVariant avoidanceProfile READ avoidanceProfileValue NOTIFY avoidanceProfileChanged)
    /// The scan tab's text colour (the empty state's title): white on Black, black otherwise.
    Q_PROPERTY(QColor textColor READ textColor NOTIFY themeChanged)
    /// Opacity (0 to 1) of the white fill behind a history card, by theme: the lighter the gradient, the
    /// more of it shows through.
    Q_PROPERTY(double cardFillOpacity READ cardFillOpacity NOTIFY themeChanged)

public:
    explicit ScanViewContentController(QObject *parent = nullptr);
    ~ScanViewContentController() override;

    [[nodiscard]] ProductViewModel *productViewModel() const;
    void setProductViewModel(ProductViewModel *model);
    [[nodiscard]] SettingsStore *settings() const;
    void setSettings(SettingsStore *settings);

    [[nodiscard]] ScanHistoryModel *historyModel() const { return m_model; }
    [[nodiscard]] bool isEmpty() const { return m_isEmpty; }
    [[nodiscard]] bool lookupPending() const { return m_lookupPending; }
    void setLookupPending(bool pending);
    [[nodiscard]] bool showingEmptyState() const { return m_isEmpty && !m_lookupPending; }
    [[nodiscard]] QList<Product *> shoppingListProducts() const { return m_shoppingListProducts; }
    [[nodiscard]] QVariantList shoppingListProductsValue() const;
    [[nodiscard]] const AvoidanceProfile &avoidanceProfile() const { return m_avoidanceProfile; }
    [[nodiscard]] QVariant avoidanceProfileValue() const { return QVariant::fromValue(m_avoidanceProfile); }
    [[nodiscard]] QColor textColor() const;
    [[nodiscard]] double cardFillOpacity() const;

    /// Whether `product` is on the shopping list.
    Q_INVOKABLE bool isSaved(ostrel::Product *product) const;
    /// Puts `product` on the shopping list, or takes it off when it is there.
    Q_INVOKABLE void toggleSaved(ostrel::Product *product);
    /// Installs the stored-picture image provider that the cards' pictures come from.
    void classBegin() override;
    void componentComplete() override { }

    /// Deletes exactly this history entry (found by identity, not by its product), saves and reloads the
    /// history; nothing when it is no longer in the history.
    Q_INVOKABLE void deleteEntry(ostrel::ScannedProduct *entry);

signals:
    void productViewModelChanged();
    void settingsChanged();
    void isEmptyChanged();
    void lookupPendingChanged();
    void showingEmptyStateChanged();
    void shoppingListProductsChanged();
    void avoidanceProfileChanged();
    void themeChanged();

private:
    void onHistoryChanged();
    void onSavedChanged();
    void onAvoidanceChanged();
    void updateShoppingList();
    [[nodiscard]] QString savedText() const;

    ScanHistoryModel *m_model;
    ThemeWatcher *m_theme;
    SettingsWatcher *m_savedWatcher;
    SettingsWatcher *m_avoidanceWatcher;
    QMetaObject::Connection m_historyConnection;
    QMetaObject::Connection m_languageConnection;
    QSet<QString> m_saved;
    QList<Product *> m_shoppingListProducts;
    AvoidanceProfile m_avoidanceProfile;
    bool m_isEmpty = true;
    bool m_lookupPending = false;
};

} // namespace ostrel
