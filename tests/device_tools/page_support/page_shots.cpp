// Pictures of the pages for the docs: quorvex_page_shots <folder> (run under xvfb-run).
// Each page is shown in a frameless window, given a simulated camera on loopback as the
// Configurations tab gives it the current camera, loaded and grabbed.
#include "tests/device_tools/core_support/devicefixtures.h"
#include "tests/device_tools/page_support/eventfixtures.h"
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/page_support/videocamera.h"

#include "device_tools/appsettings.h"
#include "device_tools/formtabparam.h"
#include "device_tools/framelesswindow.h"
#include "device_tools/languageresources.h"
#include "device_tools/pages/event/formparamface.h"
#include "device_tools/pages/event/formparamfacearea.h"
#include "device_tools/pages/event/formparamio.h"
#include "device_tools/pages/event/formparamlcd.h"
#include "device_tools/pages/event/formparamlcdarea.h"
#include "device_tools/pages/event/formparammotion.h"
#include "device_tools/pages/event/formparammotionarea.h"
#include "device_tools/pages/event/formparammotiontime.h"
#include "device_tools/pages/event/formparampid.h"
#include "device_tools/pages/event/formparampidarea.h"
#include "device_tools/pages/event/formparamschedule.h"
#include "device_tools/pages/event/formparamscheduletime.h"
#include "device_tools/pages/event/formparamsmart.h"
#include "device_tools/pages/event/formparamsmartarea.h"
#include "device_tools/pages/event/formparamtrigger.h"
#include "device_tools/pages/export/formparamcustomer.h"
#include "device_tools/pages/export/formparamcustomeroem.h"
#include "device_tools/pages/media/formparamaudio.h"
#include "device_tools/pages/media/formparamimg.h"
#include "device_tools/pages/media/formparammask.h"
#include "device_tools/pages/media/formparamosd.h"
#include "device_tools/pages/media/formparamroi.h"
#include "device_tools/pages/media/formparamstitch.h"
#include "device_tools/pages/media/formparamvideo.h"
#include "device_tools/pages/network/formparamalarmcenter.h"
#include "device_tools/pages/network/formparamdate.h"
#include "device_tools/pages/network/formparamddns.h"
#include "device_tools/pages/network/formparamftp.h"
#include "device_tools/pages/network/formparamhttps.h"
#include "device_tools/pages/network/formparamipfiltering.h"
#include "device_tools/pages/network/formparamnetwork.h"
#include "device_tools/pages/network/formparamport.h"
#include "device_tools/pages/network/formparamsmtp.h"
#include "device_tools/pages/network/formparamuart.h"
#include "device_tools/pages/network/formparamwifi.h"
#include "device_tools/pages/network/formparamwifiap.h"
#include "device_tools/pages/network/formparamwifiapconnect.h"
#include "device_tools/pages/network/formparamwifiscan.h"
#include "device_tools/pages/parampage.h"
#include "device_tools/pages/platform/formparamhik.h"
#include "device_tools/pages/platform/formparammeari.h"
#include "device_tools/pages/platform/formparammobileview.h"
#include "device_tools/pages/platform/formparamonvif.h"
#include "device_tools/pages/platform/formparamrtmp.h"
#include "device_tools/pages/platform/formparamrtp.h"
#include "device_tools/pages/platform/formparamrtsp.h"
#include "device_tools/pages/ptz/formparamdigitalzoom.h"
#include "device_tools/pages/ptz/formparamptz.h"
#include "device_tools/pages/ptz/formparamptzpreset.h"
#include "device_tools/pages/ptz/formparamptzsetup.h"
#include "device_tools/pages/ptz/formparamptztour.h"
#include "device_tools/pages/ptz/formparamptztrack.h"
#include "device_tools/pages/ptz/formparamspecialpreset.h"
#include "device_tools/pages/system/formparamaccount.h"
#include "device_tools/pages/system/formparamautomaintain.h"
#include "device_tools/pages/system/formparaminformation.h"
#include "device_tools/pages/system/formparamnas.h"
#include "device_tools/pages/system/formparampassword.h"
#include "device_tools/pages/system/formparamreboot.h"
#include "device_tools/pages/system/formparamreset.h"
#include "device_tools/pages/system/formparamsd.h"
#include "device_tools/pages/system/formparamupgrade.h"
#include "device_tools/skin/skinloader.h"
#include "device_tools/uihelper.h"
#include "device_tools/video/ffmpegwidget.h"
#include "device_tools/video/formparamtalk.h"

#include "rtsptestserver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTranslator>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

namespace {

// Takes pictures of the device pages and popups and saves them as PNG files in one folder. A
// picture that needs a camera starts a fleet with one simulated camera, gives the page that
// camera's MAC, waits until the page has its data and then grabs the window. Pages with a live
// preview also need an RTSP test server on the camera's address, started first because its port
// goes into the camera's answers. One running index in main gives these cameras their loopback
// addresses. Pictures that fail are counted and turn the exit code to 1, but do not stop the later
// ones.
struct Shot
{
    // Name of the picture inside the output folder; main also uses it to name the page in the
    // warning when the shot fails.
    const char *file;
    const char *title;
    // Creates a new page without a parent. It is called inside Take, after the camera runs, so no
    // page exists before its turn.
    std::function<ParamPage *()> make;
    // Changes the configuration of the simulated camera before it starts, mostly by replacing the
    // answer for one request. Take tests it first, because calling an empty std::function throws.
    std::function<void(SimCameraConfig &)> camera;
    // Window size. A table entry that ends before this field keeps 860 x 560; an entry that wants
    // a step after loading has to write the size as well, since the fields are filled in order.
    QSize size { 860, 560 };
    // Left empty when the loaded page is already the picture. It is skipped when the page did not
    // load.
    std::function<void(ParamPage *)> after; // run on the loaded page before the picture
};

// The page filled from a camera of its own at loopback index; false when it did not load.
bool Take(const Shot &shot, int index, const QDir &out)
{
    // Declared before the window, so it is destroyed after it: the simulated camera outlives the
    // window that shows its data.
    PageFleet fleet;
    // The list holds one loopback index, so the camera is number 0 of this fleet whatever the
    // index is. That is why the MAC is later asked for with 0 and not with the index.
    if (!fleet.Start({ index }, [&](int, SimCameraConfig &config) {
            if (shot.camera)
                shot.camera(config);
        }))
        return false;

    FramelessWindow window;
    ParamPage *page = shot.make();
    window.setContentWidget(page);
    window.setWindowTitle(QString::fromUtf8(shot.title));
    window.resize(shot.size);
    UiHelper::centerWidget(&window);
    window.show();
    // The camera has to be set before the load is asked for, as the request itself carries no
    // camera.
    page->SetMac(fleet.Mac(0));
    emit page->RequestParam();
    const bool loaded = WaitForLoad(*page);
    // The extra step works on the filled page, for example on buttons inside table rows, so it
    // waits for a successful load.
    if (loaded && shot.after)
        shot.after(page);
    // The condition is never true, so the wait runs to its full time limit while the window goes
    // on handling events. The other picture functions pause in the same way.
    WaitFor([] { return false; }, 300); // let the window settle
    // Without a load nothing is written, so a picture from an earlier run stays in the folder and
    // only the return value tells of the failure.
    if (loaded)
        window.grab().save(out.filePath(QString::fromUtf8(shot.file)));
    return loaded;
}

// A popup that needs no camera, in its window as the Search tab shows it, after `before`.
void TakeSimplePopup(QWidget *popup, const QString &title, const QSize &size, const QString &file,
                     const QDir &out, const std::function<void(QWidget *)> &before = {})
{
    FramelessWindow window;
    // The callers pass a popup made with new and no parent. With the window as its parent it is
    // deleted together with the window, which lives on the stack, when this function returns.
    popup->setParent(&window);
    window.setContentWidget(popup);
    window.setWindowTitle(title);
    window.resize(size);
    UiHelper::centerWidget(&window);
    window.show();
    // Runs after the window is shown, in spite of its name: it comes before the picture, not
    // before the popup appears. An empty function is the default and means no step.
    if (before)
        before(popup);
    WaitFor([] { return false; }, 300);
    // There is no camera and so no load to wait for; the picture is taken in any case and nothing
    // is reported back to main.
    window.grab().save(out.filePath(file));
}

// The batch password popup with its rule hint shown.
void TakePasswordPopup(const QDir &out)
{
    // The popup is created without a camera or MAC. The step below fills one field, which is
    // enough to bring the popup into the state to be pictured.
    TakeSimplePopup(new FormParamPassword(nullptr), QStringLiteral("User password settings"), QSize(500, 280),
                    QStringLiteral("batch-password.png"), out, [](QWidget *popup) {
                        // findChild matches both the type and the object name, so this string has
                        // to follow the name in the popup's form. The same holds for the other
                        // findChild calls with a name here.
                        auto *password = popup->findChild<QLineEdit *>(QStringLiteral("lineEdit_password"));
                        password->setText(QStringLiteral("Camera2024"));
                        // setText leaves the cursor at the end of the text; this moves it to after
                        // the fourth character.
                        password->setCursorPosition(4);
                    });
}

// The talk popup as the Search tab opens it, before "OpenTalk".
void TakeTalkPopup(const QDir &out)
{
    // No step is given, so nothing is clicked and the popup is pictured as it looks when first
    // shown.
    TakeSimplePopup(new FormParamTalk(nullptr), QStringLiteral("Talk"), QSize(450, 350),
                    QStringLiteral("talk-popup.png"), out);
}

// The firmware-upgrade page on its own, a package chosen.
void TakeUpgradePage(const QDir &out)
{
    // Works without a simulated camera and returns nothing, so this picture does not count towards
    // the exit code.
    FramelessWindow window;
    auto *page = new FormParamUpgrade(&window);
    window.setContentWidget(page);
    window.setWindowTitle(QStringLiteral("Firmware Upgrade"));
    window.resize(860, 300);
    UiHelper::centerWidget(&window);
    window.show();
    auto *path = page->findChild<QLineEdit *>(QStringLiteral("lineEdit_update_file"));
    // Only the text of the field is set. No file is created or opened here, so the path, which
    // starts at the user's home folder, need not exist.
    path->setText(QDir::home().filePath(QStringLiteral("Documents/IPC-B2040_V1.0.3.30.dev")));
    // setText scrolls a long text to its end; moving the cursor to 0 shows the path from its
    // beginning.
    path->setCursorPosition(0);
    WaitFor([] { return false; }, 300);
    window.grab().save(out.filePath(QStringLiteral("upgrade-page.png")));
}

// The Configurations tab with a camera selected and the page P shown in its group, loaded; ready
// (when given) says when the picture may be taken. False when the page did not load.
template<class P>
bool TakeTab(int index, const QDir &out, const QString &file,
             const std::function<void(SimCameraConfig &)> &camera, const std::function<bool(P *)> &ready = {})
{
    // As in Take, the fleet comes before the window so that the camera is still there while the
    // tab is torn down.
    PageFleet fleet;
    // Unlike in Take, the function is called without a test, so callers have to pass one, if need
    // be with an empty body.
    if (!fleet.Start({ index }, [&](int, SimCameraConfig &config) { camera(config); }))
        return false;

    FramelessWindow window;
    auto *tab = new FormTabParam;
    window.setContentWidget(tab);
    window.setWindowTitle(QStringLiteral("Configurations"));
    window.resize(1200, 820);
    UiHelper::centerWidget(&window);
    window.show();
    // Puts the camera in the tab's device tree, from which the item is picked next; a tree without
    // it would have no child to select.
    tab->AddOrUpdateDevice(fleet.Mac(0));
    auto *tree = tab->findChild<QTreeWidget *>(QStringLiteral("treeWidget_device"));
    // The tree has two levels: the first top-level item holds the devices, and its first child is
    // the camera just added, the only one in this new tab.
    QTreeWidgetItem *item = tree->topLevelItem(0)->child(0);
    tree->setCurrentItem(item);
    // setCurrentItem changes the selection but does not emit itemClicked, so the signal is emitted
    // by hand for the code that acts on a click.
    emit tree->itemClicked(item, 0);
    // Gives the tab time to act on the click before a page is looked up and brought to the front.
    WaitFor([] { return false; }, 300);

    // Show the page's tab in its group, and the group.
    auto *page = tab->findChild<P *>();
    // Climbs from the page to the tab and brings each tab on the way to the front. For a page in
    // an inner tab widget that itself sits in a group's tab, the first hit selects the page in the
    // inner widget and a later one selects the group in the outer one.
    for (QWidget *w = page; w && w != tab; w = w->parentWidget()) {
        // QTabWidget keeps its pages in a QStackedWidget of its own, so a tab page has the stack
        // as parent and the tab widget as grandparent. Both are checked; a plain stacked widget
        // outside a tab widget is passed over and keeps its current page.
        auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget());
        if (auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr)
            tabs->setCurrentWidget(w);
    }
    // The readiness check is asked only after the load, and then again and again until it holds or
    // the time is up. A check that also clicks something therefore has to remember that it did, as
    // the callers below do with a flag.
    const bool loaded = WaitForLoad(*page)
        && (!ready || WaitFor([&] { return ready(page); }));
    WaitFor([] { return false; }, 300); // let the window settle
    if (loaded)
        window.grab().save(out.filePath(file));
    return loaded;
}

// The video page for a camera of two channels and three streams.
bool TakeVideoTab(int index, const QDir &out)
{
    // The page type has to be written out: no argument here names it in a form the compiler could
    // deduce it from. Without a readiness check the picture is taken as soon as the page has
    // loaded.
    return TakeTab<FormParamVideo>(index, out, QStringLiteral("video-page.png"), [](SimCameraConfig &config) {
        config.channelCount = 2;
        config.capabilities[QStringLiteral("sys_cap_sensorcrop")] = QStringLiteral("1");
        VideoCamera::Setup(config);
    });
}

// The image page of a camera with both lights whose RTSP port is the test server's on the
// camera's address: the preview playing, the header's section open; day switches the page to
// "Day profile" first.
bool TakeImageTab(int index, const QDir &out, const QString &file, const char *header, bool day)
{
    // The server has to listen where the simulated camera lives, since the camera's answer hands
    // out a port and no address. The last part of the address is the index plus 2: index 98 gives
    // 98 + 2 = 100.
    const QString ip = QStringLiteral("127.0.0.%1").arg(2 + index);
    RtspTestServer server(ip, QStringLiteral("admin"), QStringLiteral("secret"));
    // Started before TakeTab, because the port is read when the camera's answers are put together.
    // The server is a local of this function, so it runs until the picture is taken.
    if (!server.start()) {
        qWarning("%s: %s", qPrintable(file), qPrintable(server.error()));
        return false;
    }
    // Shared by the repeated calls of the readiness check below, so that the header is clicked
    // once and not on each call.
    bool opened = false;
    return TakeTab<FormParamImg>(
        index, out, file,
        [&](SimCameraConfig &config) {
            config.abilityLists[QStringLiteral("ae")]
                = QStringList { QStringLiteral("1"), QStringLiteral("2") };
            QStringList shutters;
            // Offers the shutter codes 1 to 19 as strings, the form in which an ability list holds
            // its entries.
            for (int code = 1; code <= 19; ++code)
                shutters << QString::number(code);
            config.abilityLists[QStringLiteral("shutter")] = shutters;
            // A fixture body is keyed by the path and query of the request and is the camera's
            // whole answer to it, so it has to be a complete XML document.
            config.fixtureBodies[QStringLiteral("/cgi/devicemanage.cgi?get=sysinfo")]
                = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<sysinfo channelnum=\"1\" "
                  "streamnum=\"3\" "
                  "facetype=\"6\" />\n</root>\n";
            // Points the page at the test server: the port is the one the server really listens
            // on, so no fixed port has to be free.
            config.fixtureBodies[QStringLiteral("/cgi/network.cgi?get=rtsp")]
                = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<rtsp port=\""
                + QByteArray::number(server.port()) + "\" />\n</root>\n";
        },
        [&](FormParamImg *page) {
            // One call does not finish this block when the profile changes. The first call sets
            // the profile; later ones find it set, wait until the page is loaded again and its
            // frame enabled, and then click the header.
            if (!opened && page->IsLoaded()) {
                auto *profile = page->findChild<QComboBox *>(QStringLiteral("comboBox_profile"));
                // The test on the current index keeps later calls from setting the profile again;
                // with day false the profile is left as the camera gave it.
                if (day && profile->currentIndex() != 1)
                    profile->setCurrentIndex(1);
                // The mode change reads the camera again before the headers take clicks.
                if (!page->findChild<QWidget *>(QStringLiteral("frame_img"))->isEnabled())
                    return false;
                // The header's object name comes from the caller, so one function serves the
                // pictures of different sections.
                page->findChild<QAbstractButton *>(QLatin1String(header))->click();
                opened = true;
            }
            // Until the header is clicked a playing preview does not count, or the picture could
            // show the section still closed.
            if (!opened)
                return false;
            FFmpegWidget *preview = page->Preview();
            // A picture may be held in either of two places, so one of them being filled is enough
            // to say that the preview shows something.
            return preview && (!preview->getImage().isNull() || !preview->presentedPicture().isNull());
        });
}

// The OSD page of a camera whose RTSP port is the test server's on its address: the title and time
// section open and the boxes of four elements over the playing picture.
bool TakeOsdTab(int index, const QDir &out)
{
    // Same address rule as for the image page: index 100 gives the last part 102, shared by the
    // camera and the server.
    const QString ip = QStringLiteral("127.0.0.%1").arg(2 + index);
    RtspTestServer server(ip, QStringLiteral("admin"), QStringLiteral("secret"));
    if (!server.start()) {
        qWarning("osd-page.png: %s", qPrintable(server.error()));
        return false;
    }
    // Keeps the section header from being clicked again on later calls of the readiness check.
    bool opened = false;
    return TakeTab<FormParamOsd>(
        index, out, QStringLiteral("osd-page.png"),
        [&](SimCameraConfig &config) {
            config.firmware = QStringLiteral("V1.0.4.5-build:20250901000000");
            // The date, title, first custom text and alarm elements are on and give the four
            // boxes; the second custom text is off and gives none.
            config.fixtureBodies[QStringLiteral("/cgi/media.cgi?get=osd")] = eventfixtures::Document(
                "<osd ch=\"0\" key=\"0\" date_type=\"1\" font_size=\"0\" transparency=\"0\" "
                "transparencybg=\"0\" hoursystem=\"0\" rotate=\"0\" fontinvertcolorhigh=\"0\" "
                "fontinvertcolorlow=\"0\">\n"
                "<date on=\"1\" bmp=\"0\" x=\"3\" y=\"4\" width=\"30\" height=\"5\" "
                "color=\"8\"><![CDATA[]]></date>\n"
                "<title on=\"1\" bmp=\"0\" x=\"70\" y=\"85\" width=\"20\" height=\"5\" color=\"8\">"
                "<![CDATA[Entrance]]></title>\n"
                "<custom1 on=\"1\" bmp=\"0\" x=\"3\" y=\"80\" width=\"20\" height=\"5\" color=\"2\">"
                "<![CDATA[Gate A]]></custom1>\n"
                "<custom2 on=\"0\" bmp=\"0\" x=\"3\" y=\"88\" width=\"20\" height=\"5\" color=\"8\">"
                "<![CDATA[]]></custom2>\n"
                "<alarm on=\"1\" bmp=\"0\" x=\"45\" y=\"45\" width=\"10\" height=\"5\" color=\"2\">"
                "<![CDATA[]]></alarm>\n</osd>\n");
            config.fixtureBodies[QStringLiteral("/cgi/devicemanage.cgi?get=sysinfo")]
                = eventfixtures::Document("<sysinfo channelnum=\"1\" streamnum=\"3\" facetype=\"6\" />\n");
            // The server's real port goes into the camera's answer, so the preview connects to the
            // test stream.
            config.fixtureBodies[QStringLiteral("/cgi/network.cgi?get=rtsp")]
                = eventfixtures::Document("<rtsp port=\"" + QByteArray::number(server.port()) + "\" />\n");
        },
        [&](FormParamOsd *page) {
            // The click waits for the load, while the preview may start before or after it; the
            // picture needs both.
            if (!opened && page->IsLoaded()) {
                page->findChild<QAbstractButton *>(QStringLiteral("pushButton_sys"))->click();
                opened = true;
            }
            FFmpegWidget *preview = page->Preview();
            return opened && preview
                && (!preview->getImage().isNull() || !preview->presentedPicture().isNull());
        });
}

// The PTZ Control page of a camera with auto tracking on, every PTZ feature, presets, tours and
// tracks, whose RTSP port is the test server's on its address, on its sub-tab (0 Preset, 1 Tour,
// 2 Track); act runs once on the loaded tab. Grabbed once the picture plays and ready holds.
bool TakePtzTab(int index, const QDir &out, const QString &file, int subTab,
                const std::function<void(FormParamPtz *)> &act = {},
                const std::function<bool(FormParamPtz *)> &ready = {})
{
    // Camera and server share one address, found from the index as on the other live pages.
    const QString ip = QStringLiteral("127.0.0.%1").arg(2 + index);
    RtspTestServer server(ip, QStringLiteral("admin"), QStringLiteral("secret"));
    if (!server.start()) {
        qWarning("%s: %s", qPrintable(file), qPrintable(server.error()));
        return false;
    }
    // Makes act a one-time step. The check below runs many times, and a second run would, for
    // example, add another tour.
    bool acted = false;
    return TakeTab<FormParamPtz>(
        index, out, file,
        [&](SimCameraConfig &config) {
            config.capabilities[QStringLiteral("sys_cap_ptzcfg")] = QStringLiteral("62");
            config.fixtureBodies[QStringLiteral("/cgi/ptz.cgi?get=ptz")] = eventfixtures::Document(
                "<ptz ch=\"0\" address=\"1\" watchtime=\"30000\" autotrackenable=\"1\" />\n");
            // The preset ids have gaps on purpose of the later steps: the tour picture picks 5, 2
            // and 9, which have to be in this list to be selectable.
            config.fixtureBodies[QStringLiteral("/cgi/ptz.cgi?get=preset")]
                = eventfixtures::Document("<preset id=\"1\" name=\"Gate\" chn=\"0\" type=\"0\" />\n"
                                          "<preset id=\"2\" name=\"Parking\" chn=\"0\" type=\"0\" />\n"
                                          "<preset id=\"5\" name=\"Loading bay\" chn=\"0\" type=\"0\" />\n"
                                          "<preset id=\"9\" name=\"Fence north\" chn=\"0\" type=\"0\" />\n");
            // The stored tour visits presets 1 and 2, both present in the preset answer above.
            config.fixtureBodies[QStringLiteral("/cgi/ptz.cgi?get=tour")] = eventfixtures::Document(
                "<tour id=\"0\">\n<point used=\"1\" preset_index=\"1\" timein_terval=\"10\" />\n"
                "<point used=\"1\" preset_index=\"2\" timein_terval=\"10\" />\n</tour>\n");
            // Two stored tracks with the ids 0 and 3, so the ids are not simply row numbers.
            config.fixtureBodies[QStringLiteral("/cgi/ptz.cgi?get=track")]
                = eventfixtures::Document("<track id=\"0\" timein_terval=\"10\" />\n"
                                          "<track id=\"3\" timein_terval=\"10\" />\n");
            config.fixtureBodies[QStringLiteral("/cgi/devicemanage.cgi?get=sysinfo")]
                = eventfixtures::Document("<sysinfo channelnum=\"1\" streamnum=\"3\" />\n");
            config.fixtureBodies[QStringLiteral("/cgi/network.cgi?get=rtsp")]
                = eventfixtures::Document("<rtsp port=\"" + QByteArray::number(server.port()) + "\" />\n");
        },
        [&](FormParamPtz *page) {
            auto *tabs = page->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
            // After a switch the check gives up for this round, so the sub-tab has a chance to
            // start its own load before it is judged. On the next round the index matches and the
            // check goes on.
            if (tabs->currentIndex() != subTab) {
                tabs->setCurrentIndex(subTab);
                return false;
            }
            // The sub-tab is a page of its own with its own loaded state, so the load of the
            // surrounding page, which TakeTab has already waited for, is not enough.
            auto *tab = qobject_cast<ParamPage *>(tabs->currentWidget());
            if (!tab || !tab->IsLoaded())
                return false;
            if (!acted && act)
                act(page);
            // Set even when no act was given, which has no effect then. It is set after the call,
            // so the readiness below is judged only once the step has run.
            acted = true;
            FFmpegWidget *preview = page->Preview();
            // The picture test comes first; the caller's own condition is asked only while the
            // preview has a picture.
            return preview && (!preview->getImage().isNull() || !preview->presentedPicture().isNull())
                && (!ready || ready(page));
        });
}

// A media page P over the live picture of a camera whose RTSP port is the test server's on its
// address; grabbed once the picture plays.
template<class P>
bool TakeLiveTab(int index, const QDir &out, const QString &file,
                 const std::function<void(SimCameraConfig &)> &camera)
{
    // Computed as on the other live pages, so that the camera's address and the server's are the
    // same.
    const QString ip = QStringLiteral("127.0.0.%1").arg(2 + index);
    RtspTestServer server(ip, QStringLiteral("admin"), QStringLiteral("secret"));
    if (!server.start()) {
        qWarning("%s: %s", qPrintable(file), qPrintable(server.error()));
        return false;
    }
    return TakeTab<P>(
        index, out, file,
        [&](SimCameraConfig &config) {
            // The answers common to the live pages are set first and the caller's function runs
            // last, so a page can add to them or replace one of them.
            config.fixtureBodies[QStringLiteral("/cgi/devicemanage.cgi?get=sysinfo")]
                = eventfixtures::Document("<sysinfo channelnum=\"2\" streamnum=\"3\" facetype=\"6\" />\n");
            config.fixtureBodies[QStringLiteral("/cgi/network.cgi?get=rtsp")]
                = eventfixtures::Document("<rtsp port=\"" + QByteArray::number(server.port()) + "\" />\n");
            camera(config);
        },
        [](P *page) {
            FFmpegWidget *preview = page->Preview();
            // Needs nothing but a picture: TakeTab has already waited for the page's load before
            // it asks.
            return preview && (!preview->getImage().isNull() || !preview->presentedPicture().isNull());
        });
}

// The mask, region and stitching pages, each with its rectangle or range over the picture; a
// warning names each page that did not load or play. The demo's cameras have no stitching lens, so
// with them the stitching page is left out.
bool TakeRectTabs(int &index, const QDir &out)
{
    // The index is taken by reference and moves on by one for each camera used, so main continues
    // with the next free one: 101 becomes 104 with the stitching page and 103 without it. The
    // three results are stored one by one, so a failed page does not keep the later ones from
    // being pictured.
    const bool mask = TakeLiveTab<FormParamMask>(
        index++, out, QStringLiteral("privacy-mask-page.png"), [](SimCameraConfig &config) {
            config.channelCount = 2;
            // One area on channel 0 with its switch on, so the page has a rectangle to draw over
            // the preview.
            config.fixtureBodies[QStringLiteral("/cgi/media.cgi?get=mask")]
                = eventfixtures::Document("<mask ch=\"0\" on=\"1\">\n<area x=\"55\" y=\"15\" "
                                          "width=\"30\" height=\"25\" />\n</mask>\n");
        });
    const bool roi = TakeLiveTab<FormParamRoi>(
        index++, out, QStringLiteral("roi-page.png"), [](SimCameraConfig &config) {
            // The region belongs to stream 1 of channel 0 and is on, which gives the page a
            // rectangle to show.
            config.fixtureBodies[QStringLiteral("/cgi/media.cgi?get=roi")]
                = eventfixtures::Document("<roi ch=\"0\" stream=\"1\" on=\"1\">\n<area x=\"20\" "
                                          "y=\"30\" width=\"40\" height=\"35\" />\n</roi>\n");
        });
    // With the demo's settings the left side is true and the rest is not run: the page counts as
    // done, no camera is started and the index stays where it is.
    const bool stitch
        = PageFleet::SettingsOnly()
        || TakeLiveTab<FormParamStitch>(
              index++, out, QStringLiteral("stitch-page.png"), [](SimCameraConfig &config) {
                  config.firmware = QStringLiteral("V1.0.4.5-build:20250901000000");
                  // The page is offered a stitching camera with a distance range from 100 to
                  // 20000, given as capability strings.
                  config.capabilities[QStringLiteral("sys_cap_stitchcfg")] = QStringLiteral("1");
                  config.capabilities[QStringLiteral("sys_cap_stitch_distance_min")] = QStringLiteral("100");
                  config.capabilities[QStringLiteral("sys_cap_stitch_distance_max")]
                      = QStringLiteral("20000");
              });
    const std::pair<bool, const char *> pages[]
        = { { mask, "privacy-mask-page.png" }, { roi, "roi-page.png" }, { stitch, "stitch-page.png" } };
    for (const auto &page : pages) {
        // The warnings are given here because the caller gets a single result: main adds one
        // failure even when two of these pages fail.
        if (!page.first)
            qWarning("%s: the page did not load or play", page.second);
    }
    return mask && roi && stitch;
}

// An area editor in its "Area" window at half the width and 0.6 of the height of a 1920 x 1080
// screen, for a camera whose RTSP port is the test server's on its address; grabbed once the
// picture plays.
template<class Editor>
bool TakeAreaEditor(int index, const QString &file, const QDir &out, const QByteArray &getKey,
                    const QByteArray &answer, const std::function<void(Editor *)> &after = {},
                    const QSize &size = QSize(960, 648))
{
    // The server takes the address the camera will get from the same index. It is declared before
    // the fleet and the window and so outlives both.
    const QString ip = QStringLiteral("127.0.0.%1").arg(2 + index);
    RtspTestServer server(ip, QStringLiteral("admin"), QStringLiteral("secret"));
    if (!server.start()) {
        qWarning("%s: %s", qPrintable(file), qPrintable(server.error()));
        return false;
    }
    PageFleet fleet;
    if (!fleet.Start({ index }, [&](int, SimCameraConfig &config) {
            // The caller chooses the request and its answer, which lets one function serve editors
            // that read different records.
            config.fixtureBodies[QString::fromLatin1(getKey)] = answer;
            // The list of abilities is part of the key, in this order, so the key has to match the
            // query the editor sends letter for letter.
            config.fixtureBodies[QStringLiteral("/cgi/ability.cgi?ability=ai_vg,ai_region,ai_face,ai_pv,"
                                                "ai_face_recognition,ai_pet")]
                = eventfixtures::Document("<ai_vg>1</ai_vg><ai_region>1</ai_region><ai_face>1</ai_face>"
                                          "<ai_pv>1</ai_pv><ai_face_recognition>0</ai_face_recognition>"
                                          "<ai_pet>1</ai_pet>\n");
            config.fixtureBodies[QStringLiteral("/cgi/network.cgi?get=rtsp")]
                = eventfixtures::Document("<rtsp port=\"" + QByteArray::number(server.port()) + "\" />\n");
        }))
        return false;
    FramelessWindow window;
    auto *editor = new Editor(nullptr);
    window.setContentWidget(editor);
    window.setWindowTitle(QStringLiteral("Area"));
    // With the editor's size fixed, the preview has the same shape in every run and clicks given
    // as shares of its size land in the same places.
    editor->setFixedSize(size);
    // The window is a little larger than the editor, to hold its own frame: 960 x 648 gives a
    // window of 962 x 690.
    window.resize(size.width() + 2, size.height() + 42);
    UiHelper::centerWidget(&window);
    window.show();
    window.setDialogMode();
    // Hands over the camera and channel 0 together; no separate request for the load is made here,
    // unlike for the pages in Take.
    editor->SetMacChannel(fleet.Mac(0), 0);
    // Waits for the settings and the picture together, with a limit of its own that leaves time
    // for the stream to start.
    const bool shown = WaitFor(
        [&] {
            FFmpegWidget *preview = editor->Preview();
            return editor->IsLoaded()
                && (!preview->getImage().isNull() || !preview->presentedPicture().isNull());
        },
        45000);
    // Drawing waits until the record is loaded, because the steps choose a rule of that record and
    // then draw on it.
    if (shown && after)
        after(editor);
    WaitFor([] { return false; }, 500); // let the window settle
    if (shown)
        window.grab().save(out.filePath(file));
    return shown;
}

// The human/vehicle area editor with its settings and a stored area.
bool TakeHumanVehicleArea(int index, const QDir &out)
{
    // Four corners in the order of their ids, which is the order in which the outline is drawn.
    const QByteArray points = "<point id=\"0\" x=\"20\" y=\"30\" /><point id=\"1\" x=\"75\" y=\"25\" />"
                              "<point id=\"2\" x=\"85\" y=\"80\" /><point id=\"3\" x=\"30\" y=\"85\" />";
    // The record has one stored polygon and eight action entries of -1, that is, no linked action.
    // Nothing is drawn by hand, so no step is passed.
    return TakeAreaEditor<FormParamSmartArea>(
        index, QStringLiteral("human-vehicle-area-editor.png"), out, "/cgi/ai.cgi?get=perimeter",
        eventfixtures::Document("<perimeter ch=\"0\" on=\"1\" drawline_flag=\"1\" sensitivity=\"60\" "
                                "score=\"0.55\" detect_type=\"38\" leave_interval=\"10\">\n"
                                + eventfixtures::Links(eventfixtures::NoLinks()) + "<polygon id=\"0\">"
                                + points + "</polygon>\n</perimeter>\n"));
}

// The intrusion area editor with a polygon drawn on its empty second rule.
bool TakeIntrusionArea(int index, const QDir &out)
{
    // The first rule holds a stored triangle and the second is enabled but has no points, which
    // leaves it free for the drawing step.
    return TakeAreaEditor<FormParamPidArea>(
        index, QStringLiteral("intrusion-area-editor.png"), out, "/cgi/ai.cgi?get=perimeterintrusion",
        eventfixtures::Document("<perimeterintrusion ch=\"0\" on=\"1\" score=\"0.50\" leave_interval=\"5\">\n"
                                + eventfixtures::Links(eventfixtures::NoLinks())
                                + "<polygon id=\"0\" enable=\"1\" detect_type=\"6\"><point id=\"0\" x=\"10\" "
                                  "y=\"10\" /><point id=\"1\" x=\"50\" y=\"10\" /><point id=\"2\" x=\"50\" "
                                  "y=\"50\" /></polygon>\n"
                                + "<polygon id=\"1\" enable=\"1\" detect_type=\"14\"></polygon>\n"
                                + "</perimeterintrusion>\n"),
        [](FormParamPidArea *editor) {
            // The second rule is chosen before the clicks, so that the new corners go to it and
            // not to the stored triangle of the first.
            editor->findChild<QComboBox *>(QStringLiteral("comboBox_rule"))->setCurrentIndex(1);
            FFmpegWidget *preview = editor->Preview();
            // Corners as shares of the preview's width and height, so the shape does not depend on
            // the size in pixels. On a preview of 800 x 450, the first corner, 0.25 and 0.3,
            // becomes the point (200, 135).
            const QList<QPointF> share {
                { 0.25, 0.3 }, { 0.7, 0.2 }, { 0.8, 0.75 }, { 0.45, 0.85 }, { 0.2, 0.65 }
            };
            for (const QPointF &at : share) {
                const QPoint point(int(at.x() * preview->width()), int(at.y() * preview->height()));
                // The last two button arguments differ in meaning: the button that caused the
                // event and the buttons held after it. A press names the left button in both.
                QMouseEvent press(QEvent::MouseButtonPress, point, preview->mapToGlobal(point),
                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                // sendEvent handles the event before it returns, so the event may live on the
                // stack and the corners arrive in the order of the list.
                QApplication::sendEvent(preview, &press);
                // On the release the left button is still the cause, but none is held any more.
                QMouseEvent release(QEvent::MouseButtonRelease, point, preview->mapToGlobal(point),
                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(preview, &release);
            }
            // Comes after all five corners, so the right button acts on the complete outline.
            QMouseEvent right(QEvent::MouseButtonPress, QPoint(5, 5), preview->mapToGlobal(QPoint(5, 5)),
                              Qt::RightButton, Qt::RightButton, Qt::NoModifier);
            QApplication::sendEvent(preview, &right);
        });
}

// A press, moves with the left button held and a release on a preview, at shares of its size.
void DragOn(FFmpegWidget *preview, const QPointF &from, const QPointF &to)
{
    // Shares become pixels by cutting off the fraction. On a preview of 800 x 400, a drag from
    // (0.15, 0.7) to (0.85, 0.35) starts at (120, 280) and ends at (680, 140).
    const QPoint a(int(from.x() * preview->width()), int(from.y() * preview->height()));
    const QPoint b(int(to.x() * preview->width()), int(to.y() * preview->height()));
    // Sends one event at once and waits for its handling, with the global position worked out from
    // the same point so that the two agree.
    const auto send
        = [preview](QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons buttons) {
              QMouseEvent event(type, at, preview->mapToGlobal(at), button, buttons, Qt::NoModifier);
              QApplication::sendEvent(preview, &event);
          };
    send(QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
    // Moves have no button that caused them, hence NoButton, but carry the held left button; a
    // widget tells a drag from a plain move by it. The stop halfway, (400, 210) in the example
    // above, gives the drag more than one move.
    send(QEvent::MouseMove, (a + b) / 2, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton);
    // The release is at the point of the last move, so the drag ends where it was last drawn.
    send(QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
}

// The crossing-line editor with a line drawn on its empty second rule, crossed "B->A".
bool TakeCrossLineArea(int index, const QDir &out)
{
    // Both ends at -1 stand for a line that has not been drawn, so the second rule is enabled but
    // empty.
    const QByteArray empty = "<start_point x=\"-1\" y=\"-1\" /><end_point x=\"-1\" y=\"-1\" />";
    return TakeAreaEditor<FormParamLcdArea>(
        index, QStringLiteral("cross-line-area-editor.png"), out, "/cgi/ai.cgi?get=linecrossing",
        eventfixtures::Document("<linecrossing ch=\"0\" on=\"1\" score=\"0.50\" leave_interval=\"5\">\n"
                                + eventfixtures::Links(eventfixtures::NoLinks())
                                + "<line id=\"0\" enable=\"1\" double_direct=\"2\" detect_type=\"6\">"
                                  "<start_point x=\"50\" y=\"10\" /><end_point x=\"50\" y=\"90\" /></line>\n"
                                + "<line id=\"1\" enable=\"1\" double_direct=\"0\" detect_type=\"6\">" + empty
                                + "</line>\n</linecrossing>\n"),
        [](FormParamLcdArea *editor) {
            // Rule, line, direction, in this order: the drag and the direction both go to the
            // chosen rule, so choosing it later would change the stored line of the first rule
            // instead.
            editor->findChild<QComboBox *>(QStringLiteral("comboBox_rule"))->setCurrentIndex(1);
            DragOn(editor->Preview(), { 0.15, 0.7 }, { 0.85, 0.35 });
            // The second entry of the direction list is the one the picture shows; it is set by
            // position and so depends on the order of the entries.
            editor->findChild<QComboBox *>(QStringLiteral("comboBox_direct"))->setCurrentIndex(1);
        });
}

// The motion grid editor with a block of cells marked by a drag.
bool TakeMotionArea(int index, const QDir &out)
{
    QByteArray grid;
    // The grid has 396 cells, 22 in a row and 18 rows, with two characters per cell. i / 22 is the
    // row and i % 22 the column, so rows 12 to 17 are marked in columns 0 to 5. Cell 264 is row
    // 12, column 0 and gets "01"; cell 270 is column 6 of the same row and gets "00".
    for (int i = 0; i < 396; ++i)
        grid += (i / 22 >= 12 && i % 22 < 6) ? "01" : "00";
    // The stored grid is part of the record, so the editor opens with a marked block at the lower
    // left before anything is drawn.
    return TakeAreaEditor<FormParamMotionArea>(
        index, QStringLiteral("motion-area-editor.png"), out, "/cgi/event.cgi?get=motion",
        eventfixtures::Document("<motion ch=\"0\" on=\"1\" sensitivity=\"60\" threshold=\"20\" "
                                "persistent=\"10000\">\n<block>"
                                + grid + "</block>\n" + eventfixtures::Links(eventfixtures::NoLinks())
                                + "</motion>\n"),
        [](FormParamMotionArea *editor) {
            // The drag stays clear of the stored block: it starts at 0.45 of the width and ends at
            // 0.55 of the height, while the block fills 6 of 22 columns from the left and begins
            // at row 12 of 18.
            DragOn(editor->Preview(), { 0.45, 0.2 }, { 0.8, 0.55 });
        },
        QSize(960, 540));
}

// A popup of the Search tab at 1280 x 720 for a camera of its own, grabbed once ready says so.
template<class Popup>
bool TakePopup(int index, const char *title, const QString &file, const QDir &out,
               const std::function<void(SimCameraConfig &)> &camera,
               const std::function<bool(Popup *)> &ready)
{
    // Starts one camera, so Mac(0) below is that camera. The camera function is called without a
    // test and has to be given.
    PageFleet fleet;
    if (!fleet.Start({ index }, [&](int, SimCameraConfig &config) { camera(config); }))
        return false;
    FramelessWindow window;
    auto *popup = new Popup(nullptr);
    window.setContentWidget(popup);
    window.setWindowTitle(QString::fromUtf8(title));
    popup->setFixedSize(1280, 720);
    window.resize(1280, 720);
    UiHelper::centerWidget(&window);
    window.show();
    // Setting the camera is the last step before the wait; the popup is given no separate load
    // request here.
    popup->SetMac(fleet.Mac(0));
    // There is no general load test for a popup, so the caller's check decides alone. It is called
    // repeatedly and may also press something, if it makes sure not to undo it on the next call.
    const bool shown = WaitFor([&] { return ready(popup); });
    WaitFor([] { return false; }, 300); // let the window settle
    if (shown)
        window.grab().save(out.filePath(file));
    return shown;
}

// A page loaded from a camera of its own, the popup that open opens from it, grabbed once ready
// says so.
template<class Popup>
bool TakePagePopup(int index, const QString &file, const QDir &out, const std::function<ParamPage *()> &make,
                   const std::function<void(SimCameraConfig &)> &camera,
                   const std::function<void(ParamPage *)> &open, const std::function<bool(Popup *)> &ready)
{
    PageFleet fleet;
    if (!fleet.Start({ index }, [&](int, SimCameraConfig &config) { camera(config); }))
        return false;
    FramelessWindow window;
    // The page has to be a real, loaded one, because the popup is opened through it rather than
    // created here.
    ParamPage *page = make();
    window.setContentWidget(page);
    window.resize(860, 600);
    window.show();
    page->SetMac(fleet.Mac(0));
    emit page->RequestParam();
    // Without a loaded page the popup is not opened at all; the function returns and leaves no
    // picture.
    if (!WaitForLoad(*page))
        return false;
    open(page);
    Popup *popup = nullptr;
    // The popup may appear only some time after the click, so the open ones are looked up afresh
    // on each call. The pointer is then either null or from the latest look, and a true result
    // means that it is set.
    const bool shown = WaitFor([&] {
        const QList<Popup *> open = OpenPopups<Popup>();
        popup = open.isEmpty() ? nullptr : open.first();
        return popup && ready(popup);
    });
    WaitFor([] { return false; }, 300); // let the window settle
    // Grabs the popup's own top-level window, not the page's window declared above.
    if (shown)
        popup->window()->grab().save(out.filePath(file));
    return shown;
}

// The same for the popup that a button of the page opens.
template<class Popup>
bool TakePagePopup(int index, const QString &file, const QDir &out, const std::function<ParamPage *()> &make,
                   const std::function<void(SimCameraConfig &)> &camera, const char *button,
                   const std::function<bool(Popup *)> &ready)
{
    // Turns the button's object name into a function and hands it to the other overload. The
    // compiler tells the two apart by this argument: a string cannot be called and so does not
    // convert to the function type.
    const auto click = [button](ParamPage *page) {
        page->findChild<QAbstractButton *>(QString::fromLatin1(button))->click();
    };
    return TakePagePopup<Popup>(index, file, out, make, camera, click, ready);
}

// The motion schedule of a working week, opened from the motion page.
bool TakeMotionSchedule(int index, const QDir &out)
{
    using namespace eventfixtures;
    // Segment 0 is day 7 and starts and ends at hour 0, so that day stays empty. Its id differs
    // from its day; for the other days the two are the same.
    QByteArray week = Segment(0, 7, 0, 0);
    // Days 1 to 5 run from 8 to 18 and day 6, added after the loop, from 9 to 13. That makes seven
    // segments, one for each day.
    for (int day = 1; day <= 5; ++day)
        week += Segment(day, day, 8, 18);
    week += Segment(6, 6, 9, 13);
    return TakePagePopup<FormParamMotionTime>(
        index, QStringLiteral("schedule-editor.png"), out, [] { return new FormParamMotion(nullptr); },
        [&week](SimCameraConfig &config) {
            // The week is written into the motion record itself, after the eight empty action
            // entries, so the page and the editor it opens are served by the same request.
            config.fixtureBodies[QStringLiteral("/cgi/event.cgi?get=motion")] = Document(
                "<motion ch=\"0\" on=\"1\" sensitivity=\"50\" threshold=\"10\" persistent=\"10000\">\n"
                + Links(NoLinks()) + week + "</motion>\n");
        },
        "pushButton_time", [](FormParamMotionTime *editor) { return editor->IsLoaded(); });
}

// The editor of the second arming scheme with its week and linked actions.
bool TakeSchemeEditor(int index, const QDir &out)
{
    using namespace eventfixtures;
    QByteArray week;
    // Seven segments with ids 0 to 6, where id 0 stands for day 7. Ids 0 and 6 get the short
    // hours: 0 gives day 7 from 10 to 16, 3 gives day 3 from 7 to 20, 6 gives day 6 from 10 to 16.
    for (int day = 0; day < 7; ++day)
        week += day == 0 || day == 6 ? Segment(day, day == 0 ? 7 : day, 10, 16) : Segment(day, day, 7, 20);
    return TakePagePopup<FormParamScheduleTime>(
        index, QStringLiteral("arming-scheme-editor.png"), out, [] { return new FormParamSchedule(nullptr); },
        [&week](SimCameraConfig &config) {
            // The scheme links actions 0 and 2 by their place in the list of eight; -1 leaves a
            // place unlinked.
            config.fixtureBodies[QStringLiteral("/cgi/event.cgi?get=scheme")]
                = Document("<scheme ch=\"0\" on=\"1\" name=\"Office hours\" type=\"0\">\n"
                           + Links({ 0, -1, 2, -1, -1, -1, -1, -1 }) + week + "</scheme>\n");
            // Both linked actions have to be valid here to have a name. Indexes 0, 1, 2 and 4 are
            // valid; Actions writes the other four as not valid.
            config.fixtureBodies[QStringLiteral("/cgi/event.cgi?get=action")]
                = Actions({ { 0, 1, "snapshot" }, { 1, 2, "record" }, { 2, 4, "relay" }, { 4, 7, "voice" } });
        },
        [](ParamPage *page) {
            auto *table = page->findChild<QTableView *>(QStringLiteral("tableView"));
            // The button sits in the table as an index widget, so it is reached through the
            // model's index for the first row and third column and not by an object name.
            qobject_cast<QAbstractButton *>(table->indexWidget(table->model()->index(0, 2)))->click();
        },
        [](FormParamScheduleTime *editor) { return editor->IsLoaded(); });
}

// The station's site survey listing five access points.
bool TakeWifiScan(int index, const QDir &out)
{
    return TakePagePopup<FormParamWifiScan>(
        index, QStringLiteral("wifi-scan-popup.png"), out, [] { return new FormParamWifi(nullptr); },
        [](SimCameraConfig &config) {
            // Five access points that differ in security, channel and strength. The ampersand in
            // the first name is escaped because the answer is XML.
            config.fixtureBodies[QStringLiteral("/cgi/network.cgi?get=wifi_scan")]
                = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n"
                  "<ap ssid=\"Office &amp; Lab\" mac=\"a0:63:91:10:20:31\" wpatype=\"1\" cipher=\"2\" "
                  "channel=\"11\" strength=\"-70\" />\n"
                  "<ap ssid=\"HomeNet\" mac=\"a0:63:91:10:20:30\" wpatype=\"1\" cipher=\"3\" channel=\"6\" "
                  "strength=\"-48\" />\n"
                  "<ap ssid=\"Guest\" mac=\"a0:63:91:10:20:32\" wpatype=\"0\" cipher=\"0\" channel=\"1\" "
                  "strength=\"-85\" />\n"
                  "<ap ssid=\"Warehouse-2G\" mac=\"3c:22:fb:4e:01:9a\" wpatype=\"1\" cipher=\"4\" "
                  "channel=\"3\" strength=\"-62\" />\n"
                  "<ap ssid=\"Lobby\" mac=\"3c:22:fb:4e:01:9b\" wpatype=\"0\" cipher=\"1\" channel=\"9\" "
                  "strength=\"-77\" />\n</root>\n";
        },
        "pushButton_search",
        [](FormParamWifiScan *popup) {
            // Waits for the rows of the answer above: five are expected. With the demo's settings
            // the number of rows is not fixed here, so one row is enough.
            const int rows = popup->findChild<QTableView *>(QStringLiteral("tableView"))->model()->rowCount();
            return PageFleet::SettingsOnly() ? rows > 0 : rows == 5;
        });
}

// The access point's list of three clients.
bool TakeWifiConnections(int index, const QDir &out)
{
    return TakePagePopup<FormParamWifiApConnect>(
        index, QStringLiteral("wifi-connections-popup.png"), out, [] { return new FormParamWifiAp(nullptr); },
        [](SimCameraConfig &config) {
            // Three clients, the number the readiness check below looks for.
            config.fixtureBodies[QStringLiteral("/cgi/network.cgi?get=wifi_apconnect")]
                = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n"
                  "<connect ipaddr=\"192.168.10.100\" mac=\"3c:22:fb:01:02:03\" />\n"
                  "<connect ipaddr=\"192.168.10.101\" mac=\"a4:83:e7:5d:10:2c\" />\n"
                  "<connect ipaddr=\"192.168.10.102\" mac=\"f0:18:98:6a:0b:71\" />\n</root>\n";
        },
        "pushButton_search",
        [](FormParamWifiApConnect *popup) {
            auto *table = popup->findChild<QTableView *>(QStringLiteral("tableView"));
            const int rows = table->model()->rowCount();
            // Besides the row count, the last row has to have its widget in the second column, so
            // the picture is not taken while the rows lack them. The count is tested first, so an
            // empty table is not asked for a row -1.
            return (PageFleet::SettingsOnly() ? rows > 0 : rows == 3)
                && table->indexWidget(table->model()->index(rows - 1, 1));
        });
}

// A dome camera with a wiper, two channels and three streams.
void InformationCamera(SimCameraConfig &config)
{
    // A plain function and not a lambda, because both Information pictures use the same camera.
    config.channelCount = 2;
    VideoCamera::Setup(config);
    config.firmware = QStringLiteral("V1.0.4.5-build:20250806000000");
    // Set after the common video setup, so this answer holds even if the setup gave one for the
    // same request.
    config.fixtureBodies[QStringLiteral("/cgi/devicemanage.cgi?get=sysinfo")]
        = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<sysinfo channelnum=\"2\" streamnum=\"4\" "
          "alarmin=\"1\" alarmout=\"1\" rs485=\"1\" enable_ain=\"1\" enable_talk=\"1\" disknum=\"1\" "
          "sensortype=\"35\" facetype=\"6\" hwplatform=\"28\" wifi=\"0\" />\n</root>\n";
    // Content of a file on the camera, not the answer to a request: it is keyed by the file's
    // path. It names preset 1 for the brush.
    config.files[QStringLiteral("/customer/fixed/ptz_preset.xml")]
        = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<brushstart id=\"1\" />\n</root>\n";
}

// The information popup, in the default skin and in the black one with the monitor running.
bool TakeInformation(int index, int skin, const QString &file, const QDir &out)
{
    // The skin is set before the popup is created, so the popup is built with it from the start.
    // Both the stored setting and the applied skin are changed, to keep the two in step.
    AppSettings::SkinType = skin;
    SkinLoader::apply(skin);
    const bool taken = TakePopup<FormParamInformation>(
        index, "Information", file, out, InformationCamera, [](FormParamInformation *popup) {
            // Waits until the dome values have been read; the text is compared as the popup spells
            // it. The demo's settings skip this test, as its camera need not be a dome.
            if (!PageFleet::SettingsOnly()
                && popup->Value(FormParamInformation::Dome, 0, 2) == QLatin1String("Unknow"))
                return false;
            auto *monitor = popup->findChild<QCheckBox *>(QStringLiteral("checkBox_resourceMonitor"));
            // The check runs repeatedly, and a click on a ticked box would clear it again, so the
            // box is clicked only while it is not ticked.
            if (!monitor->isChecked())
                monitor->click();
            return popup->Value(FormParamInformation::System, 0, 0) != QLatin1String("Unknow");
        });
    // The skin belongs to the whole program, so it is put back on success and on failure alike;
    // the pictures that follow rely on the default one.
    AppSettings::SkinType = SkinLoader::Default;
    SkinLoader::apply(SkinLoader::Default);
    return taken;
}

// The Customization popup on its "OEM" tab with three files listed.
bool TakeCustomer(int index, const QDir &out)
{
    // The listing gives bare file names and the content is kept by full path, so the folder is
    // joined to the name below.
    const QString folder = QStringLiteral("/customer/config/OEM/000/");
    return TakePopup<FormParamCustomer>(
        index, "Customization", QStringLiteral("customization.png"), out,
        [&](SimCameraConfig &config) {
            config.firmware = QStringLiteral("V1.0.4.5-build:20250806000000");
            // The answer has four entries, one with an empty name. The readiness check expects
            // three, so the empty one must not appear in the list.
            config.fixtureBodies[QStringLiteral("/cgi/event.cgi?act=oem_file_list")]
                = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<file name=\"sysinfo.ini\" />\n"
                  "<file name=\"\" />\n<file name=\"web.def\" />\n<file name=\"logo.def\" />\n</root>\n";
            // Content for the first file of the listing, so the text field has something to show
            // once that file is read.
            config.files[folder + QStringLiteral("sysinfo.ini")]
                = "[onvif]\nmanufacturer=Velmora\nhardware_name=IPC-B2040\n\n[web]\nlanguage=2\n"
                  "language_mask=4294967295\n\n[capability]\nwifi=0\nnas=1\n";
            config.files[QStringLiteral("/customer/fixed/sysinfo.ini")] = "[onvif]\nmanufacturer=Velmora\n";
        },
        [](FormParamCustomer *popup) {
            auto *tabs = popup->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
            // Turns to the second tab on the first call; later calls find it current and leave it
            // alone.
            if (tabs->currentIndex() != 1)
                tabs->setCurrentIndex(1);
            auto *files = popup->findChild<QComboBox *>(QStringLiteral("comboBox_files"));
            // The list fills before the content of a file arrives, so both are required: the
            // expected number of names and some text in the editor.
            return (PageFleet::SettingsOnly() ? files->count() > 0 : files->count() == 3)
                && !popup->findChild<FormParamCustomerOem *>()
                        ->findChild<QTextEdit *>()
                        ->toPlainText()
                        .isEmpty();
        });
}

} // namespace

// The settings of the demo's first camera (./run.sh --demo) as its fleet file gives them, less its
// address, gateway, DNS and discovery (it runs on loopback), its fixture folders filled in, with the
// AI fixtures the demo loads too.
static QStringList DemoCameraSettings()
{
    // The path is fixed when the program is built. An empty list is the sign of failure for main,
    // so a file that cannot be opened gives a warning and an empty list.
    QFile fleet(QStringLiteral(QUORVEX_DEMO_FLEET));
    if (!fleet.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning("%s: %s", QUORVEX_DEMO_FLEET, qPrintable(fleet.errorString()));
        return {};
    }
    // Looks for the first line that is neither empty nor a comment and returns from inside the
    // loop with its settings, so cameras further down the file are not read.
    while (!fleet.atEnd()) {
        const QString line = QString::fromUtf8(fleet.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QString fixtures = QFileInfo(fleet).absolutePath() + QStringLiteral("/demo_fixtures");
        QStringList settings;
        // The settings on a line are separated by spaces and runs of spaces count as one, so a
        // value cannot contain a space.
        for (const QString &setting : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // Compared as beginnings of a setting. The keys with "=" match that one key, while
            // "disc-" drops the whole group of settings that start with it.
            static const QStringList kLeftOut
                = { QStringLiteral("ip="), QStringLiteral("gateway="), QStringLiteral("dns1="),
                    QStringLiteral("disc-"), QStringLiteral("nics=") };
            if (std::none_of(kLeftOut.begin(), kLeftOut.end(),
                             [&](const QString &key) { return setting.startsWith(key); }))
                settings << QString(setting).replace(QLatin1String("@DEMO_FIXTURES@"), fixtures);
        }
        // Added after the settings of the line, so the camera has the AI answers in addition to
        // its own fixture folders.
        settings << QStringLiteral("fixtures=" QUORVEX_AI_FIXTURES);
        return settings;
    }
    // Reached when the file has no line with a camera; main treats it like a file that could not
    // be opened.
    return {};
}

int main(int argc, char *argv[])
{
    // Comes before the QApplication, as Qt wants application attributes that affect its start-up
    // set by then; initApplication follows once the application exists.
    UiHelper::initAttributes(true);
    QApplication app(argc, argv);
    UiHelper::initApplication(false, true, 13);
    // The texts as the program shows them in English.
    LanguageResources::init();
    // Lives until main ends, since an installed translator is used for as long as texts are looked
    // up. If the file does not load, the texts stay as they are in the source.
    QTranslator english;
    if (english.load(QStringLiteral(":/res/language/lg_en.qm")))
        app.installTranslator(&english);
    // Gives the run a public folder of its own, which is deleted with its content when main
    // returns. The variable is set before the first page is created, so no page sees the user's
    // real one.
    QTemporaryDir publicFolder;
    qputenv("PUBLIC", publicFolder.path().toLocal8Bit());
    QStringList args = app.arguments().mid(1);
    // Takes the switch out wherever it stands, so the first remaining argument is the output
    // folder with or without it.
    if (args.removeAll(QStringLiteral("--demo-fleet")) > 0) {
        const QStringList settings = DemoCameraSettings();
        // Exit code 2 tells a missing demo camera from pictures that failed, which give 1. No
        // picture has been taken at this point.
        if (settings.isEmpty())
            return 2;
        // Has to come before the first fleet is started, because the setting is kept by the class
        // for the fleets that follow.
        PageFleet::UseSettingsOnly(settings);
    }
    // Without an argument the pictures go to the current folder. The folder has to exist already,
    // as nothing here creates it.
    const QDir out(args.isEmpty() ? QStringLiteral(".") : args.first());

    // The fields follow the order of Shot: file, title, page, camera, then optionally size and the
    // step after loading. The order of the entries also decides which loopback index a shot gets,
    // so a new entry moves the indexes of those after it.
    const Shot shots[] = {
        { "audio-page.png", "Audio Setup", [] { return new FormParamAudio(nullptr); },
          [](SimCameraConfig &config) {
              config.capabilities[QStringLiteral("sys_cap_audioaec")] = QStringLiteral("1");
              config.capabilities[QStringLiteral("sys_cap_denoise_level_num")] = QStringLiteral("3");
          } },
        { "ip-address-page.png",
          "IP Address",
          [] { return new FormParamNetwork(nullptr); },
          [](SimCameraConfig &config) {
              config.fixtureBodies[QStringLiteral("/cgi/network.cgi?get=eth")]
                  = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<eth ondhcp=\"0\" "
                    "ip=\"192.168.1.64\" "
                    "submask=\"255.255.255.0\" gateway=\"192.168.1.1\" ip6=\"fe80::21a:2bff:fe00:3c\" "
                    "submask6=\"64\" gateway6=\"fe80::1\" hostname=\"gate-camera\" dhcp_mode=\"0\" "
                    "dhcp_fixed_time=\"0\">\n<dns ondhcp=\"0\" dns1=\"192.168.1.1\" dns2=\"8.8.8.8\" />\n"
                    "</eth>\n</root>\n";
          },
          { 860, 680 } },
        { "rs485-page.png", "RS485", [] { return new FormParamUart(nullptr); },
          [](SimCameraConfig &config) {
              // Two serial ports are announced here, and the answer below has a record for each,
              // on channels 0 and 1 with different speeds and uses.
              config.fixtureBodies[QStringLiteral("/cgi/devicemanage.cgi?get=sysinfo")]
                  = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<sysinfo channelnum=\"1\" "
                    "streamnum=\"3\" rs485=\"2\" hwplatform=\"1\" />\n</root>\n";
              config.fixtureBodies[QStringLiteral("/cgi/network.cgi?get=uart")]
                  = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<uart ch=\"0\" buadrate=\"9600\" "
                    "databit=\"3\" stopbit=\"1\" parity=\"2\" flowctrl=\"0\" devname=\"/dev/ttyS1\" "
                    "gpio=\"0\" "
                    "useptz=\"1\" />\n<uart ch=\"1\" buadrate=\"115200\" databit=\"3\" stopbit=\"1\" "
                    "parity=\"0\" flowctrl=\"0\" devname=\"/dev/ttyS2\" gpio=\"0\" useptz=\"0\" "
                    "/>\n</root>\n";
          } },
        { "ptz-setup-page.png", "PTZ Setup", [] { return new FormParamPtzSetup(nullptr); },
          [](SimCameraConfig &config) {
              config.capabilities["sys_cap_ptzcfg"] = "38";
              config.fixtureBodies[QStringLiteral("/cgi/ptz.cgi?get=ptz")]
                  = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<ptz ch=\"0\" protocol=\"0\" "
                    "address=\"1\" uart_no=\"0\" watchenable=\"1\" watchaction=\"2\" watchactiontype=\"3\" "
                    "watchtime=\"60000\" sensortype=\"0\" poweractiontype=\"3\" poweraction=\"5\" "
                    "powertime=\"0\" zoompos=\"0\" panpos=\"0\" tiltpos=\"0\" memoryoperatetype=\"0\" "
                    "memoryoperate=\"0\" autotrackenable=\"1\" targetlostreturntime=\"30\" />\n</root>\n";
              config.fixtureBodies[QStringLiteral("/cgi/ptz.cgi?get=preset")]
                  = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<preset id=\"1\" name=\"Gate\" "
                    "chn=\"0\" type=\"0\" />\n<preset id=\"2\" name=\"Yard\" chn=\"0\" type=\"0\" />\n"
                    "<preset id=\"5\" name=\"Door\" chn=\"0\" type=\"0\" />\n</root>\n";
          } },
        { "special-preset-page.png", "Special Preset", [] { return new FormParamSpecialPreset(nullptr); },
          [](SimCameraConfig &config) {
              config.fixtureBodies[QStringLiteral("/cgi/devicemanage.cgi?get=sysinfo")]
                  = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<sysinfo channelnum=\"1\" "
                    "streamnum=\"3\" rs485=\"1\" hwplatform=\"1\" externaltype=\"65536\" />\n</root>\n";
          } },
        { "digital-zoom-page.png", "Digital Zoom", [] { return new FormParamDigitalZoom(nullptr); },
          [](SimCameraConfig &config) {
              config.capabilities["sys_cap_digitptz"] = "1";
              config.capabilities["sys_cap_digitptz_level_num"] = "5";
              config.fixtureBodies[QStringLiteral("/cgi/media.cgi?get=digitptz")]
                  = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<digitptz ch=\"0\" enable=\"1\" "
                    "multiple=\"3\"></digitptz>\n</root>\n";
          } },
        { "accounts-page.png",
          "Account",
          [] { return new FormParamAccount(nullptr); },
          [](SimCameraConfig &config) {
              // The user ids are 0, 1 and 3, so from the gap on an id is not the row number. The
              // step below edits row 1, the installer account.
              config.fixtureBodies[QStringLiteral("/cgi/devicemanage.cgi?get=user")]
                  = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n"
                    "<user id=\"0\" name=\"admin\" groupid=\"0\" used=\"1\" />\n"
                    "<user id=\"1\" name=\"installer\" groupid=\"1\" used=\"1\" />\n"
                    "<user id=\"3\" name=\"viewer\" groupid=\"2\" used=\"1\" />\n</root>\n";
          },
          { 860, 760 },
          [](ParamPage *page) {
              // The editor in modify mode for the second row.
              auto *table = page->findChild<QTableView *>(QStringLiteral("tableView"));
              // Row 1 is the second account and column 3 holds its button. The cell has none when
              // the camera lists fewer accounts; the page is then pictured without the editor.
              if (auto *edit
                  = qobject_cast<QAbstractButton *>(table->indexWidget(table->model()->index(1, 3))))
                  edit->click();
          } },
        { "ddns-page.png", "DDNS", [] { return new FormParamDdns(nullptr); }, [](SimCameraConfig &) {} },
        { "ports-page.png", "Ports", [] { return new FormParamPort(nullptr); }, [](SimCameraConfig &) {} },
        { "rtsp-page.png",
          "RTSP",
          [] { return new FormParamRtsp(nullptr); },
          [](SimCameraConfig &config) {
              config.fixtureBodies[QStringLiteral("/cgi/network.cgi?get=rtsp")]
                  = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<rtsp port=\"554\" "
                    "rtspsport=\"322\" "
                    "authorized=\"1\" mtu=\"1400\" videoflag=\"video\" audioflag=\"audio\" "
                    "audiobackflag=\"backchannel\" />\n</root>\n";
          },
          { 1060, 720 } },
        // About the room the Configurations tab of a 1200 x 750 main window gives a page.
        { "rtmp-page.png",
          "RTMP",
          [] { return new FormParamRtmp(nullptr); },
          [](SimCameraConfig &) {},
          { 920, 640 } },
        { "rtp-page.png", "RTP", [] { return new FormParamRtp(nullptr); }, [](SimCameraConfig &) {} },
        { "hik-page.png", "HIK", [] { return new FormParamHik(nullptr); }, [](SimCameraConfig &) {} },
        { "meari-page.png", "MEARI", [] { return new FormParamMeari(nullptr); }, [](SimCameraConfig &) {} },
        { "onvif-page.png",
          "ONVIF",
          [] { return new FormParamOnvif(nullptr); },
          [](SimCameraConfig &config) {
              config.fixtureBodies[QStringLiteral("/cgi/network.cgi?get=onvifex")]
                  = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<onvif manufacturer=\"Velmora\" "
                    "hardware_name=\"VM-IPC-4M\" hardware_id=\"HW-2.1\" firmware=\"V1.0.4\" />\n</root>\n";
          },
          { 920, 560 } }, // the width the page has at the default window size
        { "mobile-view-page.png",
          "P2P Mobile View",
          [] { return new FormParamMobileView(nullptr); },
          [](SimCameraConfig &config) {
              // The same id as the camera's id read (VSM-000123 in Base64).
              config.fixtureBodies[QStringLiteral("/cgi/network.cgi?get=mobile")]
                  = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<mobile on=\"1\" sendalarm=\"1\" "
                    "cuid=\"VSM-000123\" />\n</root>\n";
          },
          { 860, 420 },
          [](ParamPage *page) {
              // The cloud id and its code, once the poller has it.
              auto *area = page->findChild<QWidget *>(QStringLiteral("widget_qrcode"));
              // The result is not used: if the area does not appear in time, the page is pictured
              // without it.
              WaitFor([area] { return area->isVisible(); });
          } },
        { "date-time-page.png",
          "Date and Time",
          [] { return new FormParamDate(nullptr); },
          [](SimCameraConfig &config) {
              config.fixtureBodies[QStringLiteral("/cgi/network.cgi?get=ntp")]
                  = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<ntp on=\"1\" timezone=\"1.00\" "
                    "reftime=\"60\" server=\"pool.ntp.org\" clientindex=\"0\" ntpport=\"123\">\n"
                    "<summer on=\"1\" advancetime=\"60\">\n"
                    "<begin month=\"3\" week_index=\"5\" week=\"7\" hour=\"2\" minute=\"0\" />\n"
                    "<end month=\"10\" week_index=\"5\" week=\"7\" hour=\"3\" minute=\"0\" />\n"
                    "</summer>\n</ntp>\n</root>\n";
          },
          { 1060, 640 } },
        { "ftp-page.png", "FTP", [] { return new FormParamFtp(nullptr); }, [](SimCameraConfig &) {} },
        { "smtp-page.png",
          "SMTP",
          [] { return new FormParamSmtp(nullptr); },
          [](SimCameraConfig &config) {
              // A test that is still running when the picture is taken.
              config.answerScripts[QStringLiteral("/cgi/network.cgi?get=smtp_test")]
                  = { "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<smtptest status=\"532377\" "
                      "/>\n</root>\n" };
          },
          { 860, 600 },
          [](ParamPage *page) {
              // Starts the test on the loaded page; the pause before the grab gives the page time
              // to show that it is running.
              page->findChild<QPushButton *>(QStringLiteral("pushButton_test"))->click();
          } },
        { "reboot-page.png",
          "Reboot",
          [] { return new FormParamReboot(nullptr); },
          [](SimCameraConfig &) {},
          { 860, 300 },
          {} },
        { "reset-page.png",
          "Reset",
          [] { return new FormParamReset(nullptr); },
          [](SimCameraConfig &) {},
          { 860, 400 },
          {} },
        { "scheduled-restart-page.png",
          "Scheduled Restart",
          [] { return new FormParamAutoMaintain(nullptr); },
          [](SimCameraConfig &config) {
              config.fixtureBodies[QStringLiteral("/cgi/devicemanage.cgi?get=reboot_scheme")]
                  = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<rebootscheme on=\"1\" "
                    "everyday=\"0\" "
                    "week=\"3\" hour=\"3\" minute=\"30\" second=\"0\"></rebootscheme>\n</root>\n";
          },
          { 860, 360 },
          {} },
        { "tf-card-page.png",
          "TF Card",
          [] { return new FormParamSd(nullptr); },
          [](SimCameraConfig &config) { config.sdFormatReads = 1000000; },
          { 860, 360 },
          [](ParamPage *page) {
              // Formatting, which the camera's card keeps on for as long as the picture takes.
              page->findChild<QAbstractButton *>(QStringLiteral("pushButton_formatting"))->click();
          } },
        { "wifi-page.png",
          "WIFI",
          [] { return new FormParamWifi(nullptr); },
          [](SimCameraConfig &config) {
              config.fixtureBodies[QStringLiteral("/cgi/network.cgi?get=wifista")]
                  = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<wifista on=\"1\" authtype=\"2\" "
                    "pairwise=\"2\" watchap=\"0\" ssid=\"HomeNet\" pwd=\"07fd28927314c84ee26c42\" "
                    "ipdhcp=\"0\" ip=\"192.168.1.64\" submask=\"255.255.255.0\" gateway=\"192.168.1.1\" "
                    "dnsdhcp=\"0\" dns1=\"192.168.1.1\" dns2=\"8.8.8.8\" status=\"1\" />\n</root>\n";
          },
          { 904, 860 },
          {} },
        { "wifi-ap-page.png",
          "WIFIAP",
          [] { return new FormParamWifiAp(nullptr); },
          [](SimCameraConfig &config) {
              config.fixtureBodies[QStringLiteral("/cgi/network.cgi?get=wifiap")]
                  = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<wifiap on=\"1\" channel=\"6\" "
                    "connectnum=\"3\" gateway=\"192.168.10.1\" ssid=\"IPC-AP\" "
                    "pwd=\"2cf328924f10911da27346d5\" />\n</root>\n";
          },
          { 860, 420 },
          {} },
        { "nas-page.png",
          "NAS",
          [] { return new FormParamNas(nullptr); },
          [](SimCameraConfig &config) {
              config.fixtureBodies[QStringLiteral("/cgi/network.cgi?get=nas")]
                  = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<nas ch=\"0\" "
                    "server=\"192.168.1.20\" "
                    "path=\"/export/cameras\" file_system=\"0\"></nas>\n</root>\n";
              // The free and total space come from a request of their own, apart from the share's
              // settings above, so both are answered.
              config.fixtureBodies[QStringLiteral("/cgi/storage.cgi?get=nasinfo")]
                  = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<nas total=\"953674\" "
                    "free=\"612480\" "
                    "/>\n</root>\n";
          },
          { 860, 420 },
          {} },
        { "https-page.png",
          "HTTPS",
          [] { return new FormParamHttps(nullptr); },
          [](SimCameraConfig &config) {
              config.fixtureBodies[QStringLiteral("/cgi/network.cgi?get=https")]
                  = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<https crt_path=\"server.crt\" "
                    "key_path=\"server.key\" key_pwd_path=\"server.pwd\">\n</https>\n</root>\n";
          },
          { 860, 300 },
          {} },
        { "ip-filter-page.png",
          "IP Address Filtering",
          [] { return new FormParamIpFiltering(nullptr); },
          [](SimCameraConfig &config) {
              // The filter ids 0, 2 and 5 leave gaps, and the last entry is an IPv6 address with a
              // zone, which is longer than the IPv4 ones.
              config.fixtureBodies[QStringLiteral("/cgi/network.cgi?get=ipfilter")]
                  = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<ipfilter open=\"1\" type=\"0\">\n"
                    "<filter id=\"0\" ipaddr=\"192.168.1.10\" />\n"
                    "<filter id=\"2\" ipaddr=\"192.168.1.64\" />\n"
                    "<filter id=\"5\" ipaddr=\"fe80::1%eth0\" />\n</ipfilter>\n</root>\n";
          },
          { 860, 520 },
          {} },
        { "alarm-center-page.png",
          "AlarmCenter",
          [] { return new FormParamAlarmCenter(nullptr); },
          [](SimCameraConfig &config) {
              config.fixtureBodies[QStringLiteral("/cgi/network.cgi?get=alarm_center")]
                  = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n"
                    "<alarmcenter open=\"1\" port=\"7200\" domain=\"center.example.com\" />\n</root>\n";
          },
          { 860, 300 },
          {} },
        { "motion-page.png", "Motion Detection", [] { return new FormParamMotion(nullptr); },
          [](SimCameraConfig &config) {
              config.channelCount = 2;
              // Gives names to actions 0, 1, 2 and 4. Actions fills the other places up to eight
              // with entries that are not valid.
              config.fixtureBodies[QStringLiteral("/cgi/event.cgi?get=action")] = eventfixtures::Actions(
                  { { 0, 1, "snapshot" }, { 1, 2, "record" }, { 2, 4, "relay" }, { 4, 7, "voice" } });
          } },
        { "human-vehicle-page.png",
          "Human Vehicle Detection",
          [] { return new FormParamSmart(nullptr); },
          [](SimCameraConfig &config) {
              config.channelCount = 2;
              config.fixtureBodies[QStringLiteral("/cgi/event.cgi?get=action")]
                  = eventfixtures::Actions({ { 0, 1, "snapshot" }, { 1, 2, "record" }, { 2, 4, "relay" } });
          },
          { 860, 480 },
          {} },
        { "cross-line-page.png",
          "Cross Line Detection",
          [] { return new FormParamLcd(nullptr); },
          [](SimCameraConfig &config) {
              config.channelCount = 2;
              config.fixtureBodies[QStringLiteral("/cgi/event.cgi?get=action")]
                  = eventfixtures::Actions({ { 0, 1, "snapshot" }, { 1, 2, "record" }, { 2, 4, "relay" } });
          },
          { 860, 640 },
          {} },
        { "face-detection.png",
          "Face Detection",
          [] { return new FormParamFace(nullptr); },
          [](SimCameraConfig &config) {
              config.channelCount = 2;
              // Adds a folder of ready answers for the AI requests; the action list is given
              // separately below.
              config.fixtureDirs << QStringLiteral(QUORVEX_AI_FIXTURES);
              config.fixtureBodies[QStringLiteral("/cgi/event.cgi?get=action")]
                  = eventfixtures::Actions({ { 0, 1, "snapshot" }, { 2, 2, "record" } });
          },
          { 860, 860 },
          {} },
        { "perimeter-protection.png",
          "Perimeter Protection",
          [] { return new FormParamPid(nullptr); },
          [](SimCameraConfig &config) {
              config.channelCount = 2;
              config.fixtureBodies[QStringLiteral("/cgi/event.cgi?get=action")]
                  = eventfixtures::Actions({ { 0, 1, "snapshot" }, { 1, 2, "record" }, { 2, 4, "relay" } });
              // Links actions 0 and 2, which the action list above has as the snapshot and the
              // relay, so both linked places refer to a valid action.
              config.fixtureBodies[QStringLiteral("/cgi/ai.cgi?get=perimeterintrusion")]
                  = eventfixtures::Document(
                      "<perimeterintrusion ch=\"0\" on=\"1\" drawline_flag=\"1\" draw_video_osd=\"1\" "
                      "rect_osd_flicker_mode=\"1\" leave_interval=\"10\" score=\"0.65\">\n"
                      + eventfixtures::Links({ 0, -1, 2, -1, -1, -1, -1, -1 })
                      + "<polygon id=\"0\" enable=\"1\" direct=\"2\" sensitivity=\"70\" detect_type=\"6\" "
                        "/>\n"
                        "</perimeterintrusion>\n");
          },
          { 860, 640 },
          {} },
        { "alarm-io-page.png",
          "Digital I/O Alarm",
          [] { return new FormParamIO(nullptr); },
          [](SimCameraConfig &config) {
              config.alarmInCount = 2;
              config.alarmOutCount = 2;
              config.fixtureBodies[QStringLiteral("/cgi/event.cgi?get=action")]
                  = eventfixtures::Actions({ { 0, 1, "snapshot" }, { 1, 2, "record" }, { 2, 4, "relay" } });
          },
          { 860, 640 },
          {} },
        { "schedule-page.png", "Schedule Setup", [] { return new FormParamSchedule(nullptr); },
          [](SimCameraConfig &) {} },
        { "trigger-page.png",
          "Trigger",
          [] { return new FormParamTrigger(nullptr); },
          [](SimCameraConfig &config) {
              config.capabilities[QStringLiteral("sys_cap_triggeract")] = QStringLiteral("127");
              // Most of this page's answers come from a folder of fixtures instead of being
              // written here.
              config.fixtureDirs << QStringLiteral(QUORVEX_ACTION_FIXTURES);
          },
          { 860, 900 },
          [](ParamPage *page) {
              // The editor on the Record action, its time lapse open.
              auto *table = page->findChild<QTableView *>(QStringLiteral("tableView"));
              // Row 1 is the second action of the list and its button is in column 1. A row
              // without a button is left alone and the page is pictured without the editor.
              if (auto *edit
                  = qobject_cast<QAbstractButton *>(table->indexWidget(table->model()->index(1, 1))))
                  edit->click();
          } },
    };
    // Counts failures instead of stopping, so one run names as many broken pages as it can.
    int failed = 0;
    // Moves on with each camera, so no two pictures share a loopback address. The 37 shots of the
    // table take 60 to 96 and the video page gets 97.
    int index = 60;
    for (const Shot &shot : shots) {
        if (!Take(shot, index++, out)) {
            qWarning("%s: the page did not load", shot.file);
            ++failed;
        }
    }
    if (!TakeVideoTab(index++, out)) {
        qWarning("video-page.png: the page did not load");
        ++failed;
    }
    const std::pair<const char *, const char *> imageShots[]
        = { { "image-page.png", "pushButton_d2n" }, { "image-page-exposure.png", "pushButton_exposure" } };
    for (const auto &shot : imageShots) {
        // The first picture is of the day and night section and keeps the profile as it is; the
        // second, of the exposure section, needs the day profile.
        const bool day = qstrcmp(shot.second, "pushButton_d2n") != 0;
        if (!TakeImageTab(index++, out, QLatin1String(shot.first), shot.second, day)) {
            qWarning("%s: the page did not load or play", shot.first);
            ++failed;
        }
    }
    if (!TakeOsdTab(index++, out)) {
        qWarning("osd-page.png: the page did not load or play");
        ++failed;
    }
    // Passes the index itself and not a copy, since the function uses two or three of them. It has
    // already named the pages that failed.
    if (!TakeRectTabs(index, out))
        ++failed;
    TakePasswordPopup(out);
    TakeTalkPopup(out);
    // The pictures are taken while this array is being filled. The entries of a braced list are
    // evaluated from first to last, so the indexes are given out in order and the skin set by one
    // entry is in force for the next.
    const struct
    {
        bool taken;
        const char *file;
    } popups[] = {
        { TakeInformation(index++, SkinLoader::Default, QStringLiteral("device-information.png"), out),
          "device-information.png" },
        { TakeInformation(index++, SkinLoader::Black, QStringLiteral("device-information-black.png"), out),
          "device-information-black.png" },
        { TakeCustomer(index++, out), "customization.png" },
        // In the Default skin the Information pictures leave applied: icons in its text colour.
        { TakePtzTab(index++, out, QStringLiteral("ptz-control-page.png"), 0), "ptz-control-page.png" },
        { TakePtzTab(
              index++, out, QStringLiteral("ptz-tour-tab.png"), 1,
              [](FormParamPtz *page) {
                  QWidget *tab = page->TourTab();
                  // Creates a new tour first, so that the presets added below go to it and not to
                  // the stored tour 0.
                  tab->findChild<QPushButton *>(QStringLiteral("pushButton_add"))->click();
                  auto *presets = tab->findChild<QComboBox *>(QStringLiteral("comboBox_presetId"));
                  for (const char *id : { "5", "2", "9" }) {
                      // Selects the preset by its text, which has no effect if the list lacks it;
                      // 5, 2 and 9 are all in the camera's preset answer. They are added out of
                      // numerical order, which shows that a tour has an order of its own.
                      presets->setCurrentText(QLatin1String(id));
                      tab->findChild<QPushButton *>(QStringLiteral("pushButton_persetIdAdd"))->click();
                  }
                  tab->findChild<QComboBox *>(QStringLiteral("comboBox_interval"))->setCurrentText("10");
              }),
          "ptz-tour-tab.png" },
        { TakePtzTab(
              index++, out, QStringLiteral("ptz-track-tab.png"), 2,
              [](FormParamPtz *page) {
                  page->TrackTab()->findChild<QPushButton *>(QStringLiteral("pushButton_add"))->click();
                  // The new track has to exist before recording can start on it, hence the add
                  // button first.
                  page->TrackTab()->findChild<QPushButton *>(QStringLiteral("pushButton_record"))->click();
              },
              [](FormParamPtz *page) {
                  // The click only asks for the recording. Waiting for this state makes sure that
                  // the picture shows a recording under way.
                  return page->TrackTab()->Recording().state() == TrackRecording::State::Recording;
              }),
          "ptz-track-tab.png" },
        { TakeWifiScan(index++, out), "wifi-scan-popup.png" },
        { TakeWifiConnections(index++, out), "wifi-connections-popup.png" },
        { TakeHumanVehicleArea(index++, out), "human-vehicle-area-editor.png" },
        { TakeIntrusionArea(index++, out), "intrusion-area-editor.png" },
        { TakeMotionSchedule(index++, out), "schedule-editor.png" },
        { TakeSchemeEditor(index++, out), "arming-scheme-editor.png" },
        { TakeCrossLineArea(index++, out), "cross-line-area-editor.png" },
        { TakeMotionArea(index++, out), "motion-area-editor.png" },
    };
    // The warnings come after all popups have been tried, because the results are known only once
    // the array is complete.
    for (const auto &popup : popups) {
        if (!popup.taken) {
            qWarning("%s: the popup did not fill", popup.file);
            ++failed;
        }
    }
    TakeUpgradePage(out);
    // 0 means that the pictures that report a result were all taken. The password, talk and
    // upgrade pictures report none and have no influence on it.
    return failed == 0 ? 0 : 1;
}
