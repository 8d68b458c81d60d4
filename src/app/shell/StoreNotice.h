#pragma once

#include "data/ProductViewModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class ProductViewModel;

/// Tells the user, in the window, when the history cannot be kept: the store could not be opened at start
/// (its folder cannot be written, its file is damaged, belongs to another program, or was written by a newer
/// version), it could only be opened for reading (its folder or its file cannot be written: the history shows,
/// nothing new is kept), or a save failed later. In every case the file was left as it was, and what the user
/// scans now lives only until the program ends: the notice says so, rather than letting the scans vanish at the
/// next start without a word.
class StoreNotice : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /// Why the store could not be opened: a PersistenceController::LoadProblem as a number, 0 when it opened.
    Q_PROPERTY(int problem READ problem WRITE setProblem NOTIFY messageChanged)
    /// Where the store's file is; named in the notice so the user can look at it.
    Q_PROPERTY(QString filePath READ filePath WRITE setFilePath NOTIFY messageChanged)
    /// The view model whose failed saves are told.
    Q_PROPERTY(ostrel::ProductViewModel *productViewModel READ productViewModel WRITE setProductViewModel NOTIFY
            productViewModelChanged)
    /// What the user reads; empty when all is well.
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    /// What the user can look at: the folder when it is the folder that cannot be written, otherwise the
    /// store's file; empty for a failed save.
    Q_PROPERTY(QString detail READ detail NOTIFY messageChanged)
    /// Whether the notice shows: there is a message and the user has not closed it.
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    explicit StoreNotice(QObject *parent = nullptr);

    [[nodiscard]] int problem() const { return m_problem; }
    void setProblem(int problem);
    [[nodiscard]] QString filePath() const { return m_filePath; }
    void setFilePath(const QString &path);
    [[nodiscard]] ProductViewModel *productViewModel() const { return m_productViewModel; }
    void setProductViewModel(ProductViewModel *model);
    [[nodiscard]] QString message() const;
    [[nodiscard]] QString detail() const;
    [[nodiscard]] bool shown() const { return !message().isEmpty() && !m_dismissed; }

    /// The user closed the notice; a later failed save shows it again.
    Q_INVOKABLE void dismiss();

signals:
    void productViewModelChanged();
    void messageChanged();
    void shownChanged();

private:
    void saveFailed();

    int m_problem = 0;
    QString m_filePath;
    QPointer<ProductViewModel> m_productViewModel;
    QMetaObject::Connection m_saveConnection;
    bool m_saveFailed = false;
    bool m_dismissed = false;
};

} // namespace ostrel
