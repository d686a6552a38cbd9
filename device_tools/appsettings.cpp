#include "device_tools/appsettings.h"

#include "core_base/documentsfolder.h"

#include "device_tools/keychainstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

QString AppSettings::ConfigFile = QStringLiteral("config.ini");

VideoConfig AppSettings::VideoConfig0;
int AppSettings::TabIndex = 0;
int AppSettings::TabIndex1 = 0;
int AppSettings::TabIndex2 = 0;
bool AppSettings::IsMax = false;
bool AppSettings::IsFull = false;
QString AppSettings::VideoType = QStringLiteral("1_16");
int AppSettings::BufferWidth = 1280;
int AppSettings::BufferHeight = 720;
bool AppSettings::IsHWDecode = true;
bool AppSettings::IsOpenAudio = false;
bool AppSettings::IsOriginalScale = false;
QByteArray AppSettings::TreeState;
int AppSettings::Language = 31;
QString AppSettings::User = QStringLiteral("admin");
QString AppSettings::DefaultPassword = QStringLiteral("580731");
QString AppSettings::Password = AppSettings::DefaultPassword;
QString AppSettings::UpgradeFilePath;
QString AppSettings::UploadMp3Path;
QString AppSettings::UploadHttpsFilePath;
QString AppSettings::CustomerVoiceFilePath;
QString AppSettings::CustomerDomeXmlFilePath;
QString AppSettings::CustomerLanguageFilePath;
int AppSettings::UpgradeThreadMax = 0;
namespace {
// The cameras' fixed upload account, the settings' defaults.
const QString kUploadUser = QStringLiteral("@k_vqr_t@");
const QString kUploadPassword = QStringLiteral("#k_vqr_t#");
} // namespace
QString AppSettings::UploadUser = kUploadUser;
QString AppSettings::UploadPassword = kUploadPassword;
int AppSettings::SkinType = 0;

namespace {

const QString kPasswordKey = QStringLiteral("User/Password");

// A value equal to its default stays out of the file (and is removed from it).
void WriteIfChanged(QSettings &s, const char *key, const QString &value, const QString &fallback)
{
    if (value == fallback)
        s.remove(key);
    else
        s.setValue(key, value);
}

CredentialStore *s_store = nullptr;
bool s_sessionOnly = false;
bool s_noticePending = false;
bool s_hasStored = false; // the store holds s_stored
QString s_stored;

CredentialStore *Store()
{
    static KeychainStore keychain(QStringLiteral("Velmora"));
    return s_store ? s_store : &keychain;
}

void MarkSessionOnly()
{
    if (!s_sessionOnly)
        s_noticePending = true;
    s_sessionOnly = true;
    s_hasStored = false;
}

// Takes the password from the old clear key (moving it into the store) or from the store.
void LoadPassword(bool hasLegacy, const QString &legacy)
{
    s_hasStored = false;
    if (hasLegacy) {
        AppSettings::Password = legacy;
        if (!s_sessionOnly && Store()->Write(kPasswordKey, legacy) == CredentialStore::Ok) {
            s_hasStored = true;
            s_stored = legacy;
        } else {
            MarkSessionOnly();
        }
        return;
    }
    AppSettings::Password = AppSettings::DefaultPassword;
    if (s_sessionOnly)
        return;
    QString secret;
    switch (Store()->Read(kPasswordKey, &secret)) {
    case CredentialStore::Ok:
        AppSettings::Password = secret;
        s_hasStored = true;
        s_stored = secret;
        break;
    case CredentialStore::NotFound:
        break;
    case CredentialStore::Unavailable:
        MarkSessionOnly();
        break;
    }
}

void SavePassword()
{
    if (s_sessionOnly || (s_hasStored && s_stored == AppSettings::Password))
        return;
    if (Store()->Write(kPasswordKey, AppSettings::Password) == CredentialStore::Ok) {
        s_hasStored = true;
        s_stored = AppSettings::Password;
    } else {
        MarkSessionOnly();
    }
}

struct IniSection
{
    QByteArray header;
    QList<QByteArray> lines;
};

void TrimBlankTail(QList<QByteArray> *lines)
{
    while (!lines->isEmpty() && lines->last().trimmed().isEmpty())
        lines->removeLast();
}

// Qt writes the groups of an INI file sorted by name; this puts the twelve groups
// first, in their order, and keeps every other group after them, unchanged.
void OrderGroups(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray data = file.readAll();
    file.close();

    const QByteArray eol = data.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    QList<QByteArray> preamble;
    QList<IniSection> sections;
    for (QByteArray line : data.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith('['))
            sections.append({ line, {} });
        else if (sections.isEmpty())
            preamble.append(line);
        else
            sections.last().lines.append(line);
    }

    QList<IniSection> ordered;
    for (const QString &group : AppSettings::GroupOrder()) {
        const QByteArray header = '[' + group.toLatin1() + ']';
        for (int i = 0; i < sections.size(); ++i) {
            if (sections[i].header == header) {
                ordered.append(sections.takeAt(i));
                break;
            }
        }
    }
    if (ordered.isEmpty())
        return;
    ordered.append(sections);

    QByteArray out;
    TrimBlankTail(&preamble);
    for (const QByteArray &line : preamble)
        out += line + eol;
    for (IniSection &section : ordered) {
        TrimBlankTail(&section.lines);
        if (!out.isEmpty())
            out += eol;
        out += section.header + eol;
        for (const QByteArray &line : section.lines)
            out += line + eol;
    }
    if (out == data)
        return;
    QSaveFile save(path);
    if (save.open(QIODevice::WriteOnly) && save.write(out) == out.size())
        save.commit();
}

} // namespace

QStringList AppSettings::GroupOrder()
{
    return { QStringLiteral("VideoConfig"),
             QStringLiteral("BaseConfig"),
             QStringLiteral("Language"),
             QStringLiteral("User"),
             QStringLiteral("UpgradeFilePath"),
             QStringLiteral("UploadMp3Path"),
             QStringLiteral("UploadHttpsFilePath"),
             QStringLiteral("CustomerVoiceFilePath"),
             QStringLiteral("CustomerDomeXmlFilePath"),
             QStringLiteral("CustomerLanguageFilePath"),
             QStringLiteral("UpgradeThreadMax"),
             QStringLiteral("Skin") };
}

void AppSettings::Load()
{
    VideoConfig::RegisterMetaType();
    if (!QFileInfo::exists(ConfigFile)) {
        VideoConfig0.spareText1.clear();
        VideoConfig0.spareText2.clear();
        LoadPassword(false, QString());
        return;
    }

    bool hasLegacy = false;
    QString legacy;
    {
        QSettings s(ConfigFile, QSettings::IniFormat);
        auto readInt = [&s](const char *key, int &value) { value = s.value(key, value).toInt(); };
        auto readBool = [&s](const char *key, bool &value) { value = s.value(key, value).toBool(); };
        auto readText = [&s](const char *key, QString &value) { value = s.value(key, value).toString(); };
        auto readOwnGroup = [&s, &readText](const char *name, QString &value) {
            s.beginGroup(name);
            readText(name, value);
            s.endGroup();
        };

        s.beginGroup("VideoConfig");
        VideoConfig0 = s.value("VideoConfig0", QVariant()).value<VideoConfig>();
        s.endGroup();

        s.beginGroup("BaseConfig");
        readInt("TabIndex", TabIndex);
        readInt("TabIndex1", TabIndex1);
        readInt("TabIndex2", TabIndex2);
        readBool("IsMax", IsMax);
        readBool("IsFull", IsFull);
        readText("VideoType", VideoType);
        readInt("BufferWidth", BufferWidth);
        readInt("BufferHeight", BufferHeight);
        readBool("IsHWDecode", IsHWDecode);
        readBool("IsOpenAudio", IsOpenAudio);
        readBool("IsOriginalScale", IsOriginalScale);
        TreeState = s.value("TreeState", QVariant()).toByteArray();
        s.endGroup();

        s.beginGroup("Language");
        readInt("Language", Language);
        s.endGroup();

        s.beginGroup("User");
        readText("User", User);
        readText("DefaultPassword", DefaultPassword);
        if (s.contains("Password")) {
            hasLegacy = true;
            legacy = s.value("Password").toString();
            s.remove("Password");
        }
        s.endGroup();

        readOwnGroup("UpgradeFilePath", UpgradeFilePath);
        readOwnGroup("UploadMp3Path", UploadMp3Path);
        readOwnGroup("UploadHttpsFilePath", UploadHttpsFilePath);
        readOwnGroup("CustomerVoiceFilePath", CustomerVoiceFilePath);
        readOwnGroup("CustomerDomeXmlFilePath", CustomerDomeXmlFilePath);
        readOwnGroup("CustomerLanguageFilePath", CustomerLanguageFilePath);

        s.beginGroup("UpgradeThreadMax");
        readInt("UpgradeThreadMax", UpgradeThreadMax);
        readText("UploadUser", UploadUser);
        readText("UploadPassword", UploadPassword);
        s.endGroup();

        s.beginGroup("Skin");
        readInt("SkinType", SkinType);
        s.endGroup();
    }
    if (hasLegacy)
        OrderGroups(ConfigFile);
    LoadPassword(hasLegacy, legacy);
}

void AppSettings::Save()
{
    VideoConfig::RegisterMetaType();
    MakePrivateFolder(QFileInfo(ConfigFile).absolutePath());
    {
        QSettings s(ConfigFile, QSettings::IniFormat);
        auto writeOwnGroup = [&s](const char *name, const QVariant &value) {
            s.beginGroup(name);
            s.setValue(name, value);
            s.endGroup();
        };

        s.beginGroup("VideoConfig");
        s.setValue("VideoConfig0", QVariant::fromValue(VideoConfig0));
        s.endGroup();

        s.beginGroup("BaseConfig");
        s.setValue("TabIndex", TabIndex);
        s.setValue("TabIndex1", TabIndex1);
        s.setValue("TabIndex2", TabIndex2);
        s.setValue("IsMax", IsMax);
        s.setValue("IsFull", IsFull);
        s.setValue("VideoType", VideoType);
        s.setValue("BufferWidth", BufferWidth);
        s.setValue("BufferHeight", BufferHeight);
        s.setValue("IsHWDecode", IsHWDecode);
        s.setValue("IsOpenAudio", IsOpenAudio);
        s.setValue("IsOriginalScale", IsOriginalScale);
        s.setValue("TreeState", TreeState);
        s.endGroup();

        writeOwnGroup("Language", Language);

        s.beginGroup("User");
        s.setValue("User", User);
        s.setValue("DefaultPassword", DefaultPassword);
        s.remove("Password");
        s.endGroup();

        writeOwnGroup("UpgradeFilePath", UpgradeFilePath);
        writeOwnGroup("UploadMp3Path", UploadMp3Path);
        writeOwnGroup("UploadHttpsFilePath", UploadHttpsFilePath);
        writeOwnGroup("CustomerVoiceFilePath", CustomerVoiceFilePath);
        writeOwnGroup("CustomerDomeXmlFilePath", CustomerDomeXmlFilePath);
        writeOwnGroup("CustomerLanguageFilePath", CustomerLanguageFilePath);
        s.beginGroup("UpgradeThreadMax");
        s.setValue("UpgradeThreadMax", UpgradeThreadMax);
        WriteIfChanged(s, "UploadUser", UploadUser, kUploadUser);
        WriteIfChanged(s, "UploadPassword", UploadPassword, kUploadPassword);
        s.endGroup();

        s.beginGroup("Skin");
        s.setValue("SkinType", SkinType);
        s.endGroup();
    }
    OrderGroups(ConfigFile);
    SavePassword();
}

QString AppSettings::DocumentsPath()
{
    return MERZAN::DocumentsFolder();
}

QString AppSettings::UserFolder()
{
    return MERZAN::UserDataFolder();
}

bool AppSettings::MakePrivateFolder(const QString &path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(clean).isDir())
        return true;
    QStringList missing;
    QString at = clean;
    while (!QFileInfo::exists(at)) {
        missing.prepend(at);
        const QString parent = QFileInfo(at).absolutePath();
        if (parent == at)
            break;
        at = parent;
    }
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ExeOwner | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    for (const QString &dir : missing) {
        if (!QDir().mkdir(dir) && !QFileInfo(dir).isDir())
            return false;
        QFile::setPermissions(dir, ownerOnly);
    }
    return QFileInfo(clean).isDir();
}

void AppSettings::SetCredentialStore(CredentialStore *store)
{
    s_store = store;
    s_sessionOnly = false;
    s_noticePending = false;
    s_hasStored = false;
    s_stored.clear();
}

bool AppSettings::PasswordIsSessionOnly()
{
    return s_sessionOnly;
}

QString AppSettings::TakeCredentialNotice()
{
    if (!s_noticePending)
        return QString();
    s_noticePending = false;
    return QCoreApplication::translate(
        "AppSettings", "No credential store answered: the camera password is kept for this session only.");
}
