/*
 * Turns the settings store's write problem into the texts of a WindowNotice. setSettings() follows
 * writeProblemChanged and calls announce(), while message() and detail() derive everything from
 * problem() at each read.
 */
#include "app/shell/SettingsNotice.h"

#include "platform/PathInTheWay.h"

namespace ostrel {

SettingsNotice::SettingsNotice(QObject *parent)
    : WindowNotice(parent)
{ }

void SettingsNotice::setSettings(SettingsStore *settings)
{
    if (m_settings == settings)
        return;
    disconnect(m_problemConnection);
    m_settings = settings;
    if (settings)
        m_problemConnection = connect(settings, &SettingsStore::writeProblemChanged, this, [this] { announce(); });
    // Announces at once, so a problem the store already has shows without waiting for the next
    // write.
    announce();
    emit settingsChanged();
}

SettingsStore::WriteProblem SettingsNotice::problem() const
{
    // Without a store the problem reads as None, so message() and detail() are both empty.
    return m_settings ? m_settings->writeProblem() : SettingsStore::WriteProblem::None;
}

QString SettingsNotice::message() const
{
    switch (problem()) {
    case SettingsStore::WriteProblem::File:
        return qtTrId("settings_problem_file");
    case SettingsStore::WriteProblem::Folder:
        return qtTrId("settings_problem_folder");
    case SettingsStore::WriteProblem::None:
        break;
    }
    return {};
}

QString SettingsNotice::detail() const
{
    switch (problem()) {
    case SettingsStore::WriteProblem::File:
        // m_settings is non-null here, because problem() returns File only when a store is set.
        return m_settings->filePath();
    case SettingsStore::WriteProblem::Folder:
        // The settings' own folder may not exist yet: the folder that refused to hold it is the one to name.
        return pathInTheWay(m_settings->filePath());
    case SettingsStore::WriteProblem::None:
        break;
    }
    return {};
}

} // namespace ostrel
