#include "platform/FreedMemory.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ostrel {

void FreedMemory::limitRetention()
{
#if defined(__GLIBC__)
    // glibc gives every thread that allocates under contention a pool (an arena) of its own, up to eight per
    // core, and memory freed into an arena stays there. Our camera work runs on two thread pools, so the frames
    // and the recogniser's buffers end up spread over a dozen arenas that each keep their high-water mark.
    // Four arenas keep the threads that decode, read codes and recognise text from waiting on each other
    // (measured: no slower recognition) while bounding what is held.
    mallopt(M_ARENA_MAX, 4);
    // A camera frame is several megabytes. glibc serves such blocks from the arenas as soon as one of them was
    // freed (it raises its threshold to the freed block's size), and a freed frame then stays in an arena; a
    // fixed threshold keeps every block of a megabyte or more mapped on its own, returned the moment it is
    // freed.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
}

void FreedMemory::release()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void FreedMemory::releaseSoon(std::chrono::milliseconds delay)
{
    QCoreApplication *const application = QCoreApplication::instance();
    if (!application)
        return release();
    QTimer::singleShot(delay, application, [] { QThreadPool::globalInstance()->start(&release); });
}

} // namespace ostrel
