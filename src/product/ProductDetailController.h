#pragma once

#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "platform/SettingsStore.h"
#include "platform/ShareTarget.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QQuickWindow>

namespace ostrel {

class ProductWatcher;
class SettingsWatcher;
class ThemeWatcher;

/// What the product detail screen shows around its sections, and what its taps do: the header (name,
/// picture address), the vegan-label badge, the allergy block, which optional sections show, the
/// nutrition list/chart switch, the shopping-list bookmark and sharing a picture of the window.
///
/// The page creates one and hands it the product and the services; every property follows changes of
/// the product, the theme, the detected allergens and the stored shopping list. Fixed texts are given as
/// localisation keys (QML looks them up, so a language switch shows at once); texts from the product are
/// given verbatim, to be shown as plain text.
class ProductDetailController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// The product shown; null shows an empty screen.
    Q_PROPERTY(ostrel::Product *product READ product WRITE setProduct NOTIFY productChanged)
    /// The shared view model: theme, detected allergens.
    Q_PROPERTY(ostrel::ProductViewModel *productViewModel READ productViewModel WRITE setProductViewModel NOTIFY
            productViewModelChanged)
    /// The settings store: shopping list and the report introduction flag.
    Q_PROPERTY(ostrel::SettingsStore *settings READ settings WRITE setSettings NOTIFY settingsChanged)
    /// Where a shared picture of the window goes; null makes sharing a no-op.
    Q_PROPERTY(ostrel::ShareTarget *shareTarget READ shareTarget WRITE setShareTarget NOTIFY shareTargetChanged)

    /// The product's name as stored; for a product without one to show (absent, empty or only blanks:
    /// ProductTitle), nameIsPlaceholder is true and the page shows the localised "product_no_name" instead.
    Q_PROPERTY(QString productName READ productName NOTIFY productChanged)
    /// True when the product has no name to show.
    Q_PROPERTY(bool nameIsPlaceholder READ nameIsPlaceholder NOTIFY productChanged)
    /// The picture's address when it is an http or https address; empty otherwise (the page then shows
    /// the "no picture" image at once).
    Q_PROPERTY(QUrl imageUrl READ imageUrl NOTIFY productChanged)
    /// The vegan-label keyword found in the product's labels; empty when there is none (no badge).
    Q_PROPERTY(QString veganLabel READ veganLabel NOTIFY productChanged)
    /// The allergy rows, sorted by group: each a map { key: group title, text: "group: where found", color: the
    /// text's colour (allergyTextColor) }.
    Q_PROPERTY(QVariantList allergyRows READ allergyRows NOTIFY allergyRowsChanged)
    /// Whether the category chips show: the product has a categories text, even an empty one.
    Q_PROPERTY(bool showsCategories READ showsCategories NOTIFY productChanged)
    /// The categories text split at every comma, pieces unchanged (leading blanks stay).
    Q_PROPERTY(QStringList categories READ categories NOTIFY productChanged)
    /// Whether the highlighted ingredient list shows: the product has a non-empty ingredient text.
    Q_PROPERTY(bool showsIngredients READ showsIngredients NOTIFY productChanged)

    /// True: the nutrition chart shows; false: the nutrition list. Starts false for every new screen.
    Q_PROPERTY(bool showsNutritionChart READ showsNutritionChart WRITE setShowsNutritionChart NOTIFY
            showsNutritionChartChanged)
    /// Symbol of the nutrition switch: the mode a tap switches to.
    Q_PROPERTY(QString nutritionModeSymbol READ nutritionModeSymbol NOTIFY showsNutritionChartChanged)
    /// Localisation key of the nutrition switch's label ("list" or "chart").
    Q_PROPERTY(QString nutritionModeTextKey READ nutritionModeTextKey NOTIFY showsNutritionChartChanged)
    /// Fill of the nutrition switch: the category colour of the product's name ("product" without one).
    Q_PROPERTY(QColor nutritionModeColor READ nutritionModeColor NOTIFY themeChanged)
    /// Fill of the allergy block: red at 0.1 on white, or on black under the Black theme. Opaque, so that
    /// its red text never stands on the red or purple of a gradient.
    Q_PROPERTY(QColor allergyFill READ allergyFill NOTIFY themeChanged)
    /// The allergy block's text: red, in the deeper shade that reads at 4.5:1 on a light fill.
    Q_PROPERTY(QColor allergyTextColor READ allergyTextColor NOTIFY themeChanged)
    /// The report flag of the toolbar: red, in the shade that reads at 3:1 on the top of the theme's
    /// gradient, where the toolbar stands (the Blue theme's gradient starts in red, the Purple one's in purple).
    Q_PROPERTY(QColor reportFlagColor READ reportFlagColor NOTIFY themeChanged)
    /// The bookmark of a saved product: yellow, in the shade that reads at 3:1 there.
    Q_PROPERTY(QColor savedBookmarkColor READ savedBookmarkColor NOTIFY themeChanged)

    /// Whether the product is on the shopping list.
    Q_PROPERTY(bool isSaved READ isSaved NOTIFY savedChanged)
    /// Symbol of the bookmark: filled when saved.
    Q_PROPERTY(QString bookmarkSymbol READ bookmarkSymbol NOTIFY savedChanged)
    /// Localisation key naming what a tap on the bookmark does.
    Q_PROPERTY(QString bookmarkActionKey READ bookmarkActionKey NOTIFY savedChanged)

    /// Whether the one-time introduction of correction reports should show now.
    Q_PROPERTY(bool showsReportIntroduction READ showsReportIntroduction NOTIFY showsReportIntroductionChanged)

public:
    explicit ProductDetailController(QObject *parent = nullptr);
    ~ProductDetailController() override;

    [[nodiscard]] Product *product() const;
    void setProduct(Product *product);
    [[nodiscard]] ProductViewModel *productViewModel() const;
    void setProductViewModel(ProductViewModel *model);
    [[nodiscard]] SettingsStore *settings() const;
    void setSettings(SettingsStore *settings);
    [[nodiscard]] ShareTarget *shareTarget() const;
    void setShareTarget(ShareTarget *target);

    [[nodiscard]] QString productName() const;
    [[nodiscard]] bool nameIsPlaceholder() const;
    [[nodiscard]] QUrl imageUrl() const;
    [[nodiscard]] QString veganLabel() const { return m_veganLabel; }
    [[nodiscard]] QVariantList allergyRows() const;
    [[nodiscard]] bool showsCategories() const;
    [[nodiscard]] QStringList categories() const;
    [[nodiscard]] bool showsIngredients() const;

    [[nodiscard]] bool showsNutritionChart() const { return m_showsNutritionChart; }
    void setShowsNutritionChart(bool shows);
    [[nodiscard]] QString nutritionModeSymbol() const;
    [[nodiscard]] QString nutritionModeTextKey() const;
    [[nodiscard]] QColor nutritionModeColor() const;
    [[nodiscard]] QColor allergyFill() const;
    [[nodiscard]] QColor allergyTextColor() const;
    [[nodiscard]] QColor reportFlagColor() const;
    [[nodiscard]] QColor savedBookmarkColor() const;
    /// `color` in the shade that reads as a symbol (3:1) on the top of `theme`'s gradient.
    [[nodiscard]] static QColor toolbarSymbolColor(const QColor &color, GradientColor theme);

    [[nodiscard]] bool isSaved() const;
    [[nodiscard]] QString bookmarkSymbol() const;
    [[nodiscard]] QString bookmarkActionKey() const;

    [[nodiscard]] bool showsReportIntroduction() const { return m_showsReportIntroduction; }

    /// The vegan-label keyword that the first of `labels` (in order) contains, keywords tried in table
    /// order, both lower-cased; labels that deny veganism ("non-vegan", "not vegan") never count. Empty
    /// when none matches.
    [[nodiscard]] static QString findVeganLabel(const QStringList &labels);

    /// Every time the screen is shown: detects the watched allergens in the product again and, while
    /// the report introduction has not been seen, asks for it half a second later.
    Q_INVOKABLE void appear();
    /// Switches between the nutrition list and chart.
    Q_INVOKABLE void toggleNutritionMode();
    /// Adds the product to the shopping list, or removes it when it is there.
    Q_INVOKABLE void toggleSaved();
    /// Records that the report introduction was seen, however it was dismissed.
    Q_INVOKABLE void dismissReportIntroduction();
    /// Hands a picture of the whole window, as shown now, to the share target. Without a window or a
    /// target nothing happens.
    Q_INVOKABLE void shareWindow(QQuickWindow *window);

signals:
    void productChanged();
    void productViewModelChanged();
    void settingsChanged();
    void shareTargetChanged();
    void allergyRowsChanged();
    void showsNutritionChartChanged();
    void themeChanged();
    void savedChanged();
    void showsReportIntroductionChanged();

private:
    void onProductEdited();
    void refreshVeganLabel();

    ProductWatcher *m_watcher;
    ThemeWatcher *m_theme;
    SettingsWatcher *m_settingsWatcher;
    QPointer<ShareTarget> m_shareTarget;
    QString m_veganLabel;
    bool m_showsNutritionChart = false;
    bool m_showsReportIntroduction = false;
    QMetaObject::Connection m_allergiesConnection;
};

} // namespace ostrel
