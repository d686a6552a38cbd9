// The program's window through language switches, tab changes and the skin window, with every
// restyle checked: no widget may be polished once its destruction has begun. Qt's style sheet
// cache keeps such a widget after it is freed and reaches it at the next restyle.

#include "device_tools/appsettings.h"
#include "device_tools/appstartup.h"
#include "device_tools/formuiskin.h"
#include "device_tools/framelesswindow.h"
#include "device_tools/mainwindow.h"
#include "device_tools/skinloader.h"
#include "device_tools/titlebar.h"
#include "tests/device_tools/core_support/fakenetsdk.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QSettings>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <set>

namespace {

// Fusion, noting each widget polished after its destroyed() signal: the style sheet style takes
// such a widget into its cache, where it stays after the widget is freed.
class DyingWidgetCheck : public QProxyStyle
{
public:
    DyingWidgetCheck()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    QStringList reached; // object names of the dying widgets polished
    std::set<const QObject *> dying;

    void polish(QWidget *widget) override
    {
        if (dying.count(widget))
            reached << widget->objectName();
        if (m_watched.insert(widget).second) {
            QObject::connect(widget, &QObject::destroyed, [this, widget] {
                m_watched.erase(widget);
                dying.insert(widget);
            });
        }
        QProxyStyle::polish(widget);
    }

private:
    std::set<const QObject *> m_watched;
};

// A widget made where a dead one was is not dying.
class NewWidgets : public QObject
{
public:
    NewWidgets(DyingWidgetCheck *check, QObject *parent)
        : QObject(parent)
        , m_check(check)
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Create)
            m_check->dying.erase(watched);
        return false;
    }

private:
    DyingWidgetCheck *m_check;
};

void settle()
{
    QTest::qWait(20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(20);
}

} // namespace

class SkinRestyleTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;
    std::unique_ptr<FramelessWindow> m_frame;
    DyingWidgetCheck *m_check = nullptr;

    void switchLanguage(int code)
    {
        QAction action;
        action.setData(code);
        m_frame->titleBar()->changeLanguage(&action);
        settle();
    }
    void chooseTabs(std::initializer_list<int> indexes)
    {
        for (int index : indexes) {
            AppStartup::mainWindow()->findChild<QTabWidget *>("tabWidget")->setCurrentIndex(index);
            settle();
        }
    }
    FormUiSkin *openSkinWindow()
    {
        m_frame->titleBar()->changeSkin();
        auto *editor = m_frame->findChild<FormUiSkin *>();
        auto *combo = editor->findChild<QComboBox *>("comboBox_skinStyle");
        [&] { QTRY_VERIFY(combo->count() > 0); }();
        return editor;
    }
    static void typeFontColor(FormUiSkin *editor, const char *color)
    {
        editor->findChild<QCheckBox *>("checkBox_customSkin")->setChecked(true);
        auto *text = editor->findChild<QLineEdit *>("txtTextColor");
        text->selectAll();
        QTest::keyClicks(text, color);
    }
    static void closeSkinWindow(FormUiSkin *editor)
    {
        qobject_cast<FramelessWindow *>(editor->window())->titleBar()->closeButton()->click();
        settle();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_public.isValid());
        qputenv("PUBLIC", m_public.path().toUtf8());
        FakeNetSdk::Instance().Reset();
        // Stored skin Black, whose colours the skin window edits.
        QVERIFY(QDir().mkpath(AppSettings::UserFolder()));
        QSettings(AppSettings::UserFolder() + "/config.ini", QSettings::IniFormat)
            .setValue("Skin/SkinType", 1);
        m_frame.reset(AppStartup::start());
        QCOMPARE(AppSettings::SkinType, int(SkinLoader::Black));
        m_check = new DyingWidgetCheck;
        qApp->installEventFilter(new NewWidgets(m_check, qApp));
        QApplication::setStyle(m_check);
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    }

    void cleanupTestCase()
    {
        m_frame->titleBar()->closeButton()->click();
        m_frame.reset();
    }

    // Language switches and tab changes; in the skin window a font colour edited and the window
    // closed by its close button; tab changes, then the Custom Skin box ticked and a colour typed.
    void languageTabsAndSkinWindow()
    {
        const QString black = SkinLoader::readText(":/qss/black.css");
        switchLanguage(TitleBar::Chinese);
        chooseTabs({ 1, 0 });
        switchLanguage(TitleBar::English);
        FormUiSkin *editor = openSkinWindow();
        typeFontColor(editor, "#00FF00");
        QVERIFY(qApp->styleSheet().contains("TextColor:#00FF00"));
        closeSkinWindow(editor);
        QVERIFY2(m_check->reached.isEmpty(), qPrintable(m_check->reached.join(' ')));
        // The edit is dropped: the stored skin is applied again once the window is gone.
        QTRY_COMPARE(qApp->styleSheet(), black);
        chooseTabs({ 1, 2, 0 });

        editor = openSkinWindow();
        typeFontColor(editor, "#FF0000");
        QVERIFY(qApp->styleSheet().contains("TextColor:#FF0000"));
        QVERIFY2(m_check->reached.isEmpty(), qPrintable(m_check->reached.join(' ')));
    }
};

QTEST_MAIN(SkinRestyleTest)
#include "skin_restyle_test.moc"
