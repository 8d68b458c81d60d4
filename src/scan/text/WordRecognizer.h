#pragma once

#include "scan/text/RecognisedWord.h"

#include <QImage>
#include <QRectF>

namespace ostrel {

/// Reads the words of a frame. The seam between the text worker and what reads: Tesseract in the application
/// (TextRecognizer), a scripted fake in tests. An instance is used by one thread at a time.
class WordRecognizer
{
public:
    virtual ~WordRecognizer() = default;

    /// The words read inside regionOfInterest (normalised frame coordinates, 0 to 1), in reading order, their
    /// boxes in normalised frame coordinates. Empty when the frame holds no readable text.
    [[nodiscard]] virtual RecognisedWords recognise(const QImage &frame, const QRectF &regionOfInterest) = 0;

    /// Stops a recognition in flight on another thread soon (it returns what it has read by then, or nothing)
    /// and makes every later recognise() return nothing at once: for a recogniser whose worker goes away.
    /// Callable from any thread.
    virtual void cancel() { }
};

} // namespace ostrel
