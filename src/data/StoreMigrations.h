#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

/// The schema of the store file and the steps that bring an older file up to date.
///
/// The file's version is its `PRAGMA user_version`: 0 for a new, empty file. Each step runs in its own
/// transaction together with the version bump, so a file is always at one whole version. A file whose
/// version is newer than `latestVersion` is refused untouched: this program would not know what the newer
/// columns mean and could lose them on save.
class StoreMigrations
{
public:
    /// The schema version this program writes.
    [[nodiscard]] static int latestVersion();
    /// The version stored in the file; -1 when it cannot be read (`error` then says why).
    [[nodiscard]] static int storedVersion(const QSqlDatabase &database, QString *error = nullptr);
    /// The tables (sorted by name) of a file at `version`, 0 to `latestVersion()`: what running the steps up to
    /// that version creates. Empty for version 0 or a version out of range.
    [[nodiscard]] static QStringList tablesAt(int version);
    /// The schema objects of a file other than SQLite's own, as "<type> <name>" (e.g. "table Product"), sorted;
    /// nullopt when they cannot be read (`error` then says why). Only reads.
    [[nodiscard]] static std::optional<QStringList> schemaObjects(
        const QSqlDatabase &database, QString *error = nullptr);
    /// Runs every step between the stored version and the latest one. Returns an empty text on success, or
    /// why the file could not be brought up to date (and then the file stays at the last complete step).
    [[nodiscard]] static QString migrate(QSqlDatabase &database);
};

} // namespace ostrel
