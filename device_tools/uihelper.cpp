/*
 * Gathers stateless helpers for a Qt widgets program: start-up, paths, window placement, random
 * values, text and checksums, dialogs, tables and images. Values worth keeping (application path
 * and name, local addresses, the colour list) sit in function-local statics that are filled on
 * first use and handed out as copies. Window placement runs from screenIndex(), which picks the
 * screen under the cursor, through screenRect() to centerWidget(). File dialogs share
 * initFileDialog() and dialogResult(), and message boxes share newMessageBox(). initAttributes()
 * comes before the application object is built and initApplication() after it, because the latter
 * sets its style, font and translators.
 */
#include "device_tools/uihelper.h"

#include "device_tools/appsettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QMessageBox>
#include <QNetworkInterface>
#include <QNetworkProxyFactory>
#include <QRandomGenerator>
#include <QScreen>
#include <QStyleFactory>
#include <QTableView>
#include <QTextCodec>
#include <QTextEdit>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <QUuid>

#include <cmath>
#include <cstdlib>

namespace {

// An entry's position in kMsgTypes is the type number that appendMsg() takes, so reordering
// entries changes the meaning of existing calls.
struct MsgType
{
    // Decoded as UTF-8 by appendMsg(), so this source file has to stay UTF-8 encoded.
    const char *name;
    const char *color;
};

// Line names and colours of appendMsg, by type.
const MsgType kMsgTypes[] = {
    { "发送", "#3BA372" }, { "接收", "#EE6668" }, { "解析", "#9861B4" },
    { "错误", "#FA8359" }, { "提示", "#22A3A9" },
};

// Returns a reference so that appPath() can fill the value in place; an empty string means not
// read yet. The three functions below follow the same pattern.
QString &keptAppPath()
{
    static QString value;
    return value;
}

QString &keptAppName()
{
    static QString value;
    return value;
}

QStringList &keptLocalIPs()
{
    static QStringList value;
    return value;
}

QList<QColor> &keptColors()
{
    static QList<QColor> value;
    return value;
}

// Size that a picture takes inside bounds. With bounds of 200x200, a 100x50 picture stays 100x50
// in mode 0, grows to 200x100 in mode 1 and becomes 200x200 in any other mode. A 400x200 picture
// shrinks to 200x100 in modes 0 and 1.
QSize fitSize(QSize size, QSize bounds, int scaleMode)
{
    if (scaleMode == 0) {
        if (size.width() <= bounds.width() && size.height() <= bounds.height())
            return size;
        return size.scaled(bounds, Qt::KeepAspectRatio);
    }
    if (scaleMode == 1)
        return size.scaled(bounds, Qt::KeepAspectRatio);
    return bounds;
}

// The box has no parent, so the caller owns it; the show functions hold it in a QScopedPointer.
// Changing the button's text leaves its code alone, so exec() still returns QMessageBox::Yes.
QMessageBox *newMessageBox(QMessageBox::Icon icon, const QString &title, const QString &text)
{
    auto *box = new QMessageBox(icon, title, text, QMessageBox::Yes);
    box->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box->button(QMessageBox::Yes)->setText(QStringLiteral("确 定"));
    return box;
}

} // namespace

QString UiHelper::appVersion()
{
    return QStringLiteral("V3.0.0.76_20250819");
}

// Qt reads the high-DPI and shared-context attributes while the application object is being
// constructed; set later they have no proper effect.
void UiHelper::initAttributes(bool desktopSettingsAware)
{
    QGuiApplication::setDesktopSettingsAware(desktopSettingsAware);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// The style goes in before the font so that the font is applied on top of the finished style.
void UiHelper::initApplication(bool utf8Codec, bool fusionStyle, int fontPixelSize)
{
    initRand();
    if (utf8Codec)
        setUtf8Codec();
    if (fusionStyle)
        setFusionStyle();
    setFont(fontPixelSize);
    // Qt's own Chinese texts (":/qm/qt_zh_CN.qm") follow the chosen language: DeviceToolsApp loads them.
    installTranslator(QStringLiteral(":/qm/widgets.qm"));
    // Qt asks the most recently installed translator first, so this file wins over widgets.qm
    // where both translate the same text.
    installTranslator(QStringLiteral(":/qm/designer_zh_CN.qm"));
    // Network connections made through Qt then ignore the proxy configured in the operating
    // system.
    QNetworkProxyFactory::setUseSystemConfiguration(false);
}

// Affects conversions that go through the locale codec, such as QString::fromLocal8Bit() and
// toLocal8Bit().
void UiHelper::setUtf8Codec()
{
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("utf-8"));
}

// Passing false keeps the codec that is in force; it does not bring back an earlier one.
void UiHelper::setCodec(bool utf8)
{
    if (utf8)
        setUtf8Codec();
}

// Seeds rand(), which randomFloat() draws from; the other random helpers use QRandomGenerator and
// do not depend on it. The seed is the time within the minute in milliseconds, 0 to 59999: at 5
// seconds and 250 ms it is 5250.
void UiHelper::initRand()
{
    const QTime now = QTime::currentTime();
    srand(static_cast<unsigned>(now.msec() + now.second() * 1000));
}

void UiHelper::setFusionStyle()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Read after the style is set, so that just the window colour differs from the palette then in
    // force.
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, QColor(QStringLiteral("#F0F0F0")));
    QApplication::setPalette(palette);
}

void UiHelper::setFont(int pixelSize)
{
    // The family exists on Windows only; elsewhere fonts with the same Chinese coverage stand in.
    const QString family = QStringLiteral("MicroSoft Yahei");
    QFont::insertSubstitutions(family,
                               { QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC"),
                                 QStringLiteral("WenQuanYi Micro Hei") });
    QFont font(family);
    font.setPixelSize(pixelSize);
    QApplication::setFont(font);
}

// A missing file is skipped silently. The translator must outlive this call because Qt keeps a
// pointer to it, hence qApp as parent; one that fails to load is deleted at once instead of
// staying a useless child until exit.
void UiHelper::installTranslator(const QString &qmFile)
{
    if (!QFile::exists(qmFile))
        return;
    auto *translator = new QTranslator(qApp);
    if (translator->load(qmFile))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

QString UiHelper::publicDocumentsPath()
{
    return AppSettings::DocumentsPath();
}

QString UiHelper::appDirPath()
{
    return QCoreApplication::applicationDirPath();
}

// Reads the directory once and repeats that value from then on, whereas appDirPath() asks Qt on
// each call.
QString UiHelper::appPath()
{
    QString &value = keptAppPath();
    if (value.isEmpty())
        value = QCoreApplication::applicationDirPath();
    return value;
}

// File name of the executable up to its first dot, kept after the first call.
// "/opt/demo/viewer.exe" gives "viewer", and "libviewer_armeabi-v7a.so" gives "libviewer" once the
// Android ABI suffix is removed.
QString UiHelper::appName()
{
    QString &value = keptAppName();
    if (value.isEmpty()) {
        QString name = QCoreApplication::applicationFilePath();
        name = name.mid(name.lastIndexOf('/') + 1);
        name = name.section('.', 0, 0);
        name.remove(QStringLiteral("_armeabi-v7a"));
        value = name;
    }
    return value;
}

// Creates the directory with any missing parents. A path that neither starts with "/" nor contains
// ":/" (as "C:/data" does) is taken relative to appPath(), so "log/video" ends up beside the
// executable. Success is not reported.
void UiHelper::makePath(const QString &path)
{
    QString full = path;
    if (!full.startsWith('/') && !full.contains(QStringLiteral(":/")))
        full = QStringLiteral("%1/%2").arg(appPath(), path);
    QDir dir(full);
    if (!dir.exists())
        dir.mkpath(full);
}

QString UiHelper::timeFileName()
{
    return timeFileName(QDateTime::currentDateTime());
}

// Turns "2001-02-03T04:05:06" into "20010203_040506". The colons have to go because Windows does
// not allow them in file names. The resolution is one second, so two calls within the same second
// give the same name.
QString UiHelper::timeFileName(const QDateTime &time)
{
    QString text = time.toString(Qt::ISODate);
    text.replace('T', '_');
    text.remove('-');
    text.remove(':');
    return text;
}

// Index of the screen under the mouse cursor. It falls back to 0 with a single screen, with none,
// or when no screen contains the cursor, so callers still have to check the index against the
// list.
int UiHelper::screenIndex()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() <= 1)
        return 0;
    const QPoint pos = QCursor::pos();
    for (int i = 0; i < screens.size(); ++i) {
        if (screens.at(i)->geometry().contains(pos))
            return i;
    }
    return 0;
}

QRect UiHelper::screenRect(bool available)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    const int index = screenIndex();
    // True just when there is no screen, since screenIndex() then returns 0; the empty rectangle
    // makes screenWidth() and screenHeight() return 0.
    if (index >= screens.size())
        return QRect();
    QScreen *screen = screens.at(index);
    return available ? screen->availableGeometry() : screen->geometry();
}

int UiHelper::screenWidth()
{
    return screenRect(true).width();
}

int UiHelper::screenHeight()
{
    return screenRect(true).height();
}

QSize UiHelper::screenSize()
{
    return screenRect(true).size();
}

// Either the device pixel ratio or the logical DPI divided by 100, so 96 DPI gives 0.96. Without a
// screen the scale is 1.0.
double UiHelper::screenScale(bool byRatio)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    const int index = screenIndex();
    if (index >= screens.size())
        return 1.0;
    QScreen *screen = screens.at(index);
    return byRatio ? screen->devicePixelRatio() : screen->logicalDotsPerInch() / 100;
}

// Meant for top-level widgets, as move() takes parent coordinates for a child. Adding left() and
// top() keeps the widget on the cursor's screen: an 800 wide widget on a 1920 wide screen that
// starts at x 1920 goes to 1920 + 960 - 400 = 2480.
void UiHelper::centerWidget(QWidget *widget)
{
    const QRect rect = screenRect(true);
    const int x = rect.left() + rect.width() / 2 - widget->width() / 2;
    const int y = rect.top() + rect.height() / 2 - widget->height() / 2;
    widget->move(x, y);
}

void UiHelper::showWindow(QWidget *widget)
{
    centerWidget(widget);
    widget->show();
    // Queued, so the window is first shown at its centred normal size and is maximised once the
    // event loop runs.
    QMetaObject::invokeMethod(widget, "showMaximized", Qt::QueuedConnection);
}

// Call it before the widget is shown, because setWindowFlags() hides a visible widget. The first
// call replaces the existing flags; the later ones add to what is there and so must follow it.
void UiHelper::setFramelessForm(QWidget *widget, bool tool, bool top, bool menu)
{
    widget->setProperty("form", true);
    widget->setProperty("canMove", true);
    widget->setWindowFlags(Qt::FramelessWindowHint);
    if (tool)
        widget->setWindowFlags(widget->windowFlags() | Qt::Tool);
    if (top)
        widget->setWindowFlags(widget->windowFlags() | Qt::WindowStaysOnTopHint);
    if (menu)
        widget->setWindowFlags(widget->windowFlags() | Qt::WindowSystemMenuHint
                               | Qt::WindowMinMaxButtonsHint);
}

// Centring uses the size the dialog has before it is shown, so give it its final size first.
int UiHelper::execCentered(QDialog *dialog)
{
    centerWidget(dialog);
    return dialog->exec();
}

// Moves in steps of one hundredth of the distance, from 0 to 99 of them: with 2 and 4 the results
// run from 2.0 to 3.98.
float UiHelper::randomFloat(float min, float max)
{
    return min + (rand() % 100) / 100.0f * std::fabs(max - min);
}

// Whole number between the limits, returned as a double; by default min can occur and max cannot.
// The 64-bit arithmetic keeps max + 1 from overflowing at the largest int.
double UiHelper::randomInt(int min, int max, bool includeMin, bool includeMax)
{
    const qint64 lowest = includeMin ? qint64(min) : qint64(min) + 1;
    const qint64 span = includeMax ? qint64(max) + 1 - lowest : qint64(max) - lowest;
    // No number lies in the range, as with min 3, max 3 and max excluded; the result is then the
    // lowest bound, 3.
    if (span <= 0)
        return double(lowest);
    const quint64 random = QRandomGenerator::global()->generate();
    // Scales a 32-bit random value to 0..span-1 without a modulo. With span 15 and a random value
    // of 2147483648, half of the 32-bit range, the product shifted right by 32 is 7.
    return double(lowest + qint64((random * quint64(span)) >> 32));
}

// Each entry reads "x,y" with eight decimals, x in baseX up to baseX + rangeX and y likewise.
// QString::number() ignores the locale and writes a decimal point, so the comma is a sure
// separator. A count of 0 or less gives an empty list.
QStringList UiHelper::randomPoints(int count, float baseX, float baseY, float rangeX, float rangeY)
{
    QStringList points;
    for (int i = 0; i < count; ++i) {
        const double u = QRandomGenerator::global()->generateDouble();
        const double v = QRandomGenerator::global()->generateDouble();
        points << QStringLiteral("%1,%2").arg(QString::number(baseX + u * rangeX, 'f', 8),
                                              QString::number(baseY + v * rangeY, 'f', 8));
    }
    return points;
}

// The hyphens stay, which leaves 36 characters.
QString UiHelper::uuid()
{
    QString text = QUuid::createUuid().toString();
    text.remove('{');
    text.remove('}');
    return text;
}

// Blocks the calling thread without handling events. The check also keeps a negative value from
// turning into a huge unsigned wait.
void UiHelper::sleep(int ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

// The outer timer of 0 ms fires when the event loop is reached again, and the ms start counting
// there. Both timers are tied to context, so its destruction cancels whichever is pending, and the
// captured pointer is used just while context is alive.
void UiHelper::singleShotAfterLoop(int ms, QObject *context, std::function<void()> act)
{
    QTimer::singleShot(0, context, [ms, context, act = std::move(act)] { QTimer::singleShot(ms, context, act); });
}

// Appends one coloured line and returns it, or returns an empty string when nothing was added. The
// caller keeps count, one per edit, and has to pass the same variable each time. clear is handled
// before pause, so a paused view can still be emptied; paused messages are neither shown nor
// counted.
QString UiHelper::appendMsg(QTextEdit *edit, int type, const QString &text, int maxCount, int &count,
                            bool clear, bool pause)
{
    if (clear) {
        edit->clear();
        count = 0;
        return QString();
    }
    if (pause)
        return QString();
    // The view is emptied as a whole rather than line by line: with maxCount 100 the 101st message
    // clears it and becomes the first.
    if (count >= maxCount) {
        edit->clear();
        count = 0;
    }

    QString name;
    // A type outside the table gets an empty name and keeps the text colour that is already set.
    if (type >= 0 && type < int(sizeof(kMsgTypes) / sizeof(kMsgTypes[0]))) {
        name = QString::fromUtf8(kMsgTypes[type].name);
        edit->setTextColor(QColor(QString::fromLatin1(kMsgTypes[type].color)));
    }

    // Line breaks are removed so that one message stays one line and count matches the lines
    // shown.
    QString body = text;
    body.remove('\r');
    body.remove('\n');
    // The three texts are passed in a single arg() call, so a "%1" inside the message is not taken
    // for a placeholder.
    const QString line = QStringLiteral("时间[%1] %2: %3")
                             .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss zzz")), name, body);
    edit->append(line);
    ++count;
    return line;
}

// XORs each character with the low byte of key, capped at 127. For characters below 128 the result
// stays below 128 and a second call with the same key restores it: "A" (65) with key 1 gives "@"
// (64) and back again.
QString UiHelper::xorText(const QString &text, int key)
{
    int k = key & 0xFF;
    if (k >= 127)
        k = 127;
    QString source = text;
    // Strips a wrapper of the form @String(...): mid(8) drops the word with its opening bracket
    // and chop(1) the closing one, so "@String(abc)" is handled as "abc".
    if (source.startsWith(QStringLiteral("@String"))) {
        source = source.mid(8);
        source.chop(1);
    }
    QString result;
    result.reserve(source.size());
    for (const QChar c : qAsConst(source)) {
        // A character of 256 or above counts as 0 and therefore yields k itself, so the original
        // cannot be recovered from it.
        const int v = c.unicode() < 256 ? (c.unicode() ^ k) : k;
        // Each result is a signed 8-bit character widened to 16 bits.
        result.append(QChar(ushort(v >= 128 ? 0xFF00 + v : v)));
    }
    return result;
}

// XOR of the bytes, 0 for empty data: 0x01, 0x02 and 0x07 give 0x04.
quint8 UiHelper::xorSum(const QByteArray &data)
{
    quint8 sum = 0;
    for (const char c : data)
        sum ^= quint8(c);
    return sum;
}

// Sum of the bytes modulo 256, 0 for empty data: 0xFF and 0x02 give 0x01.
quint8 UiHelper::byteSum(const QByteArray &data)
{
    quint8 sum = 0;
    for (const char c : data)
        sum = quint8(sum + quint8(c));
    return sum;
}

// Works on the part before the first dot, so an extension is dropped even when nothing is
// shortened. "frontcamera01.jpg" with maxLength 8, left 3, right 2 and middle "..." becomes
// "fro...01". maxLength decides whether to cut; the length of the result follows from left, right
// and middle.
QString UiHelper::cutString(const QString &text, int maxLength, int left, int right, const QString &middle)
{
    const QString head = text.section('.', 0, 0);
    if (head.length() > maxLength)
        return head.left(left) + middle + head.right(right);
    return head;
}

// False for a missing, empty or unreadable file and for one with a key that has no value.
bool UiHelper::checkIniFile(const QString &fileName)
{
    QFile file(fileName);
    if (file.size() == 0 || !file.open(QIODevice::ReadOnly))
        return false;
    while (!file.atEnd()) {
        QByteArray raw = file.readLine();
        // A line counts up to its first NUL byte; what follows is ignored.
        const int nul = raw.indexOf('\0');
        if (nul >= 0)
            raw.truncate(nul);
        QString line = QString::fromUtf8(raw);
        line.remove('\r');
        line.remove('\n');
        const QStringList parts = line.split('=');
        // The line break must already be gone, or "port=" would seem to have a value. "port="
        // splits into two parts with an empty second one and fails; section headers and comments
        // without "=" give one part and pass, as does a line with more than one "=".
        if (parts.size() == 2 && parts.at(1).isEmpty()) {
            qDebug() << QTime::currentTime().toString(QStringLiteral("HH:mm:ss zzz")) << "ini node no value"
                     << parts.at(0);
            return false;
        }
    }
    return true;
}

// Loads the file just when the family is not known yet, so repeated calls do not register it
// twice.
QFont UiHelper::addFont(const QString &fontFile, const QString &fontName)
{
    QFontDatabase database;
    if (!database.families().contains(fontName)) {
        const int id = QFontDatabase::addApplicationFont(fontFile);
        if (QFontDatabase::applicationFontFamilies(id).isEmpty())
            qDebug() << QStringLiteral("load %1 error").arg(fontName);
    }
    // Asked again because the file may have failed to load or may carry another family name; the
    // application's default font is returned then.
    if (QFontDatabase().families().contains(fontName)) {
        QFont font(fontName);
        font.setHintingPreference(QFont::PreferNoHinting);
        return font;
    }
    return QFont();
}

// Common part of the three file dialogs. An empty dirName leaves the start directory to Qt, and
// the size is fixed just when width and height are both positive.
void UiHelper::initFileDialog(QFileDialog *dialog, const QString &title, const QString &acceptText,
                              const QString &dirName, bool native, int width, int height)
{
    dialog->setWindowTitle(title);
    dialog->setLabelText(QFileDialog::Accept, acceptText);
    dialog->setLabelText(QFileDialog::Reject, QStringLiteral("取消(&C)"));
    dialog->setLabelText(QFileDialog::LookIn, QStringLiteral("查看"));
    dialog->setLabelText(QFileDialog::FileName, QStringLiteral("名称"));
    dialog->setLabelText(QFileDialog::FileType, QStringLiteral("类型"));
    if (!dirName.isEmpty())
        dialog->setDirectory(dirName);
    if (width > 0 && height > 0)
        dialog->setFixedSize(width, height);
    if (!native)
        dialog->setOption(QFileDialog::DontUseNativeDialog, true);
}

// Blocks until the dialog closes. An empty string means it was cancelled; of several selected
// files the first is returned.
QString UiHelper::dialogResult(QFileDialog *dialog)
{
    if (dialog->exec() == QDialog::Accepted) {
        const QStringList files = dialog->selectedFiles();
        if (!files.isEmpty())
            return files.first();
    }
    return QString();
}

QString UiHelper::getOpenFileName(const QString &filter, const QString &dirName, const QString &fileName,
                                  bool native, int width, int height)
{
    QFileDialog dialog;
    initFileDialog(&dialog, QStringLiteral("打开文件"), QStringLiteral("选择(&S)"), dirName, native, width,
                   height);
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    // Follows initFileDialog(), because a relative name is looked up in the directory set there.
    dialog.selectFile(fileName);
    return dialogResult(&dialog);
}

QString UiHelper::getSaveFileName(const QString &filter, const QString &dirName, const QString &fileName,
                                  bool native, int width, int height)
{
    QFileDialog dialog;
    initFileDialog(&dialog, QStringLiteral("保存文件"), QStringLiteral("保存(&S)"), dirName, native, width,
                   height);
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    dialog.selectFile(fileName);
    // Modality takes effect when a window is shown, so it is set before dialogResult() runs the
    // dialog.
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setWindowFlags(dialog.windowFlags() | Qt::WindowStaysOnTopHint);
    return dialogResult(&dialog);
}

QString UiHelper::getExistingDirectory(const QString &dirName, bool native, int width, int height)
{
    QFileDialog dialog;
    initFileDialog(&dialog, QStringLiteral("选择目录"), QStringLiteral("选择(&S)"), dirName, native, width,
                   height);
    dialog.setOption(QFileDialog::ReadOnly);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // ShowDirsOnly takes effect in this file mode alone, so the two belong together.
    dialog.setFileMode(QFileDialog::Directory);
    return dialogResult(&dialog);
}

void UiHelper::showInfo(const QString &text)
{
    QScopedPointer<QMessageBox> box(newMessageBox(QMessageBox::Information, QStringLiteral("提示"), text));
    box->exec();
}

void UiHelper::showError(const QString &text)
{
    QScopedPointer<QMessageBox> box(newMessageBox(QMessageBox::Critical, QStringLiteral("错误"), text));
    box->exec();
}

// Returns QMessageBox::Yes or QMessageBox::No. The second button has to be added before button()
// can find it and change its text.
int UiHelper::showQuestion(const QString &text)
{
    QScopedPointer<QMessageBox> box(newMessageBox(QMessageBox::Question, QStringLiteral("询问"), text));
    box->addButton(QMessageBox::No);
    box->button(QMessageBox::No)->setText(QStringLiteral("取 消"));
    return box->exec();
}

// Type 2 returns the button pressed, which is never 0; information, errors and unknown types
// return 0.
int UiHelper::showMessage(const QString &text, int type)
{
    switch (type) {
    case 0:
        showInfo(text);
        break;
    case 1:
        showError(text);
        break;
    case 2:
        return showQuestion(text);
    default:
        break;
    }
    return 0;
}

// Does nothing when the file does not exist. message is the start of the question and names the
// action that succeeded.
void UiHelper::openFile(const QString &fileName, const QString &message)
{
    if (!QFile::exists(fileName))
        return;
    // The absolute path is needed because a relative one does not give a complete file URL.
    if (showQuestion(message + QStringLiteral("成功, 确定现在就打开吗?")) == QMessageBox::Yes)
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
}

// headVisible concerns the row header at the left; the column header is not hidden here. Without
// wrapping and eliding, long text is simply cut at the cell's edge.
void UiHelper::initTableView(QTableView *view, int rowHeight, bool headVisible, bool edit, bool stretchLast)
{
    view->setProperty("model", true);
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideNone);
    view->setAlternatingRowColors(false);
    view->verticalHeader()->setVisible(headVisible);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setStretchLastSection(stretchLast);
    view->horizontalHeader()->setMinimumSectionSize(0);
    view->horizontalHeader()->setFixedHeight(rowHeight);
    view->horizontalHeader()->setSectionsClickable(false);
    // The vertical header sets the row height even while it is hidden.
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // CurrentChanged opens the editor as soon as a cell becomes current, without a double click.
    view->setEditTriggers(edit ? (QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked)
                               : QAbstractItemView::NoEditTriggers);
}

// Rectangle for a picture centred in widgetRect, in the same coordinates, with scaleMode as in
// fitSize(). The border is taken off on both sides: a 50x30 picture in (0, 0, 101, 61) with border
// 2 fits the inner 97x57, keeps its size and lands at (25, 15).
QRect UiHelper::centerRect(QSize imageSize, QRect widgetRect, int borderWidth, int scaleMode)
{
    const QSize inner(widgetRect.width() - 2 * borderWidth, widgetRect.height() - 2 * borderWidth);
    const QSize size = fitSize(imageSize, inner, scaleMode);
    const QPoint center = widgetRect.center();
    return QRect(center.x() - size.width() / 2, center.y() - size.height() / 2, size.width(), size.height());
}

// Changes image in place by the same modes as fitSize(). In mode 0 a picture that already fits
// returns untouched; one of 4000x3000 becomes 800x600 for a size of 800x800.
void UiHelper::scaleImage(QImage &image, QSize size, int scaleMode, bool fast)
{
    const Qt::TransformationMode mode = fast ? Qt::FastTransformation : Qt::SmoothTransformation;
    if (scaleMode == 0) {
        if (image.width() <= size.width() && image.height() <= size.height())
            return;
        image = image.scaled(size, Qt::KeepAspectRatio, mode);
    } else if (scaleMode == 1) {
        image = image.scaled(size, Qt::KeepAspectRatio, mode);
    } else {
        image = image.scaled(size, Qt::IgnoreAspectRatio, mode);
    }
}

// IPv4 addresses of the active adapters, kept after the first scan that finds one, so later
// address changes do not show. While none is found, each call scans again.
QStringList UiHelper::localIPs()
{
    QStringList &ips = keptLocalIPs();
    if (!ips.isEmpty())
        return ips;
    const QNetworkInterface::InterfaceFlags wanted = QNetworkInterface::IsUp | QNetworkInterface::IsRunning
        | QNetworkInterface::CanBroadcast | QNetworkInterface::CanMulticast;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &netInterface : interfaces) {
        const QString human = netInterface.humanReadableName().toLower();
        // Compared in lower case and by prefix, so numbered adapters with the same beginning are
        // skipped too.
        if (human.startsWith(QStringLiteral("vmware network adapter"))
            || human.startsWith(QStringLiteral("npcap loopback adapter")))
            continue;
        // Needs exactly these flags: a loopback or point-to-point adapter has a further bit set
        // and is left out.
        if (netInterface.flags() != wanted)
            continue;
        const QList<QNetworkAddressEntry> entries = netInterface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            const QHostAddress address = entry.ip();
            if (address.protocol() == QAbstractSocket::IPv4Protocol
                && address.toString() != QLatin1String("127.0.0.1"))
                ips << address.toString();
        }
    }
    return ips;
}

QList<QColor> UiHelper::colors()
{
    QList<QColor> &list = keptColors();
    if (list.isEmpty()) {
        list << QColor(0, 176, 180) << QColor(0, 113, 193) << QColor(255, 192, 0) << QColor(72, 103, 149)
             << QColor(185, 87, 86) << QColor(0, 177, 125) << QColor(214, 77, 84) << QColor(71, 164, 233)
             << QColor(34, 163, 169) << QColor(59, 123, 156) << QColor(162, 121, 197) << QColor(72, 202, 245)
             << QColor(0, 150, 121) << QColor(111, 9, 176) << QColor(250, 170, 20);
    }
    return list;
}

QColor UiHelper::randomColor()
{
    const QList<QColor> list = colors();
    // max is excluded, so with the 15 colours the index runs from 0 to 14 and stays inside the
    // list.
    return list.at(int(randomInt(0, list.size(), true, false)));
}

// Names in "#rrggbb" form and in the order of colors(); the first, (0, 176, 180), is "#00b0b4".
QStringList UiHelper::colorNames()
{
    QStringList names;
    const QList<QColor> list = colors();
    for (const QColor &color : list)
        names << color.name();
    return names;
}
