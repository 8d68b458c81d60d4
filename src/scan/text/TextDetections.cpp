#include "scan/text/TextDetections.h"

#include <QCoreApplication>

namespace ostrel {

TextDetections::TextDetections(QObject *parent)
    : QObject(parent)
{ }

QVariantList TextDetections::boundingBoxList() const
{
    QVariantList boxes;
    boxes.reserve(m_boundingBoxes.size());
    for (const QRectF &box : m_boundingBoxes)
        boxes.append(box);
    return boxes;
}

void TextDetections::publish(const FlaggedWords &frame)
{
    if (!frame.words.isEmpty()) {
        write(frame.words.join(u' '), frame.boxes, frame.crossContactWords, true);
        return;
    }
    if (frame.recognisedWordCount == 0)
        return;
    // Both sentinels are compared in the current language, as the results sheet compares them.
    const QString nothingFlagged = qtTrId("ocr_no_flagged_ingredients_found");
    if (m_detectedText.isEmpty() || m_detectedText == nothingFlagged || m_detectedText == qtTrId("no_non_vegan_found"))
        write(nothingFlagged, {}, {}, true);
}

void TextDetections::reset()
{
    write(QString(), {}, {}, false);
}

void TextDetections::write(const QString &text, const QList<QRectF> &boxes, const QStringList &crossContact,
                           bool hasWords)
{
    // Boxes before the text before the flag: a screen that reacts to the flag reads a complete result, and a
    // reset leaves no boxes behind an empty text.
    if (m_boundingBoxes != boxes) {
        m_boundingBoxes = boxes;
        emit boundingBoxesChanged();
    }
    // The words' explanations before the words, so a chip never shows with the explanation of an earlier frame.
    if (m_crossContactWords != crossContact) {
        m_crossContactWords = crossContact;
        emit crossContactWordsChanged();
    }
    if (m_detectedText != text) {
        m_detectedText = text;
        emit detectedTextChanged();
    }
    if (m_hasDetectedWords != hasWords) {
        m_hasDetectedWords = hasWords;
        emit hasDetectedWordsChanged();
    }
}

} // namespace ostrel
