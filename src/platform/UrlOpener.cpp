#include "platform/UrlOpener.h"

#include <QDesktopServices>

namespace ostrel {

void DesktopUrlOpener::openUrl(const QUrl &url)
{
    // A desktop without a handler for the scheme answers false; like a phone without a mail account, the
    // program has nothing to add.
    QDesktopServices::openUrl(url);
}

} // namespace ostrel
