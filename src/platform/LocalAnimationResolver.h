#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace ostrel {

/// Finds what a LocalAnimationView shows: a vector animation of the application's resources, or a still
/// picture standing in for it, or nothing.
///
/// Animations are Lottie (Bodymovin) JSON files at ":/animations/<name>.json"; pictures at
/// ":/images/<name>.svg", else ":/images/<name>.png". Any library adds its own by listing files under those
/// resource prefixes (qt_add_resources(... PREFIX /animations ...)), so a screen names an asset without knowing
/// which library ships it.
///
/// An animation is shown only when its file decodes as an animation; otherwise the named fallback picture
/// stands in (a broken file must not leave a blank where a picture was meant), and without one nothing is
/// shown. The player may still refuse a file that passed our check: it then reports decodingFailed() and
/// the fallback takes over the same way.
class LocalAnimationResolver
    : public QObject
    , public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    /// Name of the animation asset, without folder or extension; empty names none.
    Q_PROPERTY(QString assetName READ assetName WRITE setAssetName NOTIFY assetNameChanged)
    /// Name of the picture shown when the animation is missing or does not decode; empty names none.
    Q_PROPERTY(
        QString fallbackImageName READ fallbackImageName WRITE setFallbackImageName NOTIFY fallbackImageNameChanged)
    /// What to show now.
    Q_PROPERTY(Shown shown READ shown NOTIFY resolved)
    /// Address of the animation file for the player; empty unless shown is Animation.
    Q_PROPERTY(QUrl animationSource READ animationSource NOTIFY resolved)
    /// The animation's own width and height in points (its "w" and "h"); empty unless shown is Animation.
    Q_PROPERTY(QSizeF animationSize READ animationSize NOTIFY resolved)
    /// Address of the fallback picture; empty unless shown is Fallback.
    Q_PROPERTY(QUrl fallbackSource READ fallbackSource NOTIFY resolved)

public:
    enum class Shown
    {
        Nothing,
        Animation,
        Fallback,
    };
    Q_ENUM(Shown)

    explicit LocalAnimationResolver(QObject *parent = nullptr);

    [[nodiscard]] QString assetName() const { return m_assetName; }
    void setAssetName(const QString &name);
    [[nodiscard]] QString fallbackImageName() const { return m_fallbackImageName; }
    void setFallbackImageName(const QString &name);
    [[nodiscard]] Shown shown() const { return m_shown; }
    [[nodiscard]] QUrl animationSource() const;
    [[nodiscard]] QSizeF animationSize() const { return m_animationSize; }
    [[nodiscard]] QUrl fallbackSource() const;

    /// The resource path of the animation named name (":/animations/<name>.json"), or empty when there is no
    /// such resource.
    [[nodiscard]] static QString animationPath(const QString &name);
    /// The resource path of the picture named name (".svg" before ".png"), or empty when there is none.
    [[nodiscard]] static QString imagePath(const QString &name);
    /// The size of the animation that bytes hold, or nothing when they are no Lottie animation: a JSON object
    /// with a positive width "w", height "h" and frame rate "fr", an out point "op" after its in point "ip",
    /// and a list of "layers".
    [[nodiscard]] static std::optional<QSizeF> decodedSize(const QByteArray &bytes);

    /// The player could not load the animation after all: show the fallback, or nothing.
    Q_INVOKABLE void reportDecodingFailed();

    /// The largest size of content's aspect ratio that fits into available, as the player is scaled to fit.
    /// Empty when either is empty.
    Q_INVOKABLE static QSizeF fitted(const QSizeF &content, const QSizeF &available);

    // A view sets both names as it is made: look the asset up once, when both are known.
    void classBegin() override { m_completed = false; }
    void componentComplete() override;

signals:
    void assetNameChanged();
    void fallbackImageNameChanged();
    void resolved();

private:
    void resolve();
    void showFallbackOrNothing();

    QString m_assetName;
    QString m_fallbackImageName;
    Shown m_shown = Shown::Nothing;
    QString m_animationPath;
    QSizeF m_animationSize;
    QString m_imagePath;
    bool m_completed = true;
};

} // namespace ostrel
