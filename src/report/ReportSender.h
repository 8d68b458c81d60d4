#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace ostrel {

/// Where a finished correction report goes. The report flow knows only this, so its tests can hand it a
/// recording sender, and the application the Telegram client.
class ReportSender : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Report senders are made by the application's composition root.")

public:
    /// Whether the receiving service accepted the message.
    using Completion = std::function<void(bool accepted)>;

    explicit ReportSender(QObject *parent = nullptr)
        : QObject(parent)
    { }
    ~ReportSender() override = default;

    /// Starts sending `text` and returns at once. `completion` is called exactly once, on this object's
    /// thread (the main thread), never before send() has returned. A caller whose own object may be gone by
    /// then guards its completion (a QPointer), as the answer can take a minute.
    virtual void send(const QString &text, Completion completion) = 0;
};

} // namespace ostrel
