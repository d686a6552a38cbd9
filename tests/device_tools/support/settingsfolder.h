#pragma once

// A private settings folder for a test: PUBLIC points at a temporary folder and the settings
// file lies in its per-user folder, for as long as this object lives.

#include "device_tools/appsettings.h"

#include <QTemporaryDir>

class SettingsFolder
{
public:
    SettingsFolder()
    {
        qputenv("PUBLIC", m_dir.path().toUtf8());
        AppSettings::ConfigFile = AppSettings::UserFolder() + QStringLiteral("/config.ini");
    }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};
