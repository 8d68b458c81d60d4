#pragma once

#include "app/settings/FeedbackMail.h"
#include "app/settings/SettingsAvoidanceModel.h"
#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "platform/SettingsStore.h"
#include "platform/UrlOpener.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace ostrel {

/// The settings tab: the about rows, the theme swatches, the seven avoidance switches, the allergen sheet,
/// the icon credits and the bug-report and feedback mails.
///
/// The page declares one and hands it its services. The theme lives in the shared view model (which stores
/// it), the avoidance flags in the settings store; this object only reads and changes them, so every screen
/// bound to the same values follows at once.
///
/// An empty support address (the configuration's default) still opens the mail: the draft carries the facts
/// support needs and the mail program asks for a recipient, whereas a dead button would leave a user who
/// wants to report something with nothing at all. Whoever ships the program without an address usually has
/// a tracker of their own where the text can go.
class SettingsController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// The shared view model: the theme.
    Q_PROPERTY(ostrel::ProductViewModel *productViewModel READ productViewModel WRITE setProductViewModel NOTIFY
            productViewModelChanged)
    /// The settings store the avoidance flags live in.
    Q_PROPERTY(ostrel::SettingsStore *settings READ settings WRITE setSettings NOTIFY settingsChanged)
    /// What opens the mail links; null opens nothing.
    Q_PROPERTY(ostrel::UrlOpener *urlOpener READ urlOpener WRITE setUrlOpener NOTIFY urlOpenerChanged)
    /// Where the mails go; blanks around it are dropped. May be empty (see the class comment).
    Q_PROPERTY(QString supportEmail READ supportEmail WRITE setSupportEmail NOTIFY supportEmailChanged)
    /// The developer's name, shown as it is in the about rows.
    Q_PROPERTY(QString developerName READ developerName WRITE setDeveloperName NOTIFY developerNameChanged)
    /// The credited icon site, shown as it is in the about rows.
    Q_PROPERTY(QString iconCreditSite READ iconCreditSite WRITE setIconCreditSite NOTIFY iconCreditSiteChanged)

    /// The about rows' fixed values: the product's name, the system the program is for, and the application's
    /// version ("1.0" when the application has none).
    Q_PROPERTY(QString productName READ productName CONSTANT)
    Q_PROPERTY(QString compatibility READ compatibility CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)

    /// One swatch per theme in offering order: { name, top, middle, bottom, selected, checkmarkColor }. Exactly
    /// the view model's theme is selected; its checkmark has the theme's text colour.
    Q_PROPERTY(QVariantList swatches READ swatches NOTIFY selectedColorChanged)
    /// The view model's theme by raw value ("White" ... "Black"); empty without a view model.
    Q_PROPERTY(QString selectedColor READ selectedColor NOTIFY selectedColorChanged)

    /// The seven avoidance switches (roles: key, symbol, symbolColor, titleKey, subtitleKey, on).
    Q_PROPERTY(ostrel::SettingsAvoidanceModel *avoidances READ avoidances CONSTANT)

    /// True while the icon credits show beside the "icons" row.
    Q_PROPERTY(bool showingPopover READ showingPopover WRITE setShowingPopover NOTIFY showingPopoverChanged)
    /// True while the allergen sheet shows.
    Q_PROPERTY(
        bool showingAllergyView READ showingAllergyView WRITE setShowingAllergyView NOTIFY showingAllergyViewChanged)
    /// The empty product the allergen sheet searches: settings has no product of its own. It belongs to no
    /// store, so no save ever writes it, however often the sheet opens.
    Q_PROPERTY(ostrel::Product *allergyProduct READ allergyProduct CONSTANT)

public:
    /// Reads the facts of the mails at the moment of a tap.
    using FactsSource = std::function<FeedbackMail::Facts()>;

    explicit SettingsController(QObject *parent = nullptr);
    ~SettingsController() override;

    [[nodiscard]] ProductViewModel *productViewModel() const { return m_productViewModel; }
    void setProductViewModel(ProductViewModel *model);
    [[nodiscard]] SettingsStore *settings() const { return m_avoidances->settings(); }
    void setSettings(SettingsStore *settings);
    [[nodiscard]] UrlOpener *urlOpener() const { return m_urlOpener; }
    void setUrlOpener(UrlOpener *opener);
    [[nodiscard]] QString supportEmail() const { return m_supportEmail; }
    void setSupportEmail(const QString &address);
    [[nodiscard]] QString developerName() const { return m_developerName; }
    void setDeveloperName(const QString &name);
    [[nodiscard]] QString iconCreditSite() const { return m_iconCreditSite; }
    void setIconCreditSite(const QString &site);

    [[nodiscard]] static QString productName();
    [[nodiscard]] static QString compatibility();
    [[nodiscard]] static QString version();

    [[nodiscard]] QVariantList swatches() const;
    [[nodiscard]] QString selectedColor() const;
    [[nodiscard]] SettingsAvoidanceModel *avoidances() const { return m_avoidances; }

    [[nodiscard]] bool showingPopover() const { return m_showingPopover; }
    void setShowingPopover(bool showing);
    [[nodiscard]] bool showingAllergyView() const { return m_showingAllergyView; }
    void setShowingAllergyView(bool showing);
    [[nodiscard]] Product *allergyProduct() const { return m_allergyProduct; }

    /// Where the mails' facts come from; the machine's by default. Tests fix them.
    void setFactsSource(FactsSource source);

    /// A tap on a swatch: makes `name` the view model's theme, which stores it. An unknown name does nothing.
    Q_INVOKABLE void chooseColor(const QString &name);
    /// A flip of an avoidance switch: stores `on` under `key` at once.
    Q_INVOKABLE void setAvoiding(const QString &key, bool on);
    /// A tap on the "icons" row.
    Q_INVOKABLE void showIconCredits();
    /// A tap on "setup_allergens".
    Q_INVOKABLE void openAllergies();
    /// "cancel" and "done" of the allergen sheet alike: they only close it. The allergen screen has stored
    /// every choice as it was made, so there is nothing to save or revert.
    Q_INVOKABLE void closeAllergies();
    /// Composes the bug-report mail from the facts of now and hands its link to the URL opener.
    Q_INVOKABLE void sendBugReport();
    /// Composes the feedback mail likewise.
    Q_INVOKABLE void sendFeedback();

signals:
    void productViewModelChanged();
    void settingsChanged();
    void urlOpenerChanged();
    void supportEmailChanged();
    void developerNameChanged();
    void iconCreditSiteChanged();
    void selectedColorChanged();
    void showingPopoverChanged();
    void showingAllergyViewChanged();

private:
    void send(FeedbackMail::Kind kind);

    QPointer<ProductViewModel> m_productViewModel;
    QMetaObject::Connection m_themeConnection;
    QPointer<UrlOpener> m_urlOpener;
    QString m_supportEmail;
    QString m_developerName;
    QString m_iconCreditSite;
    SettingsAvoidanceModel *m_avoidances;
    Product *m_allergyProduct;
    FactsSource m_factsSource;
    bool m_showingPopover = false;
    bool m_showingAllergyView = false;
};

} // namespace ostrel
