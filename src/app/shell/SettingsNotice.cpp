#include "app/shell/SettingsNotice.h"

#include <QFileInfo>

namespace ostrel {

SettingsNotice::SettingsNotice(QObject *parent)
    : QObject(parent)
{ }

void SettingsNotice::setSettings(SettingsStore *settings)
{
    if (m_settings == settings)
        return;
    const bool wasShown = shown();
    disconnect(m_problemConnection);
    m_settings = settings;
    if (settings) {
        m_problemConnection = connect(settings, &SettingsStore::writeProblemChanged, this, [this] {
            emit messageChanged();
            if (!m_dismissed)
                emit shownChanged();
        });
    }
    emit settingsChanged();
    emit messageChanged();
    if (shown() != wasShown)
        emit shownChanged();
}

SettingsStore::WriteProblem SettingsNotice::problem() const
{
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
        return m_settings->filePath();
    case SettingsStore::WriteProblem::Folder:
        return QFileInfo(m_settings->filePath()).absolutePath();
    case SettingsStore::WriteProblem::None:
        break;
    }
    return {};
}

void SettingsNotice::dismiss()
{
    if (m_dismissed)
        return;
    const bool wasShown = shown();
    m_dismissed = true;
    if (wasShown)
        emit shownChanged();
}

} // namespace ostrel
