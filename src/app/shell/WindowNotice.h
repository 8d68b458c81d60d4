#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// A notice at the top of the window (NoticeCard): what the user reads, the file or folder it is about, and
/// whether it shows. It shows while there is a message and the user has not closed it; what the message is,
/// and whether news reopens a closed notice, is the kind's own (StoreNotice, SettingsNotice).
class WindowNotice : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    /// What the user reads; empty while all is well.
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    /// The file or folder the notice is about; empty when there is none to name.
    Q_PROPERTY(QString detail READ detail NOTIFY messageChanged)
    /// Whether the notice shows: there is a message and the user has not closed it.
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    [[nodiscard]] virtual QString message() const = 0;
    [[nodiscard]] virtual QString detail() const = 0;
    [[nodiscard]] bool shown() const { return !m_dismissed && !message().isEmpty(); }

    /// The user closed the notice.
    Q_INVOKABLE void dismiss();

signals:
    void messageChanged();
    void shownChanged();

protected:
    explicit WindowNotice(QObject *parent = nullptr);

    /// Tells QML that the message may read differently now, and whether the notice shows when that changed.
    /// `reopen` shows a notice the user closed again: the news is new.
    void announce(bool reopen = false);

private:
    bool m_dismissed = false;
    bool m_announcedShown = false; // what shownChanged last told
};

} // namespace ostrel
