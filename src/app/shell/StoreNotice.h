#pragma once

#include "app/shell/WindowNotice.h"
#include "data/PersistenceController.h"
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
/// next start without a word. Once closed, the notice shows again at the next failed save.
///
/// (The base is named with its namespace: Qt 6.4's QML type registrar links a type to its base only by its full
/// name, and qmllint would not see the base's properties otherwise.)
class StoreNotice : public ostrel::WindowNotice
{
    Q_OBJECT
    QML_ELEMENT
    /// Why the store could not be opened; None when it opened.
    Q_PROPERTY(ostrel::PersistenceController::LoadProblem problem READ problem WRITE setProblem NOTIFY messageChanged)
    /// Where the store's file is; named in the notice so the user can look at it.
    Q_PROPERTY(QString filePath READ filePath WRITE setFilePath NOTIFY messageChanged)
    /// The view model whose failed saves are told.
    Q_PROPERTY(ostrel::ProductViewModel *productViewModel READ productViewModel WRITE setProductViewModel NOTIFY
            productViewModelChanged)

public:
    explicit StoreNotice(QObject *parent = nullptr);

    [[nodiscard]] PersistenceController::LoadProblem problem() const { return m_problem; }
    void setProblem(PersistenceController::LoadProblem problem);
    [[nodiscard]] QString filePath() const { return m_filePath; }
    void setFilePath(const QString &path);
    [[nodiscard]] ProductViewModel *productViewModel() const { return m_productViewModel; }
    void setProductViewModel(ProductViewModel *model);
    /// Empty when all is well.
    [[nodiscard]] QString message() const override;
    /// What the user can look at: the folder when it is the folder that cannot be written, otherwise the
    /// store's file; empty for a failed save.
    [[nodiscard]] QString detail() const override;

signals:
    void productViewModelChanged();

private:
    void saveFailed();

    PersistenceController::LoadProblem m_problem = PersistenceController::LoadProblem::None;
    QString m_filePath;
    QPointer<ProductViewModel> m_productViewModel;
    QMetaObject::Connection m_saveConnection;
    bool m_saveFailed = false;
};

} // namespace ostrel
