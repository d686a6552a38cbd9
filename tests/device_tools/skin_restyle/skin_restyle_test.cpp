// The skin window closed after a colour edit, with every restyle checked: no widget may be
// polished once its destruction has begun. Qt's style sheet cache keeps such a widget after it is
// freed and reaches it at the next restyle.

#include "device_tools/appsettings.h"
#include "device_tools/framelesswindow.h"
#include "device_tools/skin/formuiskin.h"
#include "device_tools/skin/skinloader.h"
#include "device_tools/titlebar.h"
#include "tests/device_tools/support/memorycredentialstore.h"
#include "tests/device_tools/support/settingsfolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QtTest>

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

} // namespace

class SkinRestyleTest : public QObject
{
    Q_OBJECT

private:
    SettingsFolder m_settings;
    MemoryCredentialStore m_store;
    DyingWidgetCheck *m_check = nullptr;

private slots:
    void initTestCase()
    {
        AppSettings::SetCredentialStore(&m_store);
        m_check = new DyingWidgetCheck;
        qApp->installEventFilter(new NewWidgets(m_check, qApp));
        QApplication::setStyle(m_check);
        // As the program wires the title bar.
        TitleBarServices services;
        services.createSkinEditor = []() -> QWidget * { return new FormUiSkin; };
        services.applyStoredSkin = [] { SkinLoader::apply(AppSettings::SkinType); };
        TitleBar::setServices(services);
    }
    void cleanupTestCase() { TitleBar::setServices(TitleBarServices()); }

    // Twice: the skin window opened from the title bar, Custom Skin ticked, a font colour typed,
    // the window closed by its close button. The edit is dropped once the window is gone.
    void closedAfterAColourEdit()
    {
        AppSettings::SkinType = SkinLoader::Black;
        SkinLoader::apply(SkinLoader::Black);
        const QString black = SkinLoader::readText(":/qss/black.css");
        QCOMPARE(qApp->styleSheet(), black);
        FramelessWindow frame;
        frame.setContentWidget(new QWidget);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));

        for (const QString color : { "#00FF00", "#FF0000" }) {
            frame.titleBar()->changeSkin();
            auto *editor = frame.findChild<FormUiSkin *>();
            QVERIFY(editor);
            QTRY_COMPARE(editor->findChild<QComboBox *>("comboBox_skinStyle")->currentData().toInt(),
                         int(SkinLoader::Black));
            editor->findChild<QCheckBox *>("checkBox_customSkin")->setChecked(true);
            auto *text = editor->findChild<QLineEdit *>("txtTextColor");
            text->selectAll();
            QTest::keyClicks(text, color);
            QTRY_VERIFY(qApp->styleSheet().contains("TextColor:" + color));

            qobject_cast<FramelessWindow *>(editor->window())->titleBar()->closeButton()->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!frame.findChild<FormUiSkin *>());
            QTRY_COMPARE(qApp->styleSheet(), black);
            QVERIFY2(m_check->reached.isEmpty(), qPrintable(m_check->reached.join(' ')));
        }
    }

    // Default, another skin, Default again: a button with a minimum size of its own (as the
    // Search tab's, 150 x 40) is as large as at start-up, though the other sheet set its minimum.
    void skinChosenAgainLooksAsAtStartUp()
    {
        SkinLoader::apply(SkinLoader::Default);
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        auto *button = new QPushButton(QStringLiteral("Stop Search"));
        button->setMinimumSize(150, 40);
        layout->addWidget(button);
        layout->addStretch();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QSize startUp = button->size();
        QCOMPARE(startUp.height(), 40);
        for (const SkinLoader::Skin other : { SkinLoader::Black, SkinLoader::Gray }) {
            SkinLoader::apply(other);
            QTRY_VERIFY(button->height() < startUp.height());
            SkinLoader::apply(SkinLoader::Default);
            QTRY_COMPARE(button->size(), startUp);
        }
    }
};

QTEST_MAIN(SkinRestyleTest)
#include "skin_restyle_test.moc"
