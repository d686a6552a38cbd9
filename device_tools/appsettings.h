#pragma once

#include "device_tools/videoconfig.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class CredentialStore;

// The program's settings: one static value per key of "config.ini", loaded once
// at start-up and rewritten whole by every save, twelve groups in a fixed order.
// The camera password and the upload password are secrets: they live in the system's
// credential store and in memory, never written to the file; a clear value an older
// version left there is removed once the store confirmed it holds it. Where no store
// answers, the values last for the session and the file is left as it is. Saves never
// wait for the store: its answer is taken when it arrives.
class AppSettings
{
public:
    static QString ConfigFile;

    // "VideoConfig"
    static VideoConfig VideoConfig0;
    // "BaseConfig"
    static int TabIndex;
    static int TabIndex1;
    static int TabIndex2;
    static bool IsMax;
    static bool IsFull;
    static QString VideoType;
    static int BufferWidth;
    static int BufferHeight;
    static bool IsHWDecode;
    static bool IsOpenAudio;
    static bool IsOriginalScale;
    static QByteArray TreeState;
    // "Language": 25 Chinese, 31 English
    static int Language;
    // "User"
    static QString User;
    static QString DefaultPassword; // the cameras' factory password, pre-filled where asked for
    static QString Password; // in memory only; kept in the credential store by Save
    // one group each
    static QString UpgradeFilePath;
    static QString UploadMp3Path;
    static QString UploadHttpsFilePath;
    static QString CustomerVoiceFilePath;
    static QString CustomerDomeXmlFilePath;
    static QString CustomerLanguageFilePath;
    static int UpgradeThreadMax; // 0: no limit
    // The fixed account of the cameras' firmware-upload port: the user name in the file only
    // when changed, the password in the credential store like the camera password.
    static QString UploadUser;
    static QString UploadPassword;
    // "Skin"
    static int SkinType;

    // Defaults and ranges of the numeric settings: a loaded value outside its range falls back
    // to its default (and the next save writes the default).
    static constexpr int kDefaultTabIndex = 0;
    static constexpr int kMaxTabIndex = 63;
    static constexpr int kDefaultBufferWidth = 1280;
    static constexpr int kDefaultBufferHeight = 720;
    static constexpr int kMinBufferSide = 16;
    static constexpr int kMaxBufferSide = 8192;
    static constexpr int kLanguageChinese = 25;
    static constexpr int kLanguageEnglish = 31; // the default
    static constexpr int kDefaultUpgradeThreadMax = 0;
    static constexpr int kMaxUpgradeThreads = 1024;
    static constexpr int kDefaultSkinType = 0;
    static constexpr int kLastSkinType = 3;
    // Defaults of the other settings a load checks: a layout id the live-view grid does not know,
    // and a boolean other than "true", "false", 1 or 0, fall back to them.
    static constexpr const char *kDefaultVideoType = "1_16";
    static constexpr bool kDefaultIsMax = false;
    static constexpr bool kDefaultIsFull = false;
    static constexpr bool kDefaultIsHWDecode = true;
    static constexpr bool kDefaultIsOpenAudio = false;
    static constexpr bool kDefaultIsOriginalScale = false;

    static void Load();
    static void Save();

    // A note of the skin loader's in the "Skin" group, written at once rather than by Save; empty
    // when there is none, and an empty note removes it.
    static QString SkinNote();
    static void StoreSkinNote(const QString &note);

    // The twelve groups in file order.
    static QStringList GroupOrder();

    // "<PUBLIC>/Documents" when PUBLIC is set, else the user's documents folder; never empty.
    static QString DocumentsPath();
    // The per-user folder "<documents>/Velmora".
    static QString UserFolder();
    // Creates a folder (and its missing parents) readable only by its owner, and narrows an
    // existing one to its owner; true when it exists.
    static bool MakePrivateFolder(const QString &path);
    // Narrows an existing file (settings, logs) to its owner.
    static void MakePrivateFile(const QString &path);

    // Puts every numeric setting outside its range back to its default; Load ends with it.
    static void FallBackOutOfRange();

    // The store for the password; null restores the system's store. Not owned.
    static void SetCredentialStore(CredentialStore *store);
    // True once no credential store answered: the password is not kept past this session.
    static bool PasswordIsSessionOnly();
    // The status text about a session-only password, handed out once.
    static QString TakeCredentialNotice();
    // A secret is on its way to the credential store.
    static bool CredentialWritesPending();
    // At exit: lets the writes on their way finish, at most timeoutMs.
    static void FinishCredentialWrites(int timeoutMs = 6000);
};
