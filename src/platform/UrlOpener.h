#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// Hands an address to whatever the desktop opens it with (a mail link to the mail program, a web page to
/// the browser). The program never learns what happened next; tests put a recording opener in its place.
class UrlOpener : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("URL openers are made by the application's composition root.")

public:
    using QObject::QObject;

    /// Asks the desktop to open `url`. Never blocks on the user.
    Q_INVOKABLE virtual void openUrl(const QUrl &url) = 0;
};

/// The desktop's own URL handler (xdg-open and its kin, through QDesktopServices).
class DesktopUrlOpener : public UrlOpener
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    using UrlOpener::UrlOpener;
    void openUrl(const QUrl &url) override;
};

} // namespace ostrel
