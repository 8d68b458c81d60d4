#pragma once

#include "app/onboarding/OnboardingAnimationState.h"
#include "app/onboarding/OnboardingItem.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>

namespace ostrel {

/// One onboarding page: which picture it shows, and its staged entrance.
///
/// Each time the page becomes the active one (or appears while active) the card, then the title, then the text
/// come in: all three are hidden at once, then moved to their shown values 0.1 s, 0.25 s and 0.4 s later, each
/// with its spring. When the page stops being active everything eases back to hidden in 0.2 s, so the entrance
/// plays again on the next visit. A step still waiting when the page is reset or replayed is dropped, as the
/// newer state supersedes it.
///
/// The view animates each part when it is told the part moved (cardMoved, titleMoved, contentMoved), with the
/// part's motion: at once, with the part's spring, or eased out.
class OnboardingInfoController
    : public QObject
    , public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    /// The page shown, an onboardingItem value.
    Q_PROPERTY(QVariant item READ itemValue WRITE setItemValue NOTIFY itemChanged)
    /// Whether the pager shows this page now.
    Q_PROPERTY(bool isActive READ isActive WRITE setActive NOTIFY isActiveChanged)

    /// What kind of picture the card holds.
    Q_PROPERTY(PictureKind pictureKind READ pictureKind NOTIFY itemChanged)
    /// The animation's, symbol's or picture's name, or the emoji, by pictureKind.
    Q_PROPERTY(QString pictureName READ pictureName NOTIFY itemChanged)
    /// The picture standing in for the animation (Animation only).
    Q_PROPERTY(QString fallbackImageName READ fallbackImageName NOTIFY itemChanged)
    /// Address of the picture of the resources (ImageAsset only; empty when there is no such picture).
    Q_PROPERTY(QUrl imageSource READ imageSource NOTIFY itemChanged)

    /// The room the page's column has (its width and height), in points.
    Q_PROPERTY(QSizeF pageSize READ pageSize WRITE setPageSize NOTIFY layoutChanged)
    /// The height the title and the text take, in points.
    Q_PROPERTY(qreal textHeight READ textHeight WRITE setTextHeight NOTIFY layoutChanged)
    /// The least height the page lays out for, in points (0 for none): the room it has in the smallest window.
    /// A notice above the onboarding can leave it less; it then keeps that layout and scrolls (pageLayout).
    Q_PROPERTY(qreal leastHeight READ leastHeight WRITE setLeastHeight NOTIFY layoutChanged)
    /// The space between the column's parts, in points (pageLayout).
    Q_PROPERTY(qreal spacing READ spacing NOTIFY layoutChanged)
    /// The side of the square card, in points; 0 only while the page has no width (pageLayout).
    Q_PROPERTY(qreal cardSide READ cardSide NOTIFY layoutChanged)
    /// The height of the page's column, in points: the page's own, or more where the page is shorter than its
    /// least height or than the smallest card and the whole text need, and the page scrolls (pageLayout).
    Q_PROPERTY(qreal contentHeight READ contentHeight NOTIFY layoutChanged)

    /// Scale of the card about its centre.
    Q_PROPERTY(qreal imageScale READ imageScale NOTIFY cardMoved)
    /// Opacity of the card.
    Q_PROPERTY(qreal imageOpacity READ imageOpacity NOTIFY cardMoved)
    /// How the card's latest change moves.
    Q_PROPERTY(Motion cardMotion READ cardMotion NOTIFY cardMoved)
    /// How far below its place the title sits, in points.
    Q_PROPERTY(qreal titleOffset READ titleOffset NOTIFY titleMoved)
    /// Opacity of the title.
    Q_PROPERTY(qreal titleOpacity READ titleOpacity NOTIFY titleMoved)
    /// How the title's latest change moves.
    Q_PROPERTY(Motion titleMotion READ titleMotion NOTIFY titleMoved)
    /// How far below its place the text sits, in points.
    Q_PROPERTY(qreal contentOffset READ contentOffset NOTIFY contentMoved)
    /// Opacity of the text.
    Q_PROPERTY(qreal contentOpacity READ contentOpacity NOTIFY contentMoved)
    /// How the text's latest change moves.
    Q_PROPERTY(Motion contentMotion READ contentMotion NOTIFY contentMoved)

    /// The card's entrance spring: response in seconds and damping fraction.
    Q_PROPERTY(qreal cardSpringResponse READ cardSpringResponse CONSTANT)
    Q_PROPERTY(qreal cardSpringDamping READ cardSpringDamping CONSTANT)
    /// The title's and the text's entrance spring.
    Q_PROPERTY(qreal textSpringResponse READ textSpringResponse CONSTANT)
    Q_PROPERTY(qreal textSpringDamping READ textSpringDamping CONSTANT)
    /// Length in seconds of the ease-out back to hidden when the page stops being active.
    Q_PROPERTY(qreal resetSeconds READ resetSeconds CONSTANT)

public:
    /// The card's picture.
    enum class PictureKind
    {
        Animation, ///< a vector animation, with a stand-in picture
        Symbol, ///< a platform symbol
        ImageAsset, ///< a picture of the application's resources
        Emoji, ///< the item's emoji as text
    };
    Q_ENUM(PictureKind)

    /// How a part of the page moves to its new values.
    enum class Motion
    {
        Immediate,
        Spring,
        EaseOut,
    };
    Q_ENUM(Motion)

    /// How a page shares its height out.
    struct PageLayout
    {
        /// Space between the column's parts, in points.
        qreal spacing = 0;
        /// Side of the square card, in points; 0 drops the card and the gap under it.
        qreal cardSide = 0;
        /// Height of the column, in points: the page's, or what the parts need where that is more.
        qreal height = 0;
    };

    /// The picture chosen for an item.
    struct Picture
    {
        PictureKind kind = PictureKind::Emoji;
        QString name;
        QString fallbackImageName;

        friend bool operator==(const Picture &, const Picture &) = default;
    };
    /// Whether the platform knows a symbol of this name.
    using SymbolTest = std::function<bool(const QString &name)>;

    /// The delays of the card's, the title's and the text's entrance.
    static constexpr std::chrono::milliseconds cardDelay {100};
    static constexpr std::chrono::milliseconds titleDelay {250};
    static constexpr std::chrono::milliseconds contentDelay {400};

    /// The picture for item: its animation when it names one; else its image as a symbol when the name is one
    /// of the symbols every platform has, or one isSystemSymbol knows; else its image as a picture; with no
    /// image, its emoji.
    [[nodiscard]] static Picture choosePicture(const OnboardingItem &item, const SymbolTest &isSystemSymbol);
    /// As above, asking the bundled symbol set.
    [[nodiscard]] static Picture choosePicture(const OnboardingItem &item);

    /// The column's parts, top to bottom, are a flexible space, the card, a gap of 20, the title, the text and
    /// two flexible spaces, 24 apart, and the card is at most 280 and no wider than the page. The title and the
    /// text always keep their room; a short page gives way with the card first (down to 120), then with the
    /// space between the parts (down to 8), then with the card again (down to 64), then with both (4 apart, a
    /// card of 48). A page shorter than `leastHeight` lays out as one of that height in a taller column, which
    /// scrolls: a notice above a small window can leave the page half the room it has there. A page shorter
    /// still than the least card and the whole text need keeps them too, and scrolls.
    [[nodiscard]] static PageLayout pageLayout(const QSizeF &page, qreal textHeight, qreal leastHeight = 0);

    explicit OnboardingInfoController(QObject *parent = nullptr);

    [[nodiscard]] OnboardingItem item() const { return m_item; }
    void setItem(const OnboardingItem &item);
    [[nodiscard]] QVariant itemValue() const { return QVariant::fromValue(m_item); }
    void setItemValue(const QVariant &value);
    [[nodiscard]] bool isActive() const { return m_isActive; }
    /// A change plays the entrance (now active) or eases back to hidden (no longer active).
    void setActive(bool active);

    [[nodiscard]] PictureKind pictureKind() const { return m_picture.kind; }
    [[nodiscard]] QString pictureName() const { return m_picture.name; }
    [[nodiscard]] QString fallbackImageName() const { return m_picture.fallbackImageName; }
    [[nodiscard]] QUrl imageSource() const;

    [[nodiscard]] QSizeF pageSize() const { return m_pageSize; }
    void setPageSize(const QSizeF &size);
    [[nodiscard]] qreal textHeight() const { return m_textHeight; }
    void setTextHeight(qreal height);
    [[nodiscard]] qreal leastHeight() const { return m_leastHeight; }
    void setLeastHeight(qreal height);
    [[nodiscard]] qreal spacing() const { return pageLayout(m_pageSize, m_textHeight, m_leastHeight).spacing; }
    [[nodiscard]] qreal cardSide() const { return pageLayout(m_pageSize, m_textHeight, m_leastHeight).cardSide; }
    [[nodiscard]] qreal contentHeight() const { return pageLayout(m_pageSize, m_textHeight, m_leastHeight).height; }

    [[nodiscard]] OnboardingAnimationState animationState() const { return m_state; }
    [[nodiscard]] qreal imageScale() const { return m_state.imageScale; }
    [[nodiscard]] qreal imageOpacity() const { return m_state.imageOpacity; }
    [[nodiscard]] Motion cardMotion() const { return m_cardMotion; }
    [[nodiscard]] qreal titleOffset() const { return m_state.titleOffset; }
    [[nodiscard]] qreal titleOpacity() const { return m_state.titleOpacity; }
    [[nodiscard]] Motion titleMotion() const { return m_titleMotion; }
    [[nodiscard]] qreal contentOffset() const { return m_state.contentOffset; }
    [[nodiscard]] qreal contentOpacity() const { return m_state.contentOpacity; }
    [[nodiscard]] Motion contentMotion() const { return m_contentMotion; }
    [[nodiscard]] static qreal cardSpringResponse() { return 0.6; }
    [[nodiscard]] static qreal cardSpringDamping() { return 0.7; }
    [[nodiscard]] static qreal textSpringResponse() { return 0.5; }
    [[nodiscard]] static qreal textSpringDamping() { return 0.8; }
    [[nodiscard]] static qreal resetSeconds() { return 0.2; }

    /// When the page comes on screen: plays the entrance if the page is active.
    Q_INVOKABLE void appear();
    /// Hides everything at once, then brings in the card, the title and the text one after another.
    Q_INVOKABLE void playEntranceAnimation();
    /// Hides everything at once.
    Q_INVOKABLE void resetAnimation();

    // Changes of activity made while QML builds the page are its initial state, not a change: the page's
    // appearance decides then.
    void classBegin() override { m_completed = false; }
    void componentComplete() override { m_completed = true; }

signals:
    void itemChanged();
    void isActiveChanged();
    void cardMoved();
    void titleMoved();
    void contentMoved();
    void layoutChanged();

private:
    void hideAll(Motion motion);
    void moveCard(double scale, double opacity, Motion motion);
    void moveTitle(double offset, double opacity, Motion motion);
    void moveContent(double offset, double opacity, Motion motion);

    OnboardingItem m_item;
    Picture m_picture;
    QSizeF m_pageSize;
    qreal m_textHeight = 0;
    qreal m_leastHeight = 0;
    bool m_isActive = false;
    bool m_completed = true;
    OnboardingAnimationState m_state;
    Motion m_cardMotion = Motion::Immediate;
    Motion m_titleMotion = Motion::Immediate;
    Motion m_contentMotion = Motion::Immediate;
    // Bumped by every play and reset: a delayed step of an older one finds it changed and is dropped.
    int m_generation = 0;
};

} // namespace ostrel
