/*
 * Checks how the static settings in AppSettings load from and save to an INI file, and how their
 * passwords go to a credential store instead of that file. The settings are shared by the whole
 * process, so a fixture puts a snapshot of the defaults back before and after its tests and gives
 * them a temporary folder and an in-memory store. A typical test writes a file or sets members,
 * calls Load or Save, then looks at the members, the raw file and the store's entries. Handing the
 * store to SetCredentialStore again begins a new session, in which the next Load asks the store
 * afresh. The tests at the end need no fixture: they cover the folder paths and the system's own
 * credential store.
 */
#include "device_tools/appsettings.h"
#include "device_tools/credentialstore.h"
#include "device_tools/keychainstore.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include "tests/device_tools/support/memorycredentialstore.h"

#include <functional>

namespace {

using MemoryStore = MemoryCredentialStore;

// Every setting as one comparable value.
struct Snapshot
{
    VideoConfig video;
    int tab, tab1, tab2;
    bool isMax, isFull;
    QString videoType;
    int bufferWidth, bufferHeight;
    bool hw, audio, scale;
    QByteArray treeState;
    int language;
    QString user, defaultPassword, password;
    QString upgrade, mp3, https, voice, dome, lang;
    int upgradeMax, skin;

    // The values are matched to the members by position alone. Neighbours of one type, such as the
    // three tab indexes or the path strings, would swap without a compile error, so a new setting
    // goes to the same place in both lists.
    static Snapshot Take()
    {
        using A = AppSettings;
        return { A::VideoConfig0,
                 A::TabIndex,
                 A::TabIndex1,
                 A::TabIndex2,
                 A::IsMax,
                 A::IsFull,
                 A::VideoType,
                 A::BufferWidth,
                 A::BufferHeight,
                 A::IsHWDecode,
                 A::IsOpenAudio,
                 A::IsOriginalScale,
                 A::TreeState,
                 A::Language,
                 A::User,
                 A::DefaultPassword,
                 A::Password,
                 A::UpgradeFilePath,
                 A::UploadMp3Path,
                 A::UploadHttpsFilePath,
                 A::CustomerVoiceFilePath,
                 A::CustomerDomeXmlFilePath,
                 A::CustomerLanguageFilePath,
                 A::UpgradeThreadMax,
                 A::SkinType };
    }
    // Writes only the static members; the file, the store's entries and what the session knows
    // about the store stay as they are. Tests that need a new session therefore also call
    // SetCredentialStore.
    void Restore() const
    {
        using A = AppSettings;
        A::VideoConfig0 = video;
        A::TabIndex = tab;
        A::TabIndex1 = tab1;
        A::TabIndex2 = tab2;
        A::IsMax = isMax;
        A::IsFull = isFull;
        A::VideoType = videoType;
        A::BufferWidth = bufferWidth;
        A::BufferHeight = bufferHeight;
        A::IsHWDecode = hw;
        A::IsOpenAudio = audio;
        A::IsOriginalScale = scale;
        A::TreeState = treeState;
        A::Language = language;
        A::User = user;
        A::DefaultPassword = defaultPassword;
        A::Password = password;
        A::UpgradeFilePath = upgrade;
        A::UploadMp3Path = mp3;
        A::UploadHttpsFilePath = https;
        A::CustomerVoiceFilePath = voice;
        A::CustomerDomeXmlFilePath = dome;
        A::CustomerLanguageFilePath = lang;
        A::UpgradeThreadMax = upgradeMax;
        A::SkinType = skin;
    }
    // A setting missing from this chain would be lost in a round trip without any test noticing,
    // so it has to grow together with Take and Restore.
    bool operator==(const Snapshot &o) const
    {
        return video == o.video && tab == o.tab && tab1 == o.tab1 && tab2 == o.tab2 && isMax == o.isMax
            && isFull == o.isFull && videoType == o.videoType && bufferWidth == o.bufferWidth
            && bufferHeight == o.bufferHeight && hw == o.hw && audio == o.audio && scale == o.scale
            && treeState == o.treeState && language == o.language && user == o.user
            && defaultPassword == o.defaultPassword && password == o.password && upgrade == o.upgrade
            && mp3 == o.mp3 && https == o.https && voice == o.voice && dome == o.dome && lang == o.lang
            && upgradeMax == o.upgradeMax && skin == o.skin;
    }
};

// The values before any test changed them (taken on first use, after static initialisation).
const Snapshot &Defaults()
{
    // SetUp makes the first call, before a test body can change anything. Later calls return that
    // same snapshot, whatever the settings hold by then.
    static const Snapshot defaults = Snapshot::Take();
    return defaults;
}

// GoogleTest builds a new fixture object for each test, so the folder and the store begin empty
// every time. Only the static settings carry over, which is why SetUp and TearDown reset them.
class AppSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs with a path in
        // a folder that could not be made.
        ASSERT_TRUE(dir.isValid());
        Defaults().Restore();
        AppSettings::SetCredentialStore(&store);
        // The subfolder does not exist yet. A test that saves without calling WriteFile first thus
        // also shows that Save creates it.
        AppSettings::ConfigFile = dir.filePath("Velmora/config.ini");
    }
    void TearDown() override
    {
        // The store is a member of the fixture and dies with it, so the static settings must let
        // go of its address before that.
        AppSettings::SetCredentialStore(nullptr);
        Defaults().Restore();
    }

    // Writes the bytes as given, without QSettings, so that a test can supply damaged records or
    // clear passwords. Opening with WriteOnly empties the file first, so nothing of an earlier
    // case stays. The helper returns void because ASSERT_TRUE leaves the function with a plain
    // return.
    void WriteFile(const QByteArray &text)
    {
        QDir().mkpath(dir.filePath("Velmora"));
        QFile file(AppSettings::ConfigFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Gives the raw bytes, since the tests look for text that must or must not stand in the file.
    // A file that cannot be opened reads as empty.
    QByteArray ReadFile()
    {
        QFile file(AppSettings::ConfigFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Takes the group names from the raw text because the order in the file is what counts, and
    // QSettings does not promise to list groups in that order.
    QStringList Groups()
    {
        QStringList names;
        // MultilineOption lets ^ and $ match at each line instead of only at the ends of the text.
        // The optional \r accepts Windows line ends, so "[User]\r\n" gives "User" just as
        // "[User]\n" does.
        const QRegularExpression header(QStringLiteral("^\\[(.*)\\]\\r?$"),
                                        QRegularExpression::MultilineOption);
        // Latin-1 turns every byte into one character, so no byte in the file can upset the
        // decoding.
        auto it = header.globalMatch(QString::fromLatin1(ReadFile()));
        while (it.hasNext())
            names << it.next().captured(1);
        return names;
    }

    QTemporaryDir dir;
    // Answers at once unless a test clears available, which makes it a machine without a store, or
    // sets hold, which delays its answers.
    MemoryStore store;
};

TEST_F(AppSettingsTest, MissingFileKeepsDefaultsAndFirstSaveWritesTwelveGroupsInOrder)
{
    AppSettings::Load();
    // The snapshot includes the password, so an empty store must also lead to the default
    // password.
    EXPECT_TRUE(Snapshot::Take() == Defaults());
    EXPECT_EQ(AppSettings::User, "admin");
    EXPECT_EQ(AppSettings::Password, AppSettings::DefaultPassword);
    EXPECT_EQ(AppSettings::Language, 31);
    EXPECT_EQ(AppSettings::VideoType, "1_16");
    EXPECT_EQ(AppSettings::BufferWidth, 1280);
    EXPECT_EQ(AppSettings::BufferHeight, 720);
    EXPECT_TRUE(AppSettings::IsHWDecode);
    EXPECT_EQ(AppSettings::SkinType, 0);
    const VideoConfig &v = AppSettings::VideoConfig0;
    EXPECT_EQ(v.hardware, "dxva2");
    EXPECT_EQ(v.transport, "tcp");
    EXPECT_TRUE(v.fillImage);
    EXPECT_EQ(v.spareNumber, 200);
    EXPECT_EQ(v.imageFlag, 3);
    EXPECT_EQ(v.checkTime, 10000);
    // Load on its own must not create the file; only the Save below does.
    EXPECT_FALSE(QFile::exists(AppSettings::ConfigFile));

    AppSettings::Save();
    EXPECT_EQ(Groups(), AppSettings::GroupOrder());
    const QByteArray text = ReadFile();
    // QSettings writes a value of a custom type as a serialised @Variant(...) string, which shows
    // that the video record was stored as one value and not as separate keys.
    EXPECT_TRUE(text.contains("@Variant(")) << text.constData();
    // The leading newline ties the match to the start of a line. Without it the allowed line
    // DefaultPassword= would match too.
    EXPECT_FALSE(text.contains("\nPassword=")) << "no password in clear";
    EXPECT_TRUE(text.contains("DefaultPassword=580731"));
    EXPECT_EQ(store.entries.value("User/Password"), AppSettings::DefaultPassword);
#ifdef Q_OS_UNIX
    // Qt keeps one hex digit for each class of user: 0x0070 is the group and 0x0007 everybody
    // else. The mask 0x0077 must therefore leave 0.
    EXPECT_EQ(QFile::permissions(dir.filePath("Velmora")) & 0x0077, 0) << "owner-only folder";
#endif
}

TEST_F(AppSettingsTest, EveryValueRoundTripsAndTheOrderHoldsAcrossSaves)
{
    VideoConfig video;
    // The comma and the quotes here, and the line break in the next text, have a meaning in an INI
    // file, so they show whether the record is escaped properly.
    video.spareText1 = QStringLiteral("one, with \"quotes\"");
    video.spareText2 = QStringLiteral("zwei\nzeilen");
    video.spareFlag1 = true;
    video.hardware = QStringLiteral("qsv");
    video.transport = QStringLiteral("udp");
    video.fillImage = false;
    video.callback = true;
    video.spareNumber = -7;
    video.imageFlag = 1;
    video.checkTime = 2500;
    video.spareFlag3 = true;
    AppSettings::VideoConfig0 = video;
    AppSettings::TabIndex = 1;
    AppSettings::TabIndex1 = 2;
    AppSettings::TabIndex2 = 3;
    AppSettings::IsMax = true;
    AppSettings::IsFull = true;
    AppSettings::VideoType = QStringLiteral("1_4");
    AppSettings::BufferWidth = 1920;
    AppSettings::BufferHeight = 1080;
    AppSettings::IsHWDecode = false;
    AppSettings::IsOpenAudio = true;
    AppSettings::IsOriginalScale = true;
    // The length is given because the data begins with a zero byte, at which the constructor would
    // otherwise stop and yield an empty array. The eight bytes are 00, 01, ff, =, [, x, ] and the
    // newline.
    AppSettings::TreeState = QByteArray("\x00\x01\xff=[x]\n", 8);
    AppSettings::Language = 25;
    AppSettings::User = QStringLiteral("operator");
    AppSettings::DefaultPassword = QStringLiteral("factory9");
    AppSettings::Password = QStringLiteral("s3cret;=[]");
    AppSettings::UpgradeFilePath = QStringLiteral("C:/fw/pkg.dev");
    AppSettings::UploadMp3Path = QStringLiteral("/media/sound.mp3");
    AppSettings::UploadHttpsFilePath = QStringLiteral("/certs");
    AppSettings::CustomerVoiceFilePath = QString::fromUtf8("/语音");
    AppSettings::CustomerDomeXmlFilePath = QStringLiteral("/dome.xml");
    AppSettings::CustomerLanguageFilePath = QStringLiteral("/lang");
    AppSettings::UpgradeThreadMax = 2;
    AppSettings::SkinType = 3;
    // Taken before saving, so the comparison at the end is with what the test set and not with
    // anything Save might have altered.
    const Snapshot saved = Snapshot::Take();

    AppSettings::Save();
    AppSettings::Save(); // a rewrite keeps the order
    EXPECT_EQ(Groups(), AppSettings::GroupOrder());
    EXPECT_FALSE(ReadFile().contains("s3cret"));

    // Without this the members would still hold the saved values, and the comparison would succeed
    // even if Load did nothing.
    Defaults().Restore();
    AppSettings::SetCredentialStore(&store); // a new session reads the store again
    AppSettings::Load();
    EXPECT_TRUE(Snapshot::Take() == saved);
    EXPECT_TRUE(AppSettings::VideoConfig0 == video);
}

// The cameras' fixed upload account is a setting: the user name in the file only when changed, the
// password in the credential store like the camera password.
TEST_F(AppSettingsTest, UploadAccountKeepsItsUserInTheFileOnlyWhenChangedAndItsPasswordInTheStore)
{
    // The snapshot does not hold the upload account, so the test keeps the built-in values itself,
    // to compare with and to go back to.
    const QString builtInUser = AppSettings::UploadUser;
    const QString builtInPassword = AppSettings::UploadPassword;
    AppSettings::Save();
    EXPECT_FALSE(ReadFile().contains("UploadUser"));
    EXPECT_FALSE(ReadFile().contains("UploadPassword"));
    EXPECT_FALSE(store.entries.contains("UpgradeThreadMax/UploadPassword")) << "the built-in value stays out";

    AppSettings::UploadUser = QStringLiteral("site-user");
    AppSettings::UploadPassword = QStringLiteral("site-upload");
    AppSettings::Save();
    EXPECT_TRUE(ReadFile().contains("UploadUser=site-user"));
    EXPECT_FALSE(ReadFile().contains("site-upload"));
    EXPECT_EQ(store.entries.value("UpgradeThreadMax/UploadPassword"), "site-upload");
    EXPECT_EQ(Groups(), AppSettings::GroupOrder());
    // Back to the built-in values before loading, so that the site's account can only come from
    // the file and the store.
    AppSettings::UploadUser = builtInUser;
    AppSettings::UploadPassword = builtInPassword;
    AppSettings::SetCredentialStore(&store); // a new session reads the store again
    AppSettings::Load();
    EXPECT_EQ(AppSettings::UploadPassword, "site-upload");
    EXPECT_EQ(AppSettings::UploadUser, "site-user");

    // Going back to the built-in password must overwrite the store's entry. The first save left
    // that value out, but now an old entry exists, and it would win over the built-in value at the
    // next Load.
    AppSettings::UploadPassword = builtInPassword;
    AppSettings::Save();
    EXPECT_EQ(store.entries.value("UpgradeThreadMax/UploadPassword"), builtInPassword);
    AppSettings::SetCredentialStore(&store);
    AppSettings::Load();
    EXPECT_EQ(AppSettings::UploadPassword, builtInPassword);
}

// One settings file and what must hold after loading it. The check is a function because the cases
// look at different settings of different types.
struct FileCase
{
    const char *name;
    QByteArray text;
    std::function<void()> check;
};

TEST_F(AppSettingsTest, DamagedOrPartialFilesLoadWhatTheyCan)
{
    const FileCase cases[] = {
        { "missing key keeps its default", "[BaseConfig]\nTabIndex=4\nTabIndex1=5\n",
          [] {
              EXPECT_EQ(AppSettings::TabIndex, 4);
              EXPECT_EQ(AppSettings::TabIndex1, 5);
              EXPECT_EQ(AppSettings::TabIndex2, 0);
          } },
        // It reads 0, which is no language: the default stands.
        { "text where a number belongs reads 0", "[Language]\nLanguage=chinese\n[Skin]\nSkinType=x\n",
          [] {
              EXPECT_EQ(AppSettings::Language, 31);
              EXPECT_EQ(AppSettings::SkinType, 0);
          } },
        { "plain-text video record gives the default record", "[VideoConfig]\nVideoConfig0=hello\n",
          [] { EXPECT_TRUE(AppSettings::VideoConfig0 == VideoConfig()); } },
        { "truncated video record gives the default record",
          "[VideoConfig]\nVideoConfig0=\"@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\vVideoConfig\\0\\0\\0)\"\n",
          [] { EXPECT_TRUE(AppSettings::VideoConfig0 == VideoConfig()); } },
        { "missing tree state is empty", "[BaseConfig]\nIsHWDecode=false\n",
          [] {
              EXPECT_TRUE(AppSettings::TreeState.isEmpty());
              EXPECT_FALSE(AppSettings::IsHWDecode);
          } },
    };
    for (const FileCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The settings outlive each case. Without the reset, the TabIndex of 4 from the first case
        // could pass for a value loaded later.
        Defaults().Restore();
        // Load must clear a tree state that the file lacks, not leave the one in memory. Starting
        // from a non-empty value makes the difference visible in the last case.
        AppSettings::TreeState = "stale";
        WriteFile(c.text);
        AppSettings::Load();
        c.check();
    }

    // the next save writes the missing keys too
    WriteFile("[BaseConfig]\nTabIndex=4\n");
    AppSettings::Load();
    AppSettings::Save();
    QSettings s(AppSettings::ConfigFile, QSettings::IniFormat);
    // Read as text, because toInt would give 0 for a missing key as well as for a stored 0.
    EXPECT_EQ(s.value("BaseConfig/TabIndex2").toString(), "0");
    EXPECT_EQ(s.value("BaseConfig/TabIndex").toInt(), 4);
}

// A value outside its range falls back to its default on load, and the next save writes the
// default; the range's own ends are kept.
TEST_F(AppSettingsTest, ValuesOutOfRangeFallBackToTheirDefaults)
{
    // The cases sit on both sides of the limits: 1024 threads are kept while 1025 fall back to 0,
    // and a BufferHeight of 16 is kept while 8193 falls back to 720. Language 26 is refused
    // although it lies between 25 and the default 31, so the accepted languages are not one
    // unbroken range.
    const struct
    {
        const char *group;
        const char *key;
        const char *text;
        // Points at the static member itself, so the loop can read the setting after each Load.
        int *value;
        int loaded;
    } cases[] = {
        { "UpgradeThreadMax", "UpgradeThreadMax", "-5", &AppSettings::UpgradeThreadMax, 0 },
        { "UpgradeThreadMax", "UpgradeThreadMax", "1025", &AppSettings::UpgradeThreadMax, 0 },
        { "UpgradeThreadMax", "UpgradeThreadMax", "1024", &AppSettings::UpgradeThreadMax, 1024 },
        { "UpgradeThreadMax", "UpgradeThreadMax", "4", &AppSettings::UpgradeThreadMax, 4 },
        { "Language", "Language", "999", &AppSettings::Language, 31 },
        { "Language", "Language", "0", &AppSettings::Language, 31 },
        { "Language", "Language", "26", &AppSettings::Language, 31 },
        { "Language", "Language", "25", &AppSettings::Language, 25 },
        { "Skin", "SkinType", "99", &AppSettings::SkinType, 0 },
        { "Skin", "SkinType", "-1", &AppSettings::SkinType, 0 },
        { "Skin", "SkinType", "3", &AppSettings::SkinType, 3 },
        { "BaseConfig", "TabIndex", "-7", &AppSettings::TabIndex, 0 },
        { "BaseConfig", "TabIndex", "64", &AppSettings::TabIndex, 0 },
        { "BaseConfig", "TabIndex", "63", &AppSettings::TabIndex, 63 },
        { "BaseConfig", "TabIndex1", "-1", &AppSettings::TabIndex1, 0 },
        { "BaseConfig", "TabIndex2", "100000", &AppSettings::TabIndex2, 0 },
        { "BaseConfig", "BufferWidth", "999999999", &AppSettings::BufferWidth, 1280 },
        { "BaseConfig", "BufferWidth", "0", &AppSettings::BufferWidth, 1280 },
        { "BaseConfig", "BufferWidth", "8192", &AppSettings::BufferWidth, 8192 },
        { "BaseConfig", "BufferHeight", "-720", &AppSettings::BufferHeight, 720 },
        { "BaseConfig", "BufferHeight", "8193", &AppSettings::BufferHeight, 720 },
        { "BaseConfig", "BufferHeight", "16", &AppSettings::BufferHeight, 16 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        // Neighbouring cases share a setting, so a value accepted in one, such as 1024, must not
        // still be there when the next one loads.
        Defaults().Restore();
        // Builds a file with a single key, for example "[Language]\nLanguage=26\n"; other settings
        // are missing from it.
        WriteFile(QByteArray("[") + c.group + "]\n" + c.key + "=" + c.text + "\n");
        AppSettings::Load();
        EXPECT_EQ(*c.value, c.loaded);
        AppSettings::Save();
        EXPECT_EQ(QSettings(AppSettings::ConfigFile, QSettings::IniFormat)
                      .value(QString("%1/%2").arg(c.group, c.key))
                      .toInt(),
                  c.loaded);
    }
}

// A layout id the live-view grid does not know, or a switch that is no boolean, falls back to its
// default on load, and the next save writes the default.
TEST_F(AppSettingsTest, LayoutIdsAndSwitchesFallBackToTheirDefaults)
{
    // Turns a switch into the word Save writes for it, so that layout ids and switches fit into
    // one table of strings.
    const auto text = [](bool value) { return QString(value ? "true" : "false"); };
    const struct
    {
        const char *key;
        const char *stored;
        // A function and not a pointer, since the settings here are of two types. It is called
        // after Load and so sees the new value.
        std::function<QString()> loaded;
        // QVariant's own conversion takes nearly any non-empty text as true, so "banana" would
        // switch IsFull on; here it must give the default, false. IsHWDecode has the default true,
        // and its cases show that bad or empty text does not simply count as false.
        const char *expected;
    } cases[] = {
        { "VideoType", "1_4", [] { return AppSettings::VideoType; }, "1_4" },
        { "VideoType", "49_64", [] { return AppSettings::VideoType; }, "49_64" },
        { "VideoType", "1_64", [] { return AppSettings::VideoType; }, "1_64" },
        { "VideoType", "0_3", [] { return AppSettings::VideoType; }, "0_3" },
        { "VideoType", "0_64", [] { return AppSettings::VideoType; }, "0_64" },
        { "VideoType", "0_65", [] { return AppSettings::VideoType; }, "1_16" },
        { "VideoType", "0_0", [] { return AppSettings::VideoType; }, "1_16" },
        { "VideoType", "0_x", [] { return AppSettings::VideoType; }, "1_16" },
        { "VideoType", "2_5", [] { return AppSettings::VideoType; }, "1_16" },
        { "VideoType", "1_100", [] { return AppSettings::VideoType; }, "1_16" },
        { "VideoType", "banana", [] { return AppSettings::VideoType; }, "1_16" },
        { "VideoType", "", [] { return AppSettings::VideoType; }, "1_16" },
        { "IsFull", "banana", [&] { return text(AppSettings::IsFull); }, "false" },
        { "IsFull", "true", [&] { return text(AppSettings::IsFull); }, "true" },
        { "IsFull", "1", [&] { return text(AppSettings::IsFull); }, "true" },
        { "IsMax", "yes", [&] { return text(AppSettings::IsMax); }, "false" },
        { "IsMax", "TRUE", [&] { return text(AppSettings::IsMax); }, "true" },
        { "IsHWDecode", "banana", [&] { return text(AppSettings::IsHWDecode); }, "true" },
        { "IsHWDecode", "", [&] { return text(AppSettings::IsHWDecode); }, "true" },
        { "IsHWDecode", "false", [&] { return text(AppSettings::IsHWDecode); }, "false" },
        { "IsHWDecode", "0", [&] { return text(AppSettings::IsHWDecode); }, "false" },
        { "IsOpenAudio", "2", [&] { return text(AppSettings::IsOpenAudio); }, "false" },
        { "IsOpenAudio", "True", [&] { return text(AppSettings::IsOpenAudio); }, "true" },
        { "IsOriginalScale", "on", [&] { return text(AppSettings::IsOriginalScale); }, "false" },
        { "IsOriginalScale", "true", [&] { return text(AppSettings::IsOriginalScale); }, "true" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        Defaults().Restore();
        WriteFile(QByteArray("[BaseConfig]\n") + c.key + "=" + c.stored + "\n");
        AppSettings::Load();
        EXPECT_EQ(c.loaded(), QString(c.expected));
        AppSettings::Save();
        // Compares the text in the file and not its meaning: IsFull=1 loads as true and must be
        // written back as the word "true".
        EXPECT_EQ(QSettings(AppSettings::ConfigFile, QSettings::IniFormat)
                      .value(QString("BaseConfig/%1").arg(c.key))
                      .toString(),
                  QString(c.expected));
    }
}

TEST_F(AppSettingsTest, UnknownGroupsAndKeysStayAfterTheTwelve)
{
    // Aaa stands before a known group here and Zzz after it. After the save both must follow the
    // known groups, still in this order.
    WriteFile("[Aaa]\nkeep=1\n\n[Skin]\nSkinType=2\nExtra=yes\n\n[Zzz]\nalso=2\n");
    AppSettings::Load();
    EXPECT_EQ(AppSettings::SkinType, 2);
    AppSettings::Save();
    QStringList expected = AppSettings::GroupOrder();
    expected << "Aaa"
             << "Zzz";
    EXPECT_EQ(Groups(), expected);
    QSettings s(AppSettings::ConfigFile, QSettings::IniFormat);
    EXPECT_EQ(s.value("Aaa/keep").toInt(), 1);
    EXPECT_EQ(s.value("Zzz/also").toInt(), 2);
    // A foreign key inside a known group has to survive as well, not only whole foreign groups.
    EXPECT_EQ(s.value("Skin/Extra").toString(), "yes");
}

// The secrets an older version wrote in clear into config.ini.
struct ClearSecret
{
    const char *group;
    const char *key;
    QString *value;
};
// The test below runs for each row, so both secrets are held to the same rules.
const ClearSecret kClearSecrets[]
    = { { "User", "Password", &AppSettings::Password },
        { "UpgradeThreadMax", "UploadPassword", &AppSettings::UploadPassword } };

// A clear value leaves the file only once the store holds it; without a store it is used for the
// session and stays in the file, so that the next start still has it.
TEST_F(AppSettingsTest, ClearSecretMovesToTheStoreOrStaysInTheFile)
{
    struct Case
    {
        const char *name;
        bool storeAvailable;
        // The expected outcome: the secret lasts only for this session and its clear line stays in
        // the file. It is the opposite of storeAvailable in both cases.
        bool sessionOnly;
    };
    for (const ClearSecret &secret : kClearSecrets) {
        for (const Case &c : { Case { "store answers", true, false }, Case { "headless", false, true } }) {
            SCOPED_TRACE(std::string(secret.key) + ": " + c.name);
            const QString storeKey = QString("%1/%2").arg(secret.group, secret.key);
            const QByteArray clearLine = QByteArray(secret.key) + "=old-clear-pw";
            Defaults().Restore();
            // Entries left by the previous run would hide whether this Load moved the secret.
            store.entries.clear();
            store.available = c.storeAvailable;
            // Begins a new session, so that a store found silent in the previous run is asked
            // again.
            AppSettings::SetCredentialStore(&store);
            // For the camera password this file has two [User] sections. Both the password and the
            // user name must be found, so the sections have to be read as one group.
            WriteFile("[" + QByteArray(secret.group) + "]\n" + clearLine + "\n[User]\nUser=tech\n");

            AppSettings::Load();
            EXPECT_EQ(AppSettings::User, "tech");
            EXPECT_EQ(*secret.value, "old-clear-pw");
            // With a working store the clear line is already gone after Load, without waiting for
            // a Save.
            EXPECT_EQ(ReadFile().contains(clearLine), c.sessionOnly);
            EXPECT_EQ(AppSettings::PasswordIsSessionOnly(), c.sessionOnly);
            EXPECT_EQ(store.entries.value(storeKey), c.storeAvailable ? "old-clear-pw" : "");

            const QString notice = AppSettings::TakeCredentialNotice();
            EXPECT_EQ(notice.isEmpty(), !c.sessionOnly);
            // Taking the notice also clears it, so the user is not told twice.
            EXPECT_TRUE(AppSettings::TakeCredentialNotice().isEmpty()) << "said once";

            *secret.value = "changed";
            AppSettings::Save();
            // The new value must not reach the file in clear, not even when there is no store to
            // take it.
            EXPECT_FALSE(ReadFile().contains("changed"));
            EXPECT_EQ(ReadFile().contains(clearLine), c.sessionOnly) << "a save keeps what the store lacks";
            EXPECT_EQ(store.entries.value(storeKey), c.storeAvailable ? "changed" : "");
            EXPECT_TRUE(AppSettings::TakeCredentialNotice().isEmpty());
            EXPECT_EQ(*secret.value, "changed") << "kept for the session";

            // the next start
            Defaults().Restore();
            AppSettings::SetCredentialStore(&store);
            AppSettings::Load();
            // Without a store the change to "changed" is lost with the session, and the old clear
            // value still in the file is used again. With one, the entry written by Save wins.
            EXPECT_EQ(*secret.value, c.storeAvailable ? "changed" : "old-clear-pw");
        }
    }
}

// The store answers a while later: nothing waits for it, the clear value leaves the file when the
// answer confirms the write, and a change made meanwhile is written after it.
TEST_F(AppSettingsTest, SlowStoreHoldsNothingUpAndTheFileWaitsForItsAnswer)
{
    // The store now keeps write requests in held until AnswerHeld answers the oldest, so the test
    // can look at the state between request and answer.
    store.hold = true;
    WriteFile("[User]\nPassword=old-clear-pw\n");
    AppSettings::Load();
    EXPECT_EQ(AppSettings::Password, "old-clear-pw");
    // Load has asked the store to take the old clear value and returned without an answer, with
    // the password already usable.
    ASSERT_EQ(store.held.size(), 1);
    EXPECT_TRUE(AppSettings::CredentialWritesPending());

    AppSettings::Password = "newer";
    AppSettings::Save();
    AppSettings::Save();
    // Both saves find the first write still open and add nothing, although the password has
    // changed since it was sent.
    EXPECT_EQ(store.held.size(), 1) << "one write at a time";
    EXPECT_TRUE(ReadFile().contains("Password=old-clear-pw")) << "not confirmed yet";

    ASSERT_TRUE(store.AnswerHeld(CredentialStore::Ok));
    // This answer confirms the old value, so its clear line can go. The password in memory is
    // "newer" by now, which differs from what was confirmed, so the same answer sets off the
    // second write.
    EXPECT_FALSE(ReadFile().contains("old-clear-pw"));
    ASSERT_EQ(store.held.size(), 1) << "the change made meanwhile follows";
    EXPECT_EQ(store.held.first().secret, "newer");
    ASSERT_TRUE(store.AnswerHeld(CredentialStore::Ok));
    EXPECT_FALSE(AppSettings::CredentialWritesPending());
    EXPECT_EQ(store.entries.value("User/Password"), "newer");
    // The file was rewritten when the answer came, outside Save, and that rewrite must keep the
    // group order too.
    EXPECT_EQ(Groups().first(), "VideoConfig");

    // a store that gives up later leaves the file as it is and says so once
    Defaults().Restore();
    // A new session for the second half, in which the store fails instead of confirming.
    AppSettings::SetCredentialStore(&store);
    WriteFile("[User]\nPassword=other-clear\n");
    AppSettings::Load();
    ASSERT_TRUE(store.AnswerHeld(CredentialStore::Unavailable));
    EXPECT_TRUE(ReadFile().contains("Password=other-clear"));
    EXPECT_TRUE(AppSettings::PasswordIsSessionOnly());
    EXPECT_FALSE(AppSettings::TakeCredentialNotice().isEmpty());
    AppSettings::Password = "session";
    AppSettings::Save();
    // The password has changed and would normally be written, but after the answer Unavailable no
    // request is made.
    EXPECT_TRUE(store.held.isEmpty()) << "a silent store is not asked again this session";
}

TEST_F(AppSettingsTest, PasswordComesFromTheStoreAndUnchangedSavesDoNotRewriteIt)
{
    store.entries["User/Password"] = "kept";
    AppSettings::Load();
    EXPECT_EQ(AppSettings::Password, "kept");
    // Counted after Load, so that only writes caused by the two saves would show.
    const int writes = store.writes;
    AppSettings::Save();
    AppSettings::Save();
    EXPECT_EQ(store.writes, writes);

    // a headless store falls back to the factory password, which stays configurable
    store.available = false;
    // The store has just become unavailable; a new session is needed for Load to ask it and find
    // that out.
    AppSettings::SetCredentialStore(&store);
    WriteFile("[User]\nDefaultPassword=site-default\n");
    AppSettings::Load();
    // The fallback is the default password from this file and not the built-in one, so the file's
    // value must be in place before the fallback is chosen.
    EXPECT_EQ(AppSettings::Password, "site-default");
    EXPECT_TRUE(AppSettings::PasswordIsSessionOnly());
    // Counted after the Load that found the store silent. The second Load may not add to it, as
    // each further try could cost the user another wait.
    const int reads = store.reads;
    AppSettings::Load();
    EXPECT_EQ(store.reads, reads) << "a silent store is not asked again this session";
}

#ifdef Q_OS_UNIX
// A per-user folder and settings file made earlier with wider permissions are narrowed to their owner.
TEST_F(AppSettingsTest, FolderAndSettingsFileBecomeOwnerOnly)
{
    const QString folder = QFileInfo(AppSettings::ConfigFile).absolutePath();
    WriteFile("[Skin]\nSkinType=1\n");
    // In Qt's digits 0x7755 lets the group and others read and enter the folder, and 0x6644 below
    // lets them read the file.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::Permissions(0x7755)));
    ASSERT_TRUE(QFile::setPermissions(AppSettings::ConfigFile, QFileDevice::Permissions(0x6644)));

    AppSettings::Load();
    // Load alone must narrow an existing file, before any save replaces it.
    EXPECT_EQ(QFile::permissions(AppSettings::ConfigFile) & 0x0077, 0);
    EXPECT_TRUE(AppSettings::MakePrivateFolder(folder));
    EXPECT_EQ(QFile::permissions(folder) & 0x0077, 0);
    // The owner's execute bit has to stay, because on Unix a folder cannot be entered without it.
    EXPECT_TRUE(QFile::permissions(folder) & QFileDevice::ExeOwner);

    AppSettings::Save(); // the file is written anew
    // A file written anew does not have to inherit the narrowed permissions of the old one, so
    // they are checked again after the save.
    EXPECT_EQ(QFile::permissions(AppSettings::ConfigFile) & 0x0077, 0);
    EXPECT_TRUE(QFile::permissions(AppSettings::ConfigFile) & QFileDevice::ReadOwner);
}
#endif

// Reads the record back field by field instead of with its own stream operator. If the writing and
// the reading operator both changed their order, a plain round trip would still succeed, but files
// saved earlier would no longer load.
TEST_F(AppSettingsTest, VideoRecordStreamsItsTwelveFieldsInOrder)
{
    VideoConfig c;
    c.spareText1 = "a";
    c.hardware = "h";
    c.spareNumber = 1;
    c.imageFlag = 2;
    c.checkTime = 3;
    QByteArray bytes;
    {
        // The inner block ends the writing stream before the same bytes are read.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << c;
    }
    QDataStream in(bytes);
    QString t1, t2, hw, tr;
    bool f1, f2, fill, cb, f3;
    // QDataStream stores no field names or types, so each variable must have exactly the width
    // that was written; a wider one would shift all the fields after it.
    qint32 n, flag, check;
    in >> t1 >> t2 >> f1 >> f2 >> hw >> tr >> fill >> cb >> n >> flag >> check >> f3;
    EXPECT_EQ(in.status(), QDataStream::Ok);
    // Together with the status check this fixes the number of fields: too few would give a read
    // error, too many would leave bytes over.
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(t1, "a");
    EXPECT_EQ(hw, "h");
    EXPECT_EQ(tr, "tcp");
    // The three numbers differ, so two of them swapped in the stream would show.
    EXPECT_EQ(n, 1);
    EXPECT_EQ(flag, 2);
    EXPECT_EQ(check, 3);
}

struct PathCase
{
    const char *name;
    const char *pub; // null: unset
    // Receives the result of DocumentsPath, computed while PUBLIC is as the case sets it.
    std::function<void(const QString &docs)> check;
};

TEST(AppSettingsPaths, UserFolderNeverStartsAtTheRoot)
{
    const QByteArray oldPublic = qgetenv("PUBLIC");
    // qgetenv returns an empty array both for an unset and for an empty variable, so this flag is
    // needed to put the right one back.
    const bool hadPublic = qEnvironmentVariableIsSet("PUBLIC");
    const PathCase cases[] = {
        { "PUBLIC set", "/tmp/pub", [](const QString &docs) { EXPECT_EQ(docs, "/tmp/pub/Documents"); } },
        { "PUBLIC empty", "",
          [](const QString &docs) {
              EXPECT_FALSE(docs.isEmpty());
              EXPECT_NE(docs, "/");
              EXPECT_FALSE(QDir(docs).isRoot());
          } },
        { "PUBLIC unset", nullptr,
          [](const QString &docs) {
              EXPECT_FALSE(docs.isEmpty());
              // UserFolder appends its folder name to the documents path. If that path came back
              // empty, the result would begin directly at the root.
              EXPECT_FALSE(AppSettings::UserFolder().startsWith("/Velmora"));
          } },
    };
    for (const PathCase &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.pub)
            qputenv("PUBLIC", c.pub);
        else
            qunsetenv("PUBLIC");
        c.check(AppSettings::DocumentsPath());
        EXPECT_EQ(AppSettings::UserFolder(), AppSettings::DocumentsPath() + "/Velmora");
    }
    // The environment belongs to the whole process, so later tests would otherwise see the value
    // of the last case.
    if (hadPublic)
        qputenv("PUBLIC", oldPublic);
    else
        qunsetenv("PUBLIC");

    QTemporaryDir dir;
    // None of the three levels exists yet, so the call has to create the parents too.
    const QString deep = dir.filePath("a/b/Velmora");
    EXPECT_TRUE(AppSettings::MakePrivateFolder(deep));
    EXPECT_TRUE(AppSettings::MakePrivateFolder(deep)) << "an existing folder is fine";
#ifdef Q_OS_UNIX
    // Each level that was created must be closed to others, not just the last one.
    for (const QString &p : { dir.filePath("a"), dir.filePath("a/b"), deep })
        EXPECT_EQ(QFile::permissions(p) & 0x0077, 0) << p.toStdString();
#endif
    // An ordinary file stands where a parent folder would be needed, so no folder can be created
    // below it and the call must return false.
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    EXPECT_FALSE(AppSettings::MakePrivateFolder(dir.filePath("file/sub")));
}

TEST(KeychainStore, SystemStoreAnswersWithinItsTimeOut)
{
    // On a machine without a credential store the read comes back "unavailable"
    // instead of hanging; with one, an unknown entry is "not found".
    int argc = 1;
    char name[] = "app_settings";
    // QCoreApplication keeps using argc and argv while it lives, so they are locals declared
    // before it. The name is a writable array because argv holds non-const pointers.
    char *argv[] = { name, nullptr };
    QCoreApplication app(argc, argv);
    KeychainStore store(QStringLiteral("Velmora-test"), 3000);
    // Starting with some text shows that a read without success leaves the caller's string alone.
    QString secret = "untouched";
    const CredentialStore::Result result = store.Read(QStringLiteral("no-such-entry"), &secret);
    // Which of the two comes back depends on the machine, so both are accepted; a found entry or
    // another result is not.
    EXPECT_TRUE(result == CredentialStore::Unavailable || result == CredentialStore::NotFound);
    EXPECT_EQ(secret, "untouched");
}

} // namespace
