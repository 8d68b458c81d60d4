#pragma once

#include <chrono>

namespace ostrel {

/// How the program hands memory it no longer uses back to the system. The C library's allocator keeps what
/// was freed for later use, in one pool per thread that allocated it; a camera screen frees hundreds of
/// megabytes at once when it goes (frames, the text recogniser's language data), and without these calls most
/// of that would stay with the program until it exits.
class FreedMemory
{
public:
    /// Sets the allocator up for a program of this shape; call once at start-up, before any thread is made.
    static void limitRetention();
    /// Returns the allocator's free pages to the system now; takes a few milliseconds, so call it off the
    /// main thread. Callable from any thread.
    static void release();
    /// release() on a worker thread after delay, so that what the workers are still finishing is freed by
    /// then. Callable from the main thread.
    static void releaseSoon(std::chrono::milliseconds delay = std::chrono::milliseconds(800));
};

} // namespace ostrel
