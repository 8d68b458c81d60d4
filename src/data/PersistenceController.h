#pragma once

#include "data/StoreContext.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace ostrel {

/// Opens the local store file and holds its main-thread context.
///
/// Opening creates the folder and the file when missing, switches the file to write-ahead logging and
/// brings its schema up to date. An existing file is first looked at read-only, and written to only when it
/// is empty (a new file) or holds exactly this program's tables at its schema version. Anything else is
/// refused with its bytes untouched and no file left beside it: another program's SQLite file, a file that is
/// not SQLite at all, or a store written by a newer version of the program. A folder or file that cannot be
/// used is reported with what is wrong (permission denied, read-only file system, a file where the folder
/// should be). When the store cannot be loaded the failure is written to the console as
/// "Unresolved error <description>, <details>" and `isLoaded` is false; what happens next is the
/// application's choice.
///
/// A store of ours that can be read but not written (its file, or the folder that must take the log beside
/// it, is read-only) is opened read-only instead: the history reads as it is, `isWritable` is false,
/// `loadProblem` says whether the folder or the file is in the way, and every save fails without touching
/// the file.
class PersistenceController
{
    Q_GADGET

public:
    /// What kept the store from loading, in the terms a user can act on. In QML:
    /// `PersistenceController.ReadOnlyFolder`.
    enum class LoadProblem
    {
        None,
        /// The folder or the file cannot be written (permissions, a read-only file system, a file where the
        /// folder should be).
        Unwritable,
        /// The file is ours but cannot be read or brought up to date.
        Damaged,
        /// The file at the store's path belongs to another program, or is no SQLite file of ours.
        Foreign,
        /// The store was written by a newer version of the program.
        Newer,
        /// The folder cannot be written, so the store's file is only read: the history shows, nothing new is
        /// kept.
        ReadOnlyFolder,
        /// The store's file cannot be written (its folder can), so it is only read.
        ReadOnlyFile,
    };
    Q_ENUM(LoadProblem)

    /// The one process-wide store, opened on first access at `defaultFilePath()` and kept until the process
    /// ends. Main thread only, once the application object exists: the process stops with a fatal error when
    /// it is reached from another thread.
    [[nodiscard]] static PersistenceController &shared();

    /// A store at an explicit file path (tests, tools). The connection and the context belong to the thread
    /// that makes it, and only that thread may use them.
    explicit PersistenceController(const QString &filePath);
    ~PersistenceController();
    PersistenceController(const PersistenceController &) = delete;
    PersistenceController &operator=(const PersistenceController &) = delete;

    /// "<user data directory>/ScannedProduct.sqlite"; the data directory is the platform's application
    /// data location (on Linux $XDG_DATA_HOME or ~/.local/share, then the organisation and application names,
    /// e.g. ~/.local/share/Ostrel/ScannedProduct.sqlite).
    [[nodiscard]] static QString defaultFilePath();

    /// The main-thread context every store operation goes through.
    [[nodiscard]] StoreContext *viewContext() const { return m_context.get(); }
    /// Whether the store's history can be read (also when it cannot be written).
    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    /// Whether saves can reach the file: loaded, and not read-only.
    [[nodiscard]] bool isWritable() const { return m_loaded && m_loadProblem == LoadProblem::None; }
    /// Why the store could not be loaded, or why it is only read; empty when all is well.
    [[nodiscard]] QString loadError() const { return m_loadError; }
    /// What kind of problem kept the store from loading or from being written; None when all is well.
    [[nodiscard]] LoadProblem loadProblem() const { return m_loadProblem; }
    [[nodiscard]] QString filePath() const { return m_filePath; }
    /// The open connection; for diagnostics and tests.
    [[nodiscard]] QSqlDatabase database() const { return m_database; }

private:
    /// Why the store cannot be used: a short description and the details behind it.
    struct StoreProblem
    {
        QString description;
        QString reason;
        LoadProblem kind = LoadProblem::Damaged;
    };

    void load();
    /// Records why the store cannot be loaded and writes it to the console.
    void fail(const StoreProblem &problem);
    /// Opens the existing file read-only, for the reason `problem` gives.
    void loadReadOnly(const StoreProblem &problem);
    /// Creates the folder when missing; says what is wrong when it cannot hold the store.
    [[nodiscard]] static std::optional<StoreProblem> prepareFolder(const QString &folder);
    /// Looks at the existing store file without writing to it; says why it must be left alone.
    [[nodiscard]] std::optional<StoreProblem> inspectExistingFile() const;
    [[nodiscard]] static std::optional<StoreProblem> judgeFile(QSqlDatabase &look);
    /// The address of the file for a connection that only reads and leaves nothing beside the file.
    [[nodiscard]] QString readOnlyAddress() const;

    QString m_filePath;
    QString m_connectionName;
    QSqlDatabase m_database;
    bool m_loaded = false;
    QString m_loadError;
    LoadProblem m_loadProblem = LoadProblem::None;
    std::unique_ptr<StoreContext> m_context;
};

/// QML reads the store's enumerations through this name (`PersistenceController.Newer`); the store itself is
/// never made from QML.
namespace PersistenceControllerForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(ostrel::PersistenceController)
QML_NAMED_ELEMENT(PersistenceController)
} // namespace PersistenceControllerForeign

} // namespace ostrel
