#pragma once

#include "tests/device_tools/core_support/devicefixtures.h"
#include "tests/device_tools/core_support/windowprobe.h"

#include "device_tools/deviceobject.h"
#include "device_tools/framelesswindow.h"
#include "device_tools/pages/parampage.h"
#include "device_tools/titlebar.h"
#include "tools/simcam/simcamera.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPair>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class FormTabParam;

// Runs the event loop until the page's load for its camera ran and no other is queued.
inline bool WaitForLoad(const ParamPage &page, int timeoutMs = 10000)
{
    return WaitFor([&page] { return !page.IsLoadPending() && page.IsLoaded(); }, timeoutMs);
}

// Simulated cameras on loopback for page tests. The core runs while the fleet lives (account
// "admin"/"secret", reports to probe); each camera is registered as a discovery answer would
// register it, without any discovery.
//
//     PageFleet fleet;
//     QVERIFY(fleet.Start({0, 1}));            // 127.0.0.2 and .3, logged in, both ticked
//     fleet.MakeCurrent(0);                    // current, and the only one ticked
//     page.SetMac(fleet.Mac(0));
class PageFleet
{
public:
    using Change = std::function<void(int position, SimCameraConfig &config)>;

    PageFleet();
    ~PageFleet();
    PageFleet(const PageFleet &) = delete;
    PageFleet &operator=(const PageFleet &) = delete;

    // From now on every camera is made from these simcam settings (key=value) on its loopback
    // address, the changes the callers give left out but for the RTSP port the pictures play from:
    // the cameras of ./run.sh --demo. Empty: back to the callers' changes.
    static void UseSettingsOnly(const QStringList &settings);
    // Whether the cameras are the demo's (UseSettingsOnly), whose answers no shot chooses.
    static bool SettingsOnly();

    // Starts one camera per loopback index (127.0.0.(2 + index)), change adjusting each first,
    // registers them, waits until every one is logged in and ticks them all.
    bool Start(const QList<int> &indexes, const Change &change = {});
    // Starts and registers one camera without waiting for its login; its position.
    int Add(int index, const std::function<void(SimCameraConfig &)> &change = {});
    bool WaitForLogin(int position, int timeoutMs = 10000);
    // Cameras .2 (current) and .3, both logged in and ticked, their logs cleared.
    bool StartPair(const std::function<void(SimCameraConfig &)> &change = {});

    // The current device of the Configurations tab: the only one ticked.
    void MakeCurrent(int position);

    SimCamera &Camera(int position) { return *m_cameras.at(size_t(position)); }
    QString Mac(int position) const { return m_macs.at(position); }
    DevicePtr Device(int position) const;
    // Writes of one key that camera position saw.
    int Writes(int position, const QString &key);
    // A port of that camera's address that nothing listens on now; 0 when none was found.
    quint16 FreePort(int position);

    WindowProbe probe;
    // Cameras added from now on are registered on their second HTTP port, so the port their
    // parameters name differs from the one the device is logged in on.
    bool loginOnSecondPort = false;

private:
    std::vector<std::unique_ptr<SimCamera>> m_cameras;
    QStringList m_macs;
};

// The widget of a page by object name; the test stops when it is missing.
template<class W> W *PageWidget(QWidget *page, const char *name)
{
    W *widget = page->findChild<W *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

// Shows the tab group and then the page in it inside a Configurations tab (or any nest of tab
// widgets), as the user's clicks would.
inline void ShowPage(QWidget &tab, QWidget *page)
{
    QList<QPair<QTabWidget *, QWidget *>> clicks;
    for (QWidget *w = page; w && w != &tab; w = w->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget());
        if (auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr)
            clicks.prepend({ tabs, w });
    }
    for (const auto &click : clicks)
        click.first->setCurrentWidget(click.second);
}

// Makes the first device in a Configurations tab's tree its current one, as a click would.
inline void ClickFirstDevice(QWidget &tab)
{
    auto *tree = tab.findChild<QTreeWidget *>(QStringLiteral("treeWidget_device"));
    QTreeWidgetItem *item = tree->topLevelItem(0)->child(0);
    tree->setCurrentItem(item);
    emit tree->itemClicked(item, 0);
}

// Shows a Configurations tab, adds the camera of this MAC and makes it the current device.
void ShowTabWithDevice(FormTabParam &tab, const QString &mac);

// The value of one attribute (name='value') of a logged write's decoded body; empty when absent.
inline QString WrittenAttribute(const SimLogEntry &entry, const QString &name)
{
    const QRegularExpression re(QStringLiteral("\\s") + name + QStringLiteral("='([^']*)'"));
    return re.match(QString::fromUtf8(entry.data)).captured(1);
}

// The texts of a combo box's items, in order.
inline QStringList ComboItems(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// A page of class P shown for one camera, driven through its standard buttons and tip line.
//
//     PageUnderTest<FormParamUart> p(fleet.Mac(0));
//     QVERIFY(p.Load());
//     p.Widget<QComboBox>("comboBox_baudRate")->setCurrentIndex(1);
//     p.Save();
template<class P> struct PageUnderTest
{
    explicit PageUnderTest(const QString &mac)
    {
        page.SetMac(mac);
        page.show();
    }
    template<class W> W *Widget(const char *name) { return PageWidget<W>(&page, name); }
    QLabel *Tip() { return Widget<QLabel>("label_tipMessage"); }
    // Replaces a line edit's text as the user's editing would (textEdited fires).
    void Type(const char *name, const QString &text)
    {
        auto *edit = Widget<QLineEdit>(name);
        edit->selectAll();
        if (text.isEmpty())
            edit->del();
        else
            edit->insert(text);
    }
    // A combo box's items as "text=data".
    QStringList Items(const char *name)
    {
        auto *box = Widget<QComboBox>(name);
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i) + QLatin1Char('=') + box->itemData(i).toString();
        return items;
    }
    void Save() { Widget<QPushButton>("pushButton_save")->click(); }
    // Asks for a load as the Configurations tab does; true once a load completed.
    bool Load()
    {
        emit page.RequestParam();
        return WaitForLoad(page);
    }

    P page { nullptr };
};

// The popups open now (shown frameless windows) whose content is a W: their contents.
template<class W> QList<W *> OpenPopups()
{
    QList<W *> found;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *window = qobject_cast<FramelessWindow *>(top);
        if (window && window->isVisible()) {
            if (W *content = qobject_cast<W *>(window->titleBar()->content()))
                found << content;
        }
    }
    return found;
}
