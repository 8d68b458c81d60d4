#pragma once

#include "scan/text/WordFlagger.h"

#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// What live text recognition has published for an ingredient scan: the flagged words, their boxes, and
/// whether any result came at all. Owned by the host of the ingredient-scan screen (the tab, or the fallback
/// cover of the barcode scan), so it outlives the screen and its recognition worker; the worker writes it
/// through publish(), the screen clears it through reset(). Main thread only.
class TextDetections : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// The flagged words joined by single spaces, or the localised "ocr_no_flagged_ingredients_found" text
    /// when recognition read words but flagged none, or empty before any result.
    Q_PROPERTY(QString detectedText READ detectedText NOTIFY detectedTextChanged)
    /// The boxes of the flagged words (QRectF, normalised frame coordinates 0 to 1, origin top left), one per
    /// flagged occurrence that could be placed.
    Q_PROPERTY(QVariantList boundingBoxes READ boundingBoxList NOTIFY boundingBoxesChanged)
    /// The flagged words that named an animal product only inside a cross-contact statement ("may contain
    /// milk"), for the explanation of their chips; empty when no words are showing.
    Q_PROPERTY(QStringList crossContactWords READ crossContactWords NOTIFY crossContactWordsChanged)
    /// True once a result was published (words or the nothing-flagged text), until reset().
    Q_PROPERTY(bool hasDetectedWords READ hasDetectedWords NOTIFY hasDetectedWordsChanged)

public:
    explicit TextDetections(QObject *parent = nullptr);

    [[nodiscard]] QString detectedText() const { return m_detectedText; }
    [[nodiscard]] const QList<QRectF> &boundingBoxes() const { return m_boundingBoxes; }
    [[nodiscard]] QVariantList boundingBoxList() const;
    [[nodiscard]] bool hasDetectedWords() const { return m_hasDetectedWords; }
    [[nodiscard]] QStringList crossContactWords() const { return m_crossContactWords; }

    /// Takes the result of one frame. Flagged words replace the text and the boxes. A frame that read words
    /// but flagged none writes the nothing-flagged text, unless flagged words of an earlier frame are showing,
    /// which stay. A frame that read no word at all says nothing about the product and changes nothing.
    void publish(const FlaggedWords &frame);

    /// Clears the boxes, the text and the flag, in that order: the next published frame raises the flag anew.
    Q_INVOKABLE void reset();

signals:
    void detectedTextChanged();
    void boundingBoxesChanged();
    void hasDetectedWordsChanged();
    void crossContactWordsChanged();

private:
    void write(const QString &text, const QList<QRectF> &boxes, const QStringList &crossContact, bool hasWords);

    QString m_detectedText;
    QList<QRectF> m_boundingBoxes;
    bool m_hasDetectedWords = false;
    QStringList m_crossContactWords;
};

} // namespace ostrel
