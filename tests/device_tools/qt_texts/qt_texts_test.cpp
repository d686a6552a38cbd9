// Qt's own texts (standard buttons and the like) follow the language the tool speaks.
#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/languageresources.h"
#include "tests/device_tools/support/memorycredentialstore.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Builds a dialog button box under each of two languages and compares its captions with the
// expected words. The credential store and the resources are set up once for all rows. Each row
// then picks its language, runs Init, reads the captions and ends with Shutdown, so the next row
// starts the application anew.
class QtTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_public.isValid());
        qputenv("PUBLIC", m_public.path().toLocal8Bit());
        AppSettings::SetCredentialStore(&m_store);
        LanguageResources::init();
    }
    // The store is a member of this object, so the pointer is taken back before the object goes
    // away.
    void cleanupTestCase() { AppSettings::SetCredentialStore(nullptr); }

    void standardButtonsSpeakTheChosenLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("Chinese") << int(DeviceToolsApp::kChinese) << QString::fromUtf8("确定")
                                 << QString::fromUtf8("取消");
        QTest::newRow("English") << int(DeviceToolsApp::kEnglish) << QStringLiteral("OK")
                                 << QStringLiteral("Cancel");
    }
    void standardButtonsSpeakTheChosenLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, ok);
        QFETCH(QString, cancel);
        QVERIFY(QFile::exists(QStringLiteral(":/qm/qt_zh_CN.qm")));
        // The language must be in place before Init, which is expected to load the matching texts.
        AppSettings::Language = language;
        DeviceToolsApp::Init();
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        // A caption may carry an ampersand as its shortcut mark, so "&OK" has to count as "OK".
        QCOMPARE(box.button(QDialogButtonBox::Ok)->text().remove(QLatin1Char('&')), ok);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), cancel);
        DeviceToolsApp::Shutdown();
    }

private:
    QTemporaryDir m_public;
    MemoryCredentialStore m_store;
};

QTEST_MAIN(QtTextsTest)
#include "qt_texts_test.moc"
