#include "report/TelegramService.h"

#include "platform/Console.h"

#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcTelegram, "ostrel.report.telegram")

namespace ostrel {

namespace {

// The Bot API explains a refusal in a small JSON object; more than this is not an explanation.
constexpr qint64 maxExplanationBytes = 16 * 1024;

// The request body, readable once and never rewound. Qt 6.4 posts a request again on its own when the connection
// closes before any answer came (it takes that for a kept-alive connection the server had dropped), and it does
// so even when the request went out whole and the server read it: the service may take the same report twice.
// Qt resends only a body it can rewind; this one refuses, and the request fails with ContentReSendError instead.
// A QBuffer would not do: Qt reads a QBuffer's bytes directly and rewinds them itself.
class OneShotBody : public QIODevice
{
public:
    explicit OneShotBody(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly);
    }

    [[nodiscard]] bool isSequential() const override { return true; }
    [[nodiscard]] qint64 bytesAvailable() const override
    {
        return m_bytes.size() - m_read + QIODevice::bytesAvailable();
    }
    bool reset() override { return false; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = std::min<qint64>(maxSize, m_bytes.size() - m_read);
        std::copy_n(m_bytes.constData() + m_read, count, data);
        m_read += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};

// Qt reports a transfer timeout as a cancelled operation. This service aborts requests only while it is being
// destroyed, and then no longer listens, so a cancellation it hears of is the timeout.
bool timedOut(const QNetworkReply *reply)
{
    return reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError;
}

QString transportErrorText(const QNetworkReply *reply)
{
    if (timedOut(reply))
        return QStringLiteral("The request timed out.");
    // Qt tries to post again only after the connection closed without an answer, and names its refusal
    // "Unknown error".
    if (reply->error() == QNetworkReply::ContentReSendError)
        return QStringLiteral("The connection closed before an answer came.");
    return reply->errorString();
}

// The refusal as the Bot API explains it: {"ok": false, "error_code": 429, "description": "...",
// "parameters": {"retry_after": 30}}.
struct Explanation
{
    /// Empty when the answer is no such object.
    QString description;
    std::optional<int> retryAfterSeconds;
};

Explanation explanation(const QByteArray &body)
{
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    Explanation explained {object.value(QLatin1String("description")).toString(), std::nullopt};
    const QJsonValue retryAfter
        = object.value(QLatin1String("parameters")).toObject().value(QLatin1String("retry_after"));
    // A day is more than any wait the service asks for; a larger or negative number is no hint.
    if (retryAfter.isDouble() && retryAfter.toInteger() >= 0 && retryAfter.toInteger() <= 86'400)
        explained.retryAfterSeconds = static_cast<int>(retryAfter.toInteger());
    return explained;
}

} // namespace

TelegramService::TelegramService(
    QNetworkAccessManager *network, QUrl apiBaseUrl, QString botToken, QString chatId, QObject *parent)
    : ReportSender(parent)
    , m_network(network)
    , m_apiBaseUrl(std::move(apiBaseUrl))
    , m_botToken(std::move(botToken))
    , m_chatId(std::move(chatId))
{ }

TelegramService::~TelegramService()
{
    std::map<quint64, Pending> pending = std::move(m_pending);
    m_pending.clear();
    for (auto &[id, request] : pending) {
        if (request.reply) {
            // Nothing of this object may run once the request is aborted.
            disconnect(request.reply, nullptr, this, nullptr);
            request.reply->abort();
            request.reply->deleteLater();
        }
    }
    for (auto &[id, request] : pending)
        request.completion(Result::abandoned());
}

bool TelegramService::isConfigured() const
{
    return !m_botToken.isEmpty() && !m_chatId.isEmpty() && sendMessageUrl().isValid();
}

QUrl TelegramService::sendMessageUrl() const
{
    const QString scheme = m_apiBaseUrl.scheme().toLower();
    if (!m_apiBaseUrl.isValid() || m_apiBaseUrl.host().isEmpty() || (scheme != u"https" && scheme != u"http"))
        return {};
    QString basePath = m_apiBaseUrl.path(QUrl::FullyEncoded);
    while (basePath.endsWith(u'/'))
        basePath.chop(1);
    QUrl url = m_apiBaseUrl;
    url.setQuery(QString());
    url.setFragment(QString());
    // The token is one path segment: percent-encode everything that could end it or start a query.
    url.setPath(basePath + QStringLiteral("/bot") + QString::fromLatin1(QUrl::toPercentEncoding(m_botToken, ":"))
            + QStringLiteral("/sendMessage"),
        QUrl::TolerantMode);
    return url.isValid() ? url : QUrl();
}

void TelegramService::send(const QString &text, Completion completion)
{
    const quint64 id = m_nextId++;
    m_pending.emplace(id, Pending {nullptr, std::move(completion)});

    if (!isConfigured()) {
        // Name what is missing, never a value: one of them is a secret.
        qCWarning(lcTelegram) << "A report cannot be sent: the Telegram bot token, chat id or API address is not"
                                 " configured";
        finishLater(id, Result::notConfigured());
        return;
    }
    if (!m_network) {
        finishLater(id, Result::abandoned());
        return;
    }

    QNetworkRequest request(sendMessageUrl());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setTransferTimeout(static_cast<int>(m_transferTimeout.count()));
    // A redirect would carry the token's address elsewhere; an answer other than 200 is a refusal anyway.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const QJsonObject body {
        {QStringLiteral("chat_id"), m_chatId},
        {QStringLiteral("text"), text},
        {QStringLiteral("parse_mode"), QStringLiteral("HTML")},
    };
    const QByteArray payload = QJsonDocument(body).toJson(QJsonDocument::Compact);
    // Qt reads a body that cannot be rewound as it goes, without a copy, once the length is known.
    request.setHeader(QNetworkRequest::ContentLengthHeader, payload.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    auto *upload = new OneShotBody(payload);
    QNetworkReply *reply = m_network->post(request, upload);
    upload->setParent(reply);
    m_pending.at(id).reply = reply;
    // Qt counts the bytes handed to the connection; the total it gives with them is not always the body's.
    connect(reply, &QNetworkReply::uploadProgress, this, [this, id, size = payload.size()](qint64 sent, qint64) {
        if (sent < size)
            return;
        if (const auto found = m_pending.find(id); found != m_pending.end())
            found->second.wentOutWhole = true;
    });
    connect(reply, &QNetworkReply::finished, this, [this, id, reply] { handleReply(id, reply); });
    // The manager deletes its unfinished replies when it goes first; their messages are abandoned then.
    connect(reply, &QObject::destroyed, this, [this, id] { finish(id, Result::abandoned()); });
}

void TelegramService::finishLater(quint64 id, const Result &result)
{
    QTimer::singleShot(0, this, [this, id, result] { finish(id, result); });
}

void TelegramService::handleReply(quint64 id, QNetworkReply *reply)
{
    reply->deleteLater();
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttribute.isValid() ? statusAttribute.toInt() : 0;
    // No answer at all, or a 200 whose body broke off: the transfer failed.
    if (reply->error() != QNetworkReply::NoError && (status == 0 || status == 200)) {
        Console::line(QStringLiteral("Telegram API error: ") + withoutSecret(transportErrorText(reply)));
        // A request that timed out was sent, perhaps whole: the service may have taken it and only been slow to
        // answer, so it is not called unreachable. One that went out whole, or whose answer had begun, reached
        // the service, which may have taken it (a 200 says it did) before the connection failed: not unreachable
        // either, or the user's second try posts it twice. Only a failure before the request went out whole
        // leaves the report unsent.
        const auto found = m_pending.find(id);
        const bool wentOutWhole = found != m_pending.end() && found->second.wentOutWhole;
        if (timedOut(reply))
            finish(id, Result::timedOut());
        else if (wentOutWhole || statusAttribute.isValid() || reply->bytesAvailable() > 0)
            finish(id, Result::answerBrokenOff());
        else
            finish(id, Result::unreachable());
        return;
    }
    if (status != 200) {
        const Explanation explained = explanation(reply->read(maxExplanationBytes));
        QString reason = withoutSecret(explained.description);
        if (explained.retryAfterSeconds)
            reason += QStringLiteral(" (retry after %1 s)").arg(*explained.retryAfterSeconds);
        qCWarning(lcTelegram).noquote() << QStringLiteral("The Bot API refused the report with HTTP %1").arg(status)
                                        << reason;
        // Only a 429 asks to wait; a hint in any other refusal is not about waiting.
        finish(id, Result::refused(status, status == 429 ? explained.retryAfterSeconds : std::nullopt));
        return;
    }
    finish(id, Result::accept());
}

void TelegramService::finish(quint64 id, const Result &result)
{
    const auto found = m_pending.find(id);
    if (found == m_pending.end())
        return;
    const Completion completion = std::move(found->second.completion);
    m_pending.erase(found);
    completion(result);
}

QString TelegramService::withoutSecret(QString text) const
{
    if (!m_botToken.isEmpty()) {
        text.replace(m_botToken, QStringLiteral("<bot token>"));
        text.replace(QString::fromLatin1(QUrl::toPercentEncoding(m_botToken)), QStringLiteral("<bot token>"));
    }
    return text;
}

} // namespace ostrel
