#pragma once

#include "app/onboarding/OnboardingManager.h"
#include "platform/SettingsStore.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>

namespace ostrel {

/// The onboarding pager: which page shows, the background colours that go with it, the "skip" and
/// "next"/"finish" actions, and the one write that ends onboarding.
///
/// Finishing stores true under "hasCompletedOnboarding" and does nothing else: whoever shows the onboarding
/// watches that key and replaces the screen. Page changes carry the spring they are animated with
/// (pageSpringResponse, pageSpringDamping), since a skip moves with a slower spring than a swipe or "next".
class OnboardingController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// The settings store that receives "hasCompletedOnboarding".
    Q_PROPERTY(ostrel::SettingsStore *settings READ settings WRITE setSettings NOTIFY settingsChanged)
    /// The pages; empty until appear().
    Q_PROPERTY(ostrel::OnboardingManager *manager READ manager CONSTANT)
    /// Number of pages.
    Q_PROPERTY(int pageCount READ pageCount NOTIFY pagesChanged)
    /// The page shown (0-based), also what the pager selects; a swipe writes it.
    Q_PROPERTY(int currentPageIndex READ currentPageIndex WRITE setCurrentPageIndex NOTIFY currentPageIndexChanged)
    /// Whether the page shown is the last one (false while there are no pages).
    Q_PROPERTY(bool isLastPage READ isLastPage NOTIFY pagesChanged)
    /// Whether the "skip" button shows: on every page but the last.
    Q_PROPERTY(bool showsSkip READ showsSkip NOTIFY pagesChanged)
    /// The background colours of the page shown, in gradient order (a list of colours).
    Q_PROPERTY(QVariantList currentGradientColors READ currentGradientColorValues NOTIFY pagesChanged)
    /// First colour of the page's pair (blue for an empty pair): the gradient's start and the button's label.
    Q_PROPERTY(QColor leadingColor READ leadingColor NOTIFY pagesChanged)
    /// Last colour of the page's pair (purple for an empty pair): the gradient's end and the second light.
    Q_PROPERTY(QColor trailingColor READ trailingColor NOTIFY pagesChanged)
    /// The colour of the current page's texts and of "skip" (pageTextColor).
    Q_PROPERTY(QColor textColor READ textColor NOTIFY pagesChanged)
    /// The fill of the "skip" capsule on the current page, under its light veil (pageSkipFill).
    Q_PROPERTY(QColor skipFillColor READ skipFillColor NOTIFY pagesChanged)
    /// True for a moment after "next"/"finish" is pressed: the button shrinks.
    Q_PROPERTY(bool isAnimating READ isAnimating NOTIFY isAnimatingChanged)
    /// Response in seconds of the spring that animates the latest page change.
    Q_PROPERTY(qreal pageSpringResponse READ pageSpringResponse NOTIFY pageSpringChanged)
    /// Damping fraction of that spring.
    Q_PROPERTY(qreal pageSpringDamping READ pageSpringDamping NOTIFY pageSpringChanged)

public:
    /// How long the "next" button stays pressed in.
    static constexpr std::chrono::milliseconds pressRelease {100};

    /// A spring as the screens describe it.
    struct Spring
    {
        qreal response;
        qreal dampingFraction;
    };
    /// A swipe and "next" move the pages with this spring; "skip" with the slower one.
    static constexpr Spring pageSpring {0.5, 0.8};
    static constexpr Spring skipSpring {0.6, 0.8};

    explicit OnboardingController(QObject *parent = nullptr);

    /// The background colour pairs, one per page in page order.
    [[nodiscard]] static QList<QList<QColor>> gradientColors();
    /// Where a light circle of the background sits at phase (0 to 1) of its orbit, offset from the
    /// top-left corner of a background of size; circle 0 is the white light, 1 the coloured one.
    [[nodiscard]] Q_INVOKABLE static QPointF glowOffset(int circle, qreal phase, const QSizeF &size);

    [[nodiscard]] SettingsStore *settings() const { return m_settings; }
    void setSettings(SettingsStore *settings);
    [[nodiscard]] OnboardingManager *manager() const { return m_manager; }
    [[nodiscard]] int pageCount() const { return m_manager->count(); }
    [[nodiscard]] int currentPageIndex() const { return m_currentPageIndex; }
    /// Shows page index (kept within the pages), moving with the swipe's spring.
    void setCurrentPageIndex(int index);
    [[nodiscard]] bool isLastPage() const;
    [[nodiscard]] bool showsSkip() const;
    [[nodiscard]] QList<QColor> currentGradientColors() const;
    [[nodiscard]] QVariantList currentGradientColorValues() const;
    [[nodiscard]] QColor leadingColor() const;
    [[nodiscard]] QColor trailingColor() const;
    [[nodiscard]] QColor textColor() const;
    /// The colour of a page's texts: white where it reads at 4.5:1 on the middle of the page's gradient, where
    /// the texts stand; else the page's darker colour, deepened until it reads at 4.5:1 on either end and the
    /// middle (the second page's light green would leave white at about 2:1).
    Q_INVOKABLE static QColor pageTextColor(int index);
    [[nodiscard]] QColor skipFillColor() const;
    /// The fill of the "skip" capsule: on a page whose texts are white, the page's darker colour, deepened
    /// where white needs it to read at 4.5:1, so "skip" reads whatever drifts behind it (the background's white
    /// light and the particles left it at 2.5:1 in the top corner); else clear, as the light veil and the
    /// lights behind only lighten what the page's deep text stands on.
    [[nodiscard]] static QColor pageSkipFill(int index);
    [[nodiscard]] bool isAnimating() const { return m_isAnimating; }
    [[nodiscard]] qreal pageSpringResponse() const { return m_pageSpring.response; }
    [[nodiscard]] qreal pageSpringDamping() const { return m_pageSpring.dampingFraction; }

    /// Each time the screen appears: the pages are loaded afresh.
    Q_INVOKABLE void appear();
    /// The "skip" button: straight to the last page.
    Q_INVOKABLE void skipToLastPage();
    /// The "next"/"finish" button: presses in for a moment; on the last page stores that onboarding is
    /// complete, on any other shows the next page.
    Q_INVOKABLE void advance();

signals:
    void settingsChanged();
    void pagesChanged();
    void currentPageIndexChanged();
    void isAnimatingChanged();
    void pageSpringChanged();

private:
    void showPage(int index, Spring spring);
    void setAnimating(bool animating);

    OnboardingManager *m_manager;
    QPointer<SettingsStore> m_settings;
    int m_currentPageIndex = 0;
    bool m_isAnimating = false;
    Spring m_pageSpring = pageSpring;
};

} // namespace ostrel
