#pragma once

#include "data/StoreContext.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace ostrel {

/// Opens the local store file and holds its main-thread context.
///
/// Opening creates the folder and the file when missing, switches the file to write-ahead logging and
/// brings its schema up to date. A file written by a newer version of the program is refused and left
/// untouched, as is a file that is not a store at all: nothing the user stored is overwritten. When the
/// store cannot be loaded the failure is written to the console as "Unresolved error <description>,
/// <details>" and `isLoaded` is false; what happens next is the application's choice.
class PersistenceController
{
public:
    /// The one process-wide store, opened on first access at `defaultFilePath()`. The first access may come
    /// from any thread (creation happens once); the context is handed to the application's main thread.
    [[nodiscard]] static PersistenceController &shared();

    /// A store at an explicit file path (tests, tools).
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
    [[nodiscard]] bool isLoaded() const { return m_loadError.isEmpty(); }
    /// Why the store could not be loaded; empty when it was.
    [[nodiscard]] QString loadError() const { return m_loadError; }
    [[nodiscard]] QString filePath() const { return m_filePath; }
    /// The open connection; for diagnostics and tests.
    [[nodiscard]] QSqlDatabase database() const { return m_database; }

private:
    void load();

    QString m_filePath;
    QString m_connectionName;
    QSqlDatabase m_database;
    QString m_loadError;
    std::unique_ptr<StoreContext> m_context;
};

} // namespace ostrel
