#pragma once

#include "app/home/HomeShares.h"
#include "data/ProductViewModel.h"
#include "platform/ReviewRequester.h"
#include "platform/SettingsStore.h"

#include <QColor>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace ostrel {

class ThemeWatcher;

/// The home screen's steps and what it shows: each time the screen comes into view (`refresh`) it counts
/// the visit and asks for a review on every tenth, draws a fact of the day, and recomputes the share of
/// non-vegan and of vegan products in the scan history. Between visits the shares stay as they were, even
/// when the history changes.
///
/// The shares are read from the verdict cache of the view model. While the cache is still analysing the
/// history (just after start-up or a reload) they are computed once it has finished instead of analysing
/// ten thousand products on the spot; the visit and the fact do not wait.
///
/// The page creates one and hands it its services. Main thread only.
class HomeController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// The shared view model: the history and the theme.
    Q_PROPERTY(ostrel::ProductViewModel *productViewModel READ productViewModel WRITE setProductViewModel NOTIFY
            productViewModelChanged)
    /// Where the visit counter is kept ("runCount"); without a store visits are not counted.
    Q_PROPERTY(ostrel::SettingsStore *settings READ settings WRITE setSettings NOTIFY settingsChanged)
    /// What asks for a review; null asks nothing, the visits are counted all the same.
    Q_PROPERTY(ostrel::ReviewRequester *reviewRequester READ reviewRequester WRITE setReviewRequester NOTIFY
            reviewRequesterChanged)
    /// Share of history entries that are not vegan or contain alcohol, 0 to 1; the non-vegan ring's arc.
    Q_PROPERTY(double nonVeganShare READ nonVeganShare NOTIFY sharesChanged)
    /// Share of history entries that are vegan and have no alcohol, 0 to 1; the vegan ring's arc. The two
    /// shares never add up to more than 1.
    Q_PROPERTY(double veganShare READ veganShare NOTIFY sharesChanged)
    /// The non-vegan share in whole per cent, cut toward zero (0 to 100).
    Q_PROPERTY(int nonVeganPercent READ nonVeganPercent NOTIFY sharesChanged)
    /// The vegan share in whole per cent, cut toward zero (0 to 100).
    Q_PROPERTY(int veganPercent READ veganPercent NOTIFY sharesChanged)
    /// True from a visit until its shares are computed (the history was still being analysed).
    Q_PROPERTY(bool sharesPending READ sharesPending NOTIFY sharesPendingChanged)
    /// The fact of the day, in the current language; a new one is drawn on every visit.
    Q_PROPERTY(QString randomFact READ randomFact NOTIFY randomFactChanged)
    /// Every fact, in order, as looked up when this object was made.
    Q_PROPERTY(QStringList facts READ facts CONSTANT)
    /// The screen's text colour: white on the Black theme, black on the others.
    Q_PROPERTY(QColor textColor READ textColor NOTIFY themeChanged)
    /// Whether the ring cards lie on the dark blur (the White theme) rather than the light one.
    Q_PROPERTY(bool darkRingCards READ darkRingCards NOTIFY themeChanged)
    /// Whether the text is white (the Black theme).
    Q_PROPERTY(bool whiteText READ whiteText NOTIFY themeChanged)
    /// Whether the map sheet is presented.
    Q_PROPERTY(bool showingMap READ showingMap NOTIFY showingMapChanged)
    /// The map button's gradient, from its leading (green) to its trailing (blue) edge, and the colour of its
    /// title and symbols, the same in every theme. The platform's green and blue give a white title only 2.2:1
    /// and 4.0:1, and the headline is not large text: both are deepened until white reads at 4.5:1 on every
    /// point between them.
    Q_PROPERTY(QColor mapButtonLeadingColor READ mapButtonLeadingColor CONSTANT)
    Q_PROPERTY(QColor mapButtonTrailingColor READ mapButtonTrailingColor CONSTANT)
    Q_PROPERTY(QColor mapButtonTextColor READ mapButtonTextColor CONSTANT)

public:
    /// The visit on which a review is asked for, after which counting starts again.
    static constexpr int reviewVisit = 10;
    /// How many facts there are ("fact1" to "fact26").
    static constexpr int factCount = 26;

    /// Gives a whole number from 0 to `bound` - 1, each equally likely; `bound` is at least 1.
    using RandomSource = std::function<int(int bound)>;

    explicit HomeController(QObject *parent = nullptr);
    ~HomeController() override;

    [[nodiscard]] ProductViewModel *productViewModel() const;
    void setProductViewModel(ProductViewModel *model);
    [[nodiscard]] SettingsStore *settings() const { return m_settings; }
    void setSettings(SettingsStore *settings);
    [[nodiscard]] ReviewRequester *reviewRequester() const { return m_reviewRequester; }
    void setReviewRequester(ReviewRequester *requester);

    [[nodiscard]] double nonVeganShare() const { return m_shares.nonVeganShare; }
    [[nodiscard]] double veganShare() const { return m_shares.veganShare; }
    [[nodiscard]] int nonVeganPercent() const { return m_shares.nonVeganPercent; }
    [[nodiscard]] int veganPercent() const { return m_shares.veganPercent; }
    [[nodiscard]] HomeShares shares() const { return m_shares; }
    [[nodiscard]] bool sharesPending() const { return m_sharesPending; }
    [[nodiscard]] QString randomFact() const { return m_facts.value(m_factIndex); }
    [[nodiscard]] int factIndex() const { return m_factIndex; }
    [[nodiscard]] QStringList facts() const { return m_facts; }
    [[nodiscard]] QColor textColor() const;
    [[nodiscard]] bool darkRingCards() const;
    [[nodiscard]] bool whiteText() const { return textColor() == QColor(Qt::white); }
    [[nodiscard]] bool showingMap() const { return m_showingMap; }
    [[nodiscard]] static QColor mapButtonLeadingColor();
    [[nodiscard]] static QColor mapButtonTrailingColor();
    [[nodiscard]] static QColor mapButtonTextColor();

    /// Replaces the source the facts are drawn from (tests); an empty function goes back to the system's.
    void setRandomSource(RandomSource source);

    /// The screen came into view: counts the visit (asking for a review on the tenth), draws a new fact and
    /// recomputes the shares, in that order.
    Q_INVOKABLE void refresh();
    /// Adds one to the stored visit count; on the tenth asks for a review and stores 0 instead. A stored
    /// count outside 0 to 9 (written by something else) counts as 0, so the request is never skipped for good.
    void countRunAndRequestReview();
    /// Draws the fact of the day, uniformly; the same fact may come twice in a row.
    void drawFact();
    /// Recomputes the shares from the history now, or once its analysis has finished when it is running.
    void updateShares();
    /// The map button: presents the map sheet.
    Q_INVOKABLE void openMap();
    /// The sheet went away (the map's back button, Escape, a drag down).
    Q_INVOKABLE void closeMap();

signals:
    void productViewModelChanged();
    void settingsChanged();
    void reviewRequesterChanged();
    void sharesChanged();
    void sharesPendingChanged();
    void randomFactChanged();
    void themeChanged();
    void showingMapChanged();

private:
    void computeShares();
    void setSharesPending(bool pending);

    ThemeWatcher *m_theme;
    QPointer<SettingsStore> m_settings;
    QPointer<ReviewRequester> m_reviewRequester;
    QMetaObject::Connection m_preparedConnection;
    RandomSource m_random;
    QStringList m_facts;
    int m_factIndex = 0;
    HomeShares m_shares;
    bool m_sharesPending = false;
    bool m_showingMap = false;
};

} // namespace ostrel
