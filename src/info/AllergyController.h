#pragma once

#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "info/AllergenCardModel.h"
#include "info/AllergySelection.h"
#include "platform/SettingsStore.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>

namespace ostrel {

class SettingsWatcher;

/// The allergen selection screen: the sixteen group cards, the user's choice stored under
/// "selectedAllergies" (as group keys), and the search for the chosen groups in the product it was given.
///
/// Every tap writes the whole choice at once, so a caller that closes the screen needs no save, and then has
/// the view model detect the watched groups in the product again; that result replaces the view model's map.
/// Given an empty product (as settings does) nothing is ever found.
class AllergyController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// The shared view model: receives what was found (its detectedAllergies), and detects again after a tap.
    Q_PROPERTY(ostrel::ProductViewModel *productViewModel READ productViewModel WRITE setProductViewModel NOTIFY
            productViewModelChanged)
    /// The product searched for the chosen groups; null or empty finds nothing.
    Q_PROPERTY(ostrel::Product *product READ product WRITE setProduct NOTIFY productChanged)
    /// The settings store that keeps the choice.
    Q_PROPERTY(ostrel::SettingsStore *settings READ settings WRITE setSettings NOTIFY settingsChanged)

    /// The cards, in fixed order (roles: key, emoji, selected, detected, reasonKey, keyword).
    Q_PROPERTY(ostrel::AllergenCardModel *cards READ cards CONSTANT)
    /// Set when the screen appears: the header grows from 95 % and fades in.
    Q_PROPERTY(bool animateHeader READ animateHeader NOTIFY animateHeaderChanged)
    /// Set 0.3 s after the screen appears: the cards rise 50 px into place and fade in, one after another.
    Q_PROPERTY(bool showingRows READ showingRows NOTIFY showingRowsChanged)
    /// Colours of the header's gradient (top-leading to bottom-trailing), deepened so that its white title and
    /// subtitle read at 4.5:1 on every point of it, and of a chosen card's accents.
    Q_PROPERTY(QColor headerStartColor READ headerStartColor CONSTANT)
    Q_PROPERTY(QColor headerEndColor READ headerEndColor CONSTANT)
    Q_PROPERTY(QColor accentColor READ accentColor CONSTANT)
    /// Background of an allergen card, and the red of a card's finding ("Found in ingredients: ...") on it: the
    /// platform's red shaded until that footnote-sized text reads at 4.5:1 on the card.
    Q_PROPERTY(QColor cardColor READ cardColor CONSTANT)
    Q_PROPERTY(QColor findingColor READ findingColor CONSTANT)

public:
    /// How long after the screen appears the cards make their entrance.
    static constexpr std::chrono::milliseconds rowsEntranceDelay {300};

    explicit AllergyController(QObject *parent = nullptr);
    ~AllergyController() override;

    [[nodiscard]] ProductViewModel *productViewModel() const { return m_productViewModel; }
    void setProductViewModel(ProductViewModel *model);
    [[nodiscard]] Product *product() const { return m_product; }
    void setProduct(Product *product);
    [[nodiscard]] SettingsStore *settings() const;
    void setSettings(SettingsStore *settings);

    [[nodiscard]] AllergenCardModel *cards() const { return m_cards; }
    [[nodiscard]] bool animateHeader() const { return m_animateHeader; }
    [[nodiscard]] bool showingRows() const { return m_showingRows; }
    [[nodiscard]] QColor headerStartColor() const;
    [[nodiscard]] QColor headerEndColor() const;
    [[nodiscard]] QColor accentColor() const;
    [[nodiscard]] static QColor cardColor();
    [[nodiscard]] static QColor findingColor();

    /// The chosen group keys, in card order.
    [[nodiscard]] QStringList selectedKeys() const { return m_selection.keys(); }
    /// Where each chosen group was found in the product, by key.
    [[nodiscard]] QHash<QString, AllergenFinding> findings() const { return m_findings; }

    /// Each time the screen appears: reads the stored choice, searches the product for it and hands what was
    /// found to the view model; starts the header's entrance now and the cards' 0.3 s later.
    Q_INVOKABLE void appear();
    /// A tap on a card or its switch: chooses the group or drops it, stores the whole choice, and has the
    /// view model detect again. An unknown key does nothing.
    Q_INVOKABLE void toggle(const QString &key);

signals:
    void productViewModelChanged();
    void productChanged();
    void settingsChanged();
    void animateHeaderChanged();
    void showingRowsChanged();

private:
    void readSelection();
    void searchAll();
    void search(const QString &key);
    void publish();
    void refreshCards();

    AllergenCardModel *m_cards;
    SettingsWatcher *m_settingsWatcher;
    QPointer<ProductViewModel> m_productViewModel;
    QPointer<Product> m_product;
    AllergySelection m_selection;
    QHash<QString, AllergenFinding> m_findings;
    bool m_animateHeader = false;
    bool m_showingRows = false;
};

} // namespace ostrel
