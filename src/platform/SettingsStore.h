#pragma once

#include <QObject>
#include <QSettings>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// The application's small key-value settings (onboarding flags, theme, avoidance flags, saved lists), kept
/// in an INI file. Reads are typed and take the value to use when the key is absent or holds something
/// unreadable. Every write is flushed at once and announced through valueChanged(key) on every store open on
/// the same file, so every screen bound to a key redraws whoever wrote it.
///
/// Main thread only (QSettings is not thread-safe).
///
/// INI keeps no types: a value is read back as the type asked for. In particular a string list of one
/// element and a plain string are the same in the file, so stringListValue() of a plain string is a
/// one-element list.
///
/// A write that cannot reach the file (the file or its folder cannot be written) still holds for the rest of
/// the run: every store on the file reads the new value. writeProblem then says what is in the way, so the
/// window can tell the user that the choices end with the program.
class SettingsStore : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SettingsStore is made by the application's composition root.")

    /// What kept a write from reaching the file: None while every write did. Once set it stays for the run,
    /// since the choices made meanwhile are only in memory.
    Q_PROPERTY(WriteProblem writeProblem READ writeProblem NOTIFY writeProblemChanged)
    /// The settings file's path.
    Q_PROPERTY(QString filePath READ filePath CONSTANT)

public:
    enum class WriteProblem
    {
        None,
        /// The file exists and cannot be written.
        File,
        /// The file cannot be made or replaced: its folder cannot be written (or made).
        Folder,
    };
    Q_ENUM(WriteProblem)

    /// Opens the settings file at defaultFilePath().
    explicit SettingsStore(QObject *parent = nullptr);
    /// Opens (or creates on first write) the INI file at filePath.
    explicit SettingsStore(const QString &filePath, QObject *parent = nullptr);
    ~SettingsStore() override;

    /// <generic config dir>/ostrel/settings.ini, e.g. ~/.config/ostrel/settings.ini.
    [[nodiscard]] static QString defaultFilePath();
    [[nodiscard]] QString filePath() const;
    [[nodiscard]] WriteProblem writeProblem() const { return m_writeProblem; }

    [[nodiscard]] Q_INVOKABLE bool contains(const QString &key) const;

    /// "true"/"1" and "false"/"0" are read; anything else gives fallback.
    [[nodiscard]] bool boolValue(const QString &key, bool fallback = false) const;
    [[nodiscard]] int intValue(const QString &key, int fallback = 0) const;
    [[nodiscard]] double doubleValue(const QString &key, double fallback = 0.0) const;
    /// A stored list of several elements is not a string: gives fallback.
    [[nodiscard]] QString stringValue(const QString &key, const QString &fallback = {}) const;
    /// An empty list, a one-element list and a plain string all read back as lists.
    [[nodiscard]] QStringList stringListValue(const QString &key, const QStringList &fallback = {}) const;
    /// The value read as the type of fallback (bool, int, double, string, or list of strings); with an
    /// invalid fallback, the stored value as it is, or an invalid value when absent.
    [[nodiscard]] Q_INVOKABLE QVariant value(const QString &key, const QVariant &fallback = {}) const;

    void setBool(const QString &key, bool value);
    void setInt(const QString &key, int value);
    void setDouble(const QString &key, double value);
    void setString(const QString &key, const QString &value);
    void setStringList(const QString &key, const QStringList &value);
    /// For QML: a list of strings is stored as a string list; other values as they are.
    Q_INVOKABLE void setValue(const QString &key, const QVariant &value);
    Q_INVOKABLE void remove(const QString &key);

    /// A value as QML hands it over (arrays arrive wrapped in a QJSValue) turned into a plain variant.
    [[nodiscard]] static QVariant plainValue(const QVariant &value);

signals:
    /// Emitted after every write or removal of key, by any store on the same file.
    void valueChanged(const QString &key);
    void writeProblemChanged();

private:
    void write(const QString &key, const QVariant &value);
    /// Flushes to the file; on failure tells every store on the file what is in the way.
    void flush();
    void announce(const QString &key);

    mutable QSettings m_settings;
    WriteProblem m_writeProblem = WriteProblem::None;
};

} // namespace ostrel
