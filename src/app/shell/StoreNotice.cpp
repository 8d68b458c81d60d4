#include "app/shell/StoreNotice.h"

#include "data/PersistenceController.h"
#include "data/ProductViewModel.h"

#include "platform/PathInTheWay.h"

namespace ostrel {

StoreNotice::StoreNotice(QObject *parent)
    : WindowNotice(parent)
{ }

void StoreNotice::setProblem(PersistenceController::LoadProblem problem)
{
    if (m_problem == problem)
        return;
    m_problem = problem;
    announce();
}

void StoreNotice::setFilePath(const QString &path)
{
    if (m_filePath == path)
        return;
    m_filePath = path;
    announce();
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
    switch (m_problem) {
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
    if (m_problem == PersistenceController::LoadProblem::None)
        return {};
    // The folder is what the user has to change when it is the folder that cannot be written or made; where
    // it does not exist, the nearest one that refused to hold it.
    switch (m_problem) {
    case PersistenceController::LoadProblem::ReadOnlyFolder:
    case PersistenceController::LoadProblem::Unwritable:
        return pathInTheWay(m_filePath);
    default:
        return m_filePath;
    }
}

void StoreNotice::saveFailed()
{
    // A save that fails after the notice was closed is news again: the newest scan is not kept either.
    m_saveFailed = true;
    announce(true);
}

} // namespace ostrel
