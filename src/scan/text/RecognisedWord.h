#pragma once

#include <QList>
#include <QRectF>
#include <QString>

namespace ostrel {

/// One word read from a camera frame.
struct RecognisedWord
{
    /// The word as read: no white space inside, punctuation kept ("(E471),").
    QString text;
    /// Where the word stands, in the frame's normalised coordinates (0 to 1, origin at the top left, the frame as
    /// the camera delivered it); empty when the recogniser could not place it.
    QRectF box;
    /// How sure the recogniser is of the reading, 0 to 1.
    float confidence = 0;

    friend bool operator==(const RecognisedWord &, const RecognisedWord &) = default;
};

using RecognisedWords = QList<RecognisedWord>;

} // namespace ostrel
