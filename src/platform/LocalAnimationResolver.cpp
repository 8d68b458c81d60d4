/*
 * Decides what a LocalAnimationView shows: it looks the asset name up in the resources, checks
 * that the JSON has the fields of an animation, and otherwise falls back to a named picture. Each
 * setter stores its name, emits its change signal and re-runs resolve(). resolve() does nothing
 * until componentComplete() has run for a QML-made object. Both resolve() and
 * reportDecodingFailed() end by emitting resolved(), the notify signal of every derived property.
 * m_shown decides which of the two source URLs is non-empty.
 */
#include "platform/LocalAnimationResolver.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

namespace ostrel {

Q_LOGGING_CATEGORY(lcAnimations, "ostrel.animations")

namespace {

// A name is one file name: it must not reach into another folder of the resources.
bool isPlainName(const QString &name)
{
    // Rejects "." and ".." as well as any separator, so "../x" or "a/b" yields no path and the
    // asset counts as missing.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != u".." && name != u".";
}

QUrl resourceUrl(const QString &path)
{
    // ":/animations/x.json" is "qrc:/animations/x.json" for QML's loaders.
    return path.isEmpty() ? QUrl() : QUrl(QStringLiteral("qrc") + path);
}

} // namespace

LocalAnimationResolver::LocalAnimationResolver(QObject *parent)
    : QObject(parent)
{ }

void LocalAnimationResolver::setAssetName(const QString &name)
{
    if (m_assetName == name)
        return;
    m_assetName = name;
    emit assetNameChanged();
    // Either name can change what is shown, so each change re-runs the whole lookup.
    resolve();
}

void LocalAnimationResolver::setFallbackImageName(const QString &name)
{
    if (m_fallbackImageName == name)
        return;
    m_fallbackImageName = name;
    emit fallbackImageNameChanged();
    resolve();
}

QUrl LocalAnimationResolver::animationSource() const
{
    // Gating on m_shown matters because showFallbackOrNothing() keeps m_animationPath, so a stale
    // path is not exposed after a fallback takes over.
    return m_shown == Shown::Animation ? resourceUrl(m_animationPath) : QUrl();
}

QUrl LocalAnimationResolver::fallbackSource() const
{
    return m_shown == Shown::Fallback ? resourceUrl(m_imagePath) : QUrl();
}

QString LocalAnimationResolver::animationPath(const QString &name)
{
    if (!isPlainName(name))
        return {};
    const QString path = QStringLiteral(":/animations/%1.json").arg(name);
    // A ":/" path is looked up in the compiled resources, so a name that no library lists gives an
    // empty path.
    return QFile::exists(path) ? path : QString();
}

QString LocalAnimationResolver::imagePath(const QString &name)
{
    if (!isPlainName(name))
        return {};
    // The list order makes an SVG win over a PNG of the same name: with both "logo.svg" and
    // "logo.png" present, ":/images/logo.svg" is returned.
    for (const char *extension : {"svg", "png"}) {
        const QString path = QStringLiteral(":/images/%1.%2").arg(name, QLatin1String(extension));
        if (QFile::exists(path))
            return path;
    }
    return {};
}

std::optional<QSizeF> LocalAnimationResolver::decodedSize(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    const double width = root.value(u"w").toDouble();
    const double height = root.value(u"h").toDouble();
    const double frameRate = root.value(u"fr").toDouble();
    // The -1 defaults make a missing "ip" fail the inPoint < 0 test, and a missing "op" can never
    // exceed a non-negative in point.
    const double inPoint = root.value(u"ip").toDouble(-1);
    const double outPoint = root.value(u"op").toDouble(-1);
    // Missing "w", "h" or "fr" read as 0 and fail the positive tests; e.g.
    // {"w":200,"h":100,"fr":30,"ip":0,"op":60,"layers":[]} passes and yields 200×100, while "op":0
    // fails.
    if (!(width > 0) || !(height > 0) || !(frameRate > 0) || inPoint < 0 || !(outPoint > inPoint)
        || !root.value(u"layers").isArray())
        return std::nullopt;
    return QSizeF(width, height);
}

void LocalAnimationResolver::reportDecodingFailed()
{
    // A late report that arrives after the names changed to a fallback or nothing is ignored.
    if (m_shown != Shown::Animation)
        return;
    qCWarning(lcAnimations) << "The player could not load the animation" << m_assetName;
    showFallbackOrNothing();
    emit resolved();
}

QSizeF LocalAnimationResolver::fitted(const QSizeF &content, const QSizeF &available)
{
    // isEmpty() is true when either side is zero or negative; otherwise 200×100 content in a
    // 300×300 area gives 300×150.
    if (content.isEmpty() || available.isEmpty())
        return {};
    return content.scaled(available, Qt::KeepAspectRatio);
}

void LocalAnimationResolver::componentComplete()
{
    // Set before resolve() so its guard lets this first lookup through.
    m_completed = true;
    resolve();
}

void LocalAnimationResolver::resolve()
{
    if (!m_completed)
        return;
    m_animationPath = animationPath(m_assetName);
    // Clearing the previous result first keeps a failed lookup from leaving the last name's size
    // or picture behind.
    m_animationSize = QSizeF();
    m_imagePath.clear();
    if (!m_animationPath.isEmpty()) {
        QFile file(m_animationPath);
        const std::optional<QSizeF> size
            = file.open(QIODevice::ReadOnly) ? decodedSize(file.readAll()) : std::optional<QSizeF>();
        if (size) {
            m_animationSize = *size;
            m_shown = Shown::Animation;
            emit resolved();
            return;
        }
        qCWarning(lcAnimations) << "The animation" << m_assetName << "does not decode";
    }
    // Also reached for an empty or unknown asset name, which is not logged, unlike an undecodable
    // file.
    showFallbackOrNothing();
    emit resolved();
}

void LocalAnimationResolver::showFallbackOrNothing()
{
    m_animationSize = QSizeF();
    m_imagePath = imagePath(m_fallbackImageName);
    // An empty or unknown fallback name leaves Nothing, so neither source URL is set.
    m_shown = m_imagePath.isEmpty() ? Shown::Nothing : Shown::Fallback;
}

} // namespace ostrel
