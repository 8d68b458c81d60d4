#pragma once

#include "engine/AdditiveChecker.h"
#include "scan/camera/CameraController.h"
#include "scan/text/TextDetections.h"
#include "scan/text/TextScanWorker.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace ostrel {

/// The ingredient-scan screen (CameraView): the camera and the live text recognition behind it, the
/// instructions card, the torch, and when the results panel opens and closes.
///
/// The screen's host owns the results (a TextDetections) so that they outlive the screen; this controller
/// runs a camera and a recognition worker that publishes into them, while the screen is active only: the
/// worker's recogniser holds about 40 MB of language data, made when the screen shows and released when it
/// hides. The camera is asked for near focus and a 2x zoom (a label held close), as far as it can.
///
/// The panel opens when a result comes after the card was dismissed, or at once when the card is dismissed
/// while a result is there; retry closes it and clears the results, so the next result opens it again.
class IngredientScanController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// The results, owned by the host; the recognition publishes into them, reset clears them. Null shows
    /// nothing and recognises nothing.
    Q_PROPERTY(ostrel::TextDetections *detections READ detections WRITE setDetections NOTIFY detectionsChanged)
    /// Whether the results panel offers to save the result (the fallback of a barcode that was not found).
    Q_PROPERTY(bool saveEnabled READ saveEnabled WRITE setSaveEnabled NOTIFY saveEnabledChanged)
    /// Whether the screen is shown: the camera and the recognition run only while true. False until set.
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    /// The configured camera source (see CameraController::source).
    Q_PROPERTY(QString cameraSource READ cameraSource WRITE setCameraSource NOTIFY cameraSourceChanged)
    /// The camera, for the preview and its messages.
    Q_PROPERTY(ostrel::CameraController *camera READ camera CONSTANT)
    /// Whether the recognition runs now (its worker and recogniser exist): while active, with detections to
    /// publish into and a camera that delivers frames (not a simulated one).
    Q_PROPERTY(bool recognising READ isRecognising NOTIFY recognisingChanged)
    /// Whether the instructions card is up; true until dismissed.
    Q_PROPERTY(bool instructionsShown READ instructionsShown NOTIFY instructionsShownChanged)
    /// Whether the results panel is up; false until a result comes after the card.
    Q_PROPERTY(bool sheetShown READ sheetShown NOTIFY sheetShownChanged)
    /// The current result's text (detections' detectedText; empty without detections).
    Q_PROPERTY(QString detectedText READ detectedText NOTIFY detectedTextChanged)
    /// The current result's words named only in cross-contact statements (detections' crossContactWords).
    Q_PROPERTY(QStringList crossContactWords READ crossContactWords NOTIFY crossContactWordsChanged)
    /// The instruction rows of the card: each a map { number: the row's number as the locale writes it,
    /// textKey: the localisation key of its text }.
    Q_PROPERTY(QVariantList instructionRows READ instructionRows CONSTANT)
    /// Whether the running camera has a torch to switch; the button shows as unavailable otherwise.
    Q_PROPERTY(bool torchAvailable READ torchAvailable NOTIFY torchChanged)
    /// Whether the torch is on, as the device has it.
    Q_PROPERTY(bool torchOn READ torchOn NOTIFY torchChanged)
    /// The torch button's symbol: "bolt.fill" while on, "bolt.slash.fill" otherwise.
    Q_PROPERTY(QString torchSymbol READ torchSymbol NOTIFY torchChanged)
    /// Localisation key of why there is no camera picture (the camera's errorKey); empty while there is one.
    Q_PROPERTY(QString cameraMessageKey READ cameraMessageKey NOTIFY cameraMessageChanged)
    /// Whether the instructions card carries the missing-camera message: while the card is up and there is no
    /// camera. The card's dimming lies over the preview, where the message would sit under the instructions
    /// and show through them.
    Q_PROPERTY(bool cameraMessageInCard READ cameraMessageInCard NOTIFY cameraMessageChanged)
    /// Whether the preview shows its own missing-camera message: once the card is gone and there is no camera.
    Q_PROPERTY(bool cameraMessageOnPreview READ cameraMessageOnPreview NOTIFY cameraMessageChanged)

public:
    /// The zoom factor the camera is asked for while the screen shows.
    static constexpr qreal zoom = 2.0;

    explicit IngredientScanController(QObject *parent = nullptr);
    ~IngredientScanController() override;

    [[nodiscard]] TextDetections *detections() const { return m_detections; }
    void setDetections(TextDetections *detections);
    [[nodiscard]] bool saveEnabled() const { return m_saveEnabled; }
    void setSaveEnabled(bool enabled);
    [[nodiscard]] bool isActive() const { return m_active; }
    void setActive(bool active);
    [[nodiscard]] QString cameraSource() const { return m_camera->source(); }
    void setCameraSource(const QString &source);
    [[nodiscard]] CameraController *camera() const { return m_camera; }
    [[nodiscard]] bool isRecognising() const { return m_worker != nullptr; }
    [[nodiscard]] bool instructionsShown() const { return m_instructionsShown; }
    [[nodiscard]] bool sheetShown() const { return m_sheetShown; }
    [[nodiscard]] QString detectedText() const;
    [[nodiscard]] QStringList crossContactWords() const;
    [[nodiscard]] static QVariantList instructionRows();
    [[nodiscard]] bool torchAvailable() const { return m_camera->torchAvailable(); }
    [[nodiscard]] bool torchOn() const { return m_camera->torchOn(); }
    [[nodiscard]] QString torchSymbol() const;
    [[nodiscard]] QString cameraMessageKey() const { return m_camera->errorKey(); }
    [[nodiscard]] bool cameraMessageInCard() const { return m_instructionsShown && !m_camera->isAvailable(); }
    [[nodiscard]] bool cameraMessageOnPreview() const { return !m_instructionsShown && !m_camera->isAvailable(); }

    /// Replaces how the recognition's recogniser is made (tests give a fake); takes effect at the next start.
    void setRecognizerFactory(TextScanWorker::RecognizerFactory factory);

    /// The card's "got it": the card goes, and the panel opens at once when a result is already there.
    Q_INVOKABLE void dismissInstructions();
    /// The torch button: asks the camera for the opposite of what its device has. Nothing without a torch.
    Q_INVOKABLE void toggleTorch();
    /// The panel's retry: clears the boxes, the text and the flag of the results, in that order.
    Q_INVOKABLE void resetDetection();
    /// Slides the panel down (the panel's retry asks for it before the reset).
    Q_INVOKABLE void closeSheet();
    /// The panel's save: saveScanResult with exactly the current text. Nothing unless saveEnabled.
    Q_INVOKABLE void save();

signals:
    void detectionsChanged();
    void saveEnabledChanged();
    void activeChanged();
    void cameraSourceChanged();
    void recognisingChanged();
    void instructionsShownChanged();
    void sheetShownChanged();
    void detectedTextChanged();
    void crossContactWordsChanged();
    void torchChanged();
    void cameraMessageChanged();
    /// The user saves the result: text is the detected text as it is now.
    void saveScanResult(const QString &text);

private:
    class FrameRelay;

    void openSheetOnDetection();
    void setSheetShown(bool shown);
    void startRecognition();
    enum class Notify
    {
        Yes,
        No, ///< the controller is being destroyed: nobody may be told
    };
    void stopRecognition(Notify notify = Notify::Yes);

    QPointer<TextDetections> m_detections;
    QMetaObject::Connection m_flagConnection;
    QMetaObject::Connection m_textConnection;
    QMetaObject::Connection m_crossContactConnection;
    bool m_saveEnabled = false;
    bool m_active = false;
    bool m_instructionsShown = true;
    bool m_sheetShown = false;
    CameraController *m_camera;
    AdditiveChecker m_checker;
    TextScanWorker::RecognizerFactory m_recognizerFactory;
    std::unique_ptr<TextScanWorker> m_worker;
    std::shared_ptr<FrameRelay> m_relay;
};

} // namespace ostrel
