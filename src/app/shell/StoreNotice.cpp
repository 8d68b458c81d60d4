#include "app/shell/StoreNotice.h"

#include "data/PersistenceController.h"
#include "data/ProductViewModel.h"

#include <QFileInfo>

namespace ostrel {

StoreNotice::StoreNotice(QObject *parent)
    : QObject(parent)
{ }

void StoreNotice::setProblem(int problem)
{
    if (m_problem == problem)
        return;
    const bool wasShown = shown();
    m_problem = problem;
    emit messageChanged();
    if (shown() != wasShown)
        emit shownChanged();
}

void StoreNotice::setFilePath(const QString &path)
{
    if (m_filePath == path)
        return;
    m_filePath = path;
    emit messageChanged();
}

void StoreNotice::setProductViewModel(ProductViewModel *model)
{
    if (m_productViewModel == model)
        return;
    disconnect(m_saveConnection);
    m_productViewModel = model;
    if (model)
        m_saveConnection = connect(model, &ProductViewModel::saveFailed, this, &StoreNotice::saveFailed);
    emit productViewModelChanged();
}

QString StoreNotice::message() const
{
    using Problem = PersistenceController::LoadProblem;
    switch (static_cast<Problem>(m_problem)) {
    case Problem::Unwritable:
        return qtTrId("store_problem_unwritable");
    case Problem::Damaged:
        return qtTrId("store_problem_damaged");
    case Problem::Foreign:
        return qtTrId("store_problem_foreign");
    case Problem::Newer:
        return qtTrId("store_problem_newer");
    case Problem::ReadOnlyFolder:
        return qtTrId("store_problem_read_only_folder");
    case Problem::ReadOnlyFile:
        return qtTrId("store_problem_read_only_file");
    case Problem::None:
        break;
    }
    return m_saveFailed ? qtTrId("store_save_failed") : QString();
}

QString StoreNotice::detail() const
{
    if (m_problem == 0)
        return {};
    // The folder is what the user has to change when it is the folder that cannot be written.
    if (static_cast<PersistenceController::LoadProblem>(m_problem)
        == PersistenceController::LoadProblem::ReadOnlyFolder)
        return QFileInfo(m_filePath).absolutePath();
    return m_filePath;
}

void StoreNotice::dismiss()
{
    if (m_dismissed)
        return;
    const bool wasShown = shown();
    m_dismissed = true;
    if (wasShown)
        emit shownChanged();
}

void StoreNotice::saveFailed()
{
    const bool wasShown = shown();
    const bool hadMessage = m_saveFailed;
    m_saveFailed = true;
    // A save that fails after the notice was closed is news again: the newest scan is not kept either.
    m_dismissed = false;
    if (!hadMessage)
        emit messageChanged();
    if (!wasShown)
        emit shownChanged();
}

} // namespace ostrel
