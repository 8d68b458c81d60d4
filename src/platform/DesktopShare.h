#pragma once

#include "platform/ShareTarget.h"

#include <QString>

namespace ostrel {

/// The desktop's stand-in for a share sheet: the picture is saved as a PNG file in the user's Pictures
/// folder (the temporary folder when there is none or it cannot be written) and put on the clipboard, and
/// notice() says where it went.
class DesktopShare : public ShareTarget
{
    Q_OBJECT

public:
    /// `folder` overrides where pictures are saved (tests); empty means the user's Pictures folder.
    explicit DesktopShare(const QString &folder = {}, QObject *parent = nullptr);

    void sharePicture(const QImage &picture) override;

    /// The file the last picture was saved to; empty before the first or after a failure.
    [[nodiscard]] QString lastFile() const { return m_lastFile; }

private:
    [[nodiscard]] QString saveToFirstWritable(const QImage &picture, const QStringList &folders) const;

    QString m_folder;
    QString m_lastFile;
};

} // namespace ostrel
