/*
 * Keeps the program's settings as static values and moves them between memory, an INI file and a
 * credential store. Load() reads the file, replaces values out of range and then fetches the two
 * passwords; Save() writes the file and then starts the password writes. Their answers arrive in
 * OnWritten(), which drops those of an older generation and writes again if the value has changed
 * meanwhile. Once the store fails, passwords are kept in memory only, until SetCredentialStore()
 * is called. After a rewrite the groups are put in order and, on Unix, the file is limited to its
 * owner.
 */
#include "device_tools/appsettings.h"

#include "core_base/documentsfolder.h"

#include "device_tools/keychainstore.h"
#include "device_tools/video/videobox.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QThread>

#include <algorithm>
#include <iterator>
#include <optional>

QString AppSettings::ConfigFile = QStringLiteral("config.ini");

VideoConfig AppSettings::VideoConfig0;
int AppSettings::TabIndex = kDefaultTabIndex;
int AppSettings::TabIndex1 = kDefaultTabIndex;
int AppSettings::TabIndex2 = kDefaultTabIndex;
bool AppSettings::IsMax = kDefaultIsMax;
bool AppSettings::IsFull = kDefaultIsFull;
QString AppSettings::VideoType = QString::fromLatin1(kDefaultVideoType);
int AppSettings::BufferWidth = kDefaultBufferWidth;
int AppSettings::BufferHeight = kDefaultBufferHeight;
bool AppSettings::IsHWDecode = kDefaultIsHWDecode;
bool AppSettings::IsOpenAudio = kDefaultIsOpenAudio;
bool AppSettings::IsOriginalScale = kDefaultIsOriginalScale;
QByteArray AppSettings::TreeState;
int AppSettings::Language = kLanguageEnglish;
QString AppSettings::User = QStringLiteral("admin");
QString AppSettings::DefaultPassword = QStringLiteral("580731");
// Statics of one source file are initialised from top to bottom, so DefaultPassword must stay
// above this line.
QString AppSettings::Password = AppSettings::DefaultPassword;
QString AppSettings::UpgradeFilePath;
QString AppSettings::UploadMp3Path;
QString AppSettings::UploadHttpsFilePath;
QString AppSettings::CustomerVoiceFilePath;
QString AppSettings::CustomerDomeXmlFilePath;
QString AppSettings::CustomerLanguageFilePath;
int AppSettings::UpgradeThreadMax = kDefaultUpgradeThreadMax;
namespace {
// The cameras' fixed upload account, the settings' defaults.
const QString kUploadUser = QStringLiteral("@k_vqr_t@");
const QString kUploadPassword = QStringLiteral("#k_vqr_t#");
} // namespace
QString AppSettings::UploadUser = kUploadUser;
QString AppSettings::UploadPassword = kUploadPassword;
int AppSettings::SkinType = kDefaultSkinType;

namespace {

// A boolean as the file holds it: "true" or "false" as Qt writes them (in any case), or 1 or 0.
std::optional<bool> BoolText(const QString &text)
{
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1"))
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || text == QLatin1String("0"))
        return false;
    return std::nullopt;
}

// A value equal to its default stays out of the file (and is removed from it).
void WriteIfChanged(QSettings &s, const char *key, const QString &value, const QString &fallback)
{
    if (value == fallback)
        s.remove(key);
    else
        s.setValue(key, value);
}

// Null selects the built-in keychain. A store set here is not deleted by this code, so it must
// outlive its use here.
CredentialStore *s_store = nullptr;
// Set at the first store failure. From then on no read or write of the store is started until
// SetCredentialStore() clears the flag; Load() does not clear it.
bool s_sessionOnly = false;
bool s_noticePending = false;
int s_generation = 0; // answers of an earlier store or load are dropped

CredentialStore *Store()
{
    static KeychainStore keychain(QStringLiteral("Velmora"));
    return s_store ? s_store : &keychain;
}

// One secret of the settings: in the credential store and in memory. In config.ini only as
// the clear value an older version wrote there, which stays until the store confirmed it
// holds the secret, so that a store that does not answer never costs the value.
struct Secret
{
    const char *group;
    const char *name; // its key in the group; "group/name" in the store
    QString *value;
    // A function, because DefaultPassword can change when the file is loaded.
    QString (*fallback)();
    bool storeFallback; // the fallback value goes to the store too
    bool hasStored = false; // the store holds `stored`
    QString stored;
    // True while the file still holds the clear value; it makes a write necessary even when the
    // value equals the default.
    bool clearInFile = false;
    bool writing = false; // one write at a time, so the store ends with the last value

    QString StoreKey() const { return QString::fromLatin1(group) + QLatin1Char('/') + QLatin1String(name); }
};

Secret s_password { "User", "Password", &AppSettings::Password, [] { return AppSettings::DefaultPassword; },
                    true };
Secret s_uploadPassword { "UpgradeThreadMax", "UploadPassword", &AppSettings::UploadPassword,
                          [] { return kUploadPassword; }, false };
// Load() matches its arrays of two to this list by index, so a third secret needs them enlarged as
// well.
Secret *const kSecrets[] = { &s_password, &s_uploadPassword };

void MarkSessionOnly()
{
    if (!s_sessionOnly)
        s_noticePending = true;
    s_sessionOnly = true;
    for (Secret *secret : kSecrets)
        secret->hasStored = false;
}

void OrderGroups(const QString &path);

void RemoveClearValue(Secret &secret)
{
    {
        // The block ends before OrderGroups() reads the file, because QSettings writes its changes
        // out when it is destroyed.
        QSettings s(AppSettings::ConfigFile, QSettings::IniFormat);
        s.beginGroup(QLatin1String(secret.group));
        s.remove(QLatin1String(secret.name));
        s.endGroup();
    }
    OrderGroups(AppSettings::ConfigFile);
    AppSettings::MakePrivateFile(AppSettings::ConfigFile);
    secret.clearInFile = false;
}

void WriteSecret(Secret &secret);

// If value A is on its way when the setting becomes B, WriteSecret() returns at once because
// writing is set. The answer for A then records A as stored, and the last call here finds B
// different and writes it. When the two are equal, the chain ends.
void OnWritten(Secret &secret, const QString &written, CredentialStore::Result result, int generation)
{
    // An older answer must not touch the flags, which Load() or SetCredentialStore() has already
    // reset for newer writes.
    if (generation != s_generation)
        return;
    secret.writing = false;
    if (result != CredentialStore::Ok) {
        MarkSessionOnly();
        return;
    }
    secret.hasStored = true;
    secret.stored = written;
    if (secret.clearInFile)
        RemoveClearValue(secret);
    WriteSecret(secret); // a change made while this write was on its way
}

void WriteSecret(Secret &secret)
{
    if (s_sessionOnly || secret.writing)
        return;
    const QString value = *secret.value;
    // With a known stored value, only a difference calls for a write. Otherwise a default is left
    // out of the store, unless storeFallback is set or a clear copy is still in the file, which
    // may be removed only after a confirmed write.
    const bool unchanged = secret.hasStored
        ? value == secret.stored
        : !secret.storeFallback && value == secret.fallback() && !secret.clearInFile;
    if (unchanged)
        return;
    // Set before the call, so that a store answering from inside WriteAsync() still finds the flag
    // and clears it.
    secret.writing = true;
    const int generation = s_generation;
    // The secret is captured by reference, which holds because it is static; the value and the
    // generation are copied, since both can change before the answer.
    Store()->WriteAsync(secret.StoreKey(), value,
                        [&secret, value, generation](CredentialStore::Result result) {
                            OnWritten(secret, value, result, generation);
                        });
}

// Takes the secret from the clear value an older version left in the file (moving it into the
// store) or from the store.
void LoadSecret(Secret &secret, bool hasClear, const QString &clear)
{
    // writing can be cleared even with a write under way, because Load() has raised the generation
    // and the old answer will be dropped.
    secret.hasStored = false;
    secret.stored.clear();
    secret.writing = false;
    secret.clearInFile = hasClear;
    // The file's value wins over the store's. In the session-only state it is still used, and the
    // file keeps it.
    if (hasClear) {
        *secret.value = clear;
        WriteSecret(secret);
        return;
    }
    *secret.value = secret.fallback();
    if (s_sessionOnly)
        return;
    QString text;
    switch (Store()->Read(secret.StoreKey(), &text)) {
    case CredentialStore::Ok:
        *secret.value = text;
        secret.hasStored = true;
        secret.stored = text;
        break;
    case CredentialStore::NotFound:
        break;
    case CredentialStore::Unavailable:
        MarkSessionOnly();
        break;
    }
}

// The clear value of a secret in the file, if any.
bool ReadClear(QSettings &s, const Secret &secret, QString *clear)
{
    s.beginGroup(QLatin1String(secret.group));
    // contains() tells an empty value from a missing key; an empty one still counts as a clear
    // value to be moved.
    const bool has = s.contains(QLatin1String(secret.name));
    if (has)
        *clear = s.value(QLatin1String(secret.name)).toString();
    s.endGroup();
    return has;
}

struct IniSection
{
    QByteArray header;
    QList<QByteArray> lines;
};

// The blank lines dropped include the empty piece that split() gives after the last line feed. If
// they stayed, each rewrite would add one more separator line.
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

    // Known groups are taken out of sections one by one, and what remains is appended in its old
    // order: BaseConfig, Other, VideoConfig becomes VideoConfig, BaseConfig, Other.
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
    // QSaveFile writes to a temporary file and replaces the old one at commit(), so a failed write
    // leaves the settings as they were.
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
    ++s_generation;
    // Without a file the plain settings keep their values in memory, but the passwords are still
    // asked from the store.
    if (!QFileInfo::exists(ConfigFile)) {
        VideoConfig0.spareText1.clear();
        VideoConfig0.spareText2.clear();
        for (Secret *secret : kSecrets)
            LoadSecret(*secret, false, QString());
        return;
    }

    bool hasClear[2] = {};
    QString clear[2];
    {
        // Closed before the secrets are loaded, since moving one to the store can remove it from
        // the same file through another QSettings object.
        QSettings s(ConfigFile, QSettings::IniFormat);
        // A missing key keeps the current value. Text that is no number gives 0, which
        // FallBackOutOfRange() then judges like any other value.
        auto readInt = [&s](const char *key, int &value) { value = s.value(key, value).toInt(); };
        // A missing key keeps the value; one that is no boolean is the default.
        auto readBool = [&s](const char *key, bool &value, bool fallback) {
            const QVariant stored = s.value(key);
            if (stored.isValid())
                value = BoolText(stored.toString()).value_or(fallback);
        };
        auto readText = [&s](const char *key, QString &value) { value = s.value(key, value).toString(); };
        auto readOwnGroup = [&s, &readText](const char *name, QString &value) {
            s.beginGroup(name);
            readText(name, value);
            s.endGroup();
        };

        s.beginGroup("VideoConfig");
        // Unlike the numbers below, a missing key gives a default-constructed VideoConfig instead
        // of keeping the current one.
        VideoConfig0 = s.value("VideoConfig0", QVariant()).value<VideoConfig>();
        s.endGroup();

        s.beginGroup("BaseConfig");
        readInt("TabIndex", TabIndex);
        readInt("TabIndex1", TabIndex1);
        readInt("TabIndex2", TabIndex2);
        readBool("IsMax", IsMax, kDefaultIsMax);
        readBool("IsFull", IsFull, kDefaultIsFull);
        readText("VideoType", VideoType);
        readInt("BufferWidth", BufferWidth);
        readInt("BufferHeight", BufferHeight);
        readBool("IsHWDecode", IsHWDecode, kDefaultIsHWDecode);
        readBool("IsOpenAudio", IsOpenAudio, kDefaultIsOpenAudio);
        readBool("IsOriginalScale", IsOriginalScale, kDefaultIsOriginalScale);
        TreeState = s.value("TreeState", QVariant()).toByteArray();
        s.endGroup();

        s.beginGroup("Language");
        readInt("Language", Language);
        s.endGroup();

        s.beginGroup("User");
        readText("User", User);
        // Read before the secrets are loaded, because it is the fallback of the camera password.
        readText("DefaultPassword", DefaultPassword);
        s.endGroup();
        for (int i = 0; i < 2; ++i)
            hasClear[i] = ReadClear(s, *kSecrets[i], &clear[i]);

        readOwnGroup("UpgradeFilePath", UpgradeFilePath);
        readOwnGroup("UploadMp3Path", UploadMp3Path);
        readOwnGroup("UploadHttpsFilePath", UploadHttpsFilePath);
        readOwnGroup("CustomerVoiceFilePath", CustomerVoiceFilePath);
        readOwnGroup("CustomerDomeXmlFilePath", CustomerDomeXmlFilePath);
        readOwnGroup("CustomerLanguageFilePath", CustomerLanguageFilePath);

        s.beginGroup("UpgradeThreadMax");
        readInt("UpgradeThreadMax", UpgradeThreadMax);
        readText("UploadUser", UploadUser);
        s.endGroup();

        s.beginGroup("Skin");
        readInt("SkinType", SkinType);
        s.endGroup();
    }
    FallBackOutOfRange();
    AppSettings::MakePrivateFile(ConfigFile);
    for (int i = 0; i < 2; ++i)
        LoadSecret(*kSecrets[i], hasClear[i], clear[i]);
}

// A value out of range gets its default, not the nearest limit, and both limits are allowed:
// kMaxTabIndex is kept, while kMaxTabIndex + 1 becomes kDefaultTabIndex.
void AppSettings::FallBackOutOfRange()
{
    struct Range
    {
        int *value;
        int min;
        int max;
        int fallback;
    };
    const Range ranges[] = {
        { &TabIndex, 0, kMaxTabIndex, kDefaultTabIndex },
        { &TabIndex1, 0, kMaxTabIndex, kDefaultTabIndex },
        { &TabIndex2, 0, kMaxTabIndex, kDefaultTabIndex },
        { &BufferWidth, kMinBufferSide, kMaxBufferSide, kDefaultBufferWidth },
        { &BufferHeight, kMinBufferSide, kMaxBufferSide, kDefaultBufferHeight },
        { &UpgradeThreadMax, 0, kMaxUpgradeThreads, kDefaultUpgradeThreadMax },
        { &SkinType, 0, kLastSkinType, kDefaultSkinType },
    };
    for (const Range &range : ranges) {
        if (*range.value < range.min || *range.value > range.max)
            *range.value = range.fallback;
    }
    // The language menu offers these two only.
    if (Language != kLanguageChinese && Language != kLanguageEnglish)
        Language = kLanguageEnglish;
    if (!VideoBox::IsLayoutId(VideoType))
        VideoType = QString::fromLatin1(kDefaultVideoType);
}

void AppSettings::Save()
{
    VideoConfig::RegisterMetaType();
    const QString folder = QFileInfo(ConfigFile).absolutePath();
    if (!QFileInfo(folder).isDir())
        MakePrivateFolder(folder);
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
        s.endGroup();

        s.beginGroup("Skin");
        s.setValue("SkinType", SkinType);
        s.endGroup();
    }
    // The settings object above has been destroyed by now, so its changes are in the file that
    // this call reads back.
    OrderGroups(ConfigFile);
    AppSettings::MakePrivateFile(ConfigFile);
    // Save() itself puts neither password in the file. The writes are only started here;
    // FinishCredentialWrites() waits for the answers.
    for (Secret *secret : kSecrets)
        WriteSecret(*secret);
}

namespace {
// The slash puts the key in the group Skin. Save() sets single keys and so leaves the note in
// place.
const char kSkinNoteKey[] = "Skin/CustomSheetNote";
} // namespace

QString AppSettings::SkinNote()
{
    return QSettings(ConfigFile, QSettings::IniFormat).value(QLatin1String(kSkinNoteKey)).toString();
}

void AppSettings::StoreSkinNote(const QString &note)
{
    if (note == SkinNote())
        return;
    {
        QSettings s(ConfigFile, QSettings::IniFormat);
        if (note.isEmpty())
            s.remove(QLatin1String(kSkinNoteKey));
        else
            s.setValue(QLatin1String(kSkinNoteKey), note);
    }
    OrderGroups(ConfigFile);
    AppSettings::MakePrivateFile(ConfigFile);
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
    // Qt reports the owner's rights a second time as those of the current user, so both sets are
    // needed for the comparison below to match.
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ExeOwner | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(clean).isDir()) {
#ifdef Q_OS_UNIX
        // A folder made earlier, or by hand, with wider permissions is narrowed too.
        if (QFile::permissions(clean) != ownerOnly)
            QFile::setPermissions(clean, ownerOnly);
#endif
        return true;
    }
    QStringList missing;
    QString at = clean;
    // Climbs to the nearest path that exists; prepending puts parents first. If /a exists, /a/b/c
    // gives /a/b and then /a/b/c.
    while (!QFileInfo::exists(at)) {
        missing.prepend(at);
        const QString parent = QFileInfo(at).absolutePath();
        // The root is its own parent, so without this check the loop would not end there.
        if (parent == at)
            break;
        at = parent;
    }
    for (const QString &dir : missing) {
        // A failed mkdir() is no error when the folder is there by now, for example made by
        // another process.
        if (!QDir().mkdir(dir) && !QFileInfo(dir).isDir())
            return false;
        QFile::setPermissions(dir, ownerOnly);
    }
    // False when a plain file has this name: the path exists, so no folder was missing and none
    // was made.
    return QFileInfo(clean).isDir();
}

void AppSettings::MakePrivateFile(const QString &path)
{
#ifdef Q_OS_UNIX
    const QFileDevice::Permissions ownerOnly
        = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
    if (QFileInfo::exists(path) && QFile::permissions(path) != ownerOnly)
        QFile::setPermissions(path, ownerOnly);
#else
    Q_UNUSED(path)
#endif
}

// Passwords in memory stay as they are until Load() replaces them, and Save() offers them to the
// new store. Null goes back to the keychain. Raising the generation drops answers the former store
// still owes.
void AppSettings::SetCredentialStore(CredentialStore *store)
{
    s_store = store;
    s_sessionOnly = false;
    s_noticePending = false;
    ++s_generation;
    for (Secret *secret : kSecrets) {
        secret->hasStored = false;
        secret->stored.clear();
        secret->writing = false;
    }
}

bool AppSettings::CredentialWritesPending()
{
    return std::any_of(std::begin(kSecrets), std::end(kSecrets),
                       [](const Secret *secret) { return secret->writing; });
}

void AppSettings::FinishCredentialWrites(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // Running the event loop lets the answers arrive, in rounds of up to about 20 ms of events and
    // a 5 ms sleep. A follow-up write started by OnWritten() is waited for too. A timeout of 0
    // returns at once.
    while (CredentialWritesPending() && clock.elapsed() < timeoutMs && QCoreApplication::instance()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

bool AppSettings::PasswordIsSessionOnly()
{
    return s_sessionOnly;
}

QString AppSettings::TakeCredentialNotice()
{
    // The notice is handed out once; later calls give an empty text until a newly set store fails.
    if (!s_noticePending)
        return QString();
    s_noticePending = false;
    return QCoreApplication::translate(
        "AppSettings", "No credential store answered: the camera password is kept for this session only.");
}
