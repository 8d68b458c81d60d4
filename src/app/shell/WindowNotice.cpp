/*
 * Emits shownChanged only when shown differs from its last announced value.
 */
#include "app/shell/WindowNotice.h"

namespace ostrel {

WindowNotice::WindowNotice(QObject *parent)
    : QObject(parent)
{ }

void WindowNotice::dismiss()
{
    m_dismissed = true;
    if (m_announcedShown) {
        m_announcedShown = false;
        emit shownChanged();
    }
}

void WindowNotice::announce(bool reopen)
{
    if (reopen)
        m_dismissed = false;
    emit messageChanged();
    // A message change that leaves visibility unchanged emits messageChanged alone.
    if (shown() != m_announcedShown) {
        m_announcedShown = shown();
        emit shownChanged();
    }
}

} // namespace ostrel
