#pragma once

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QFileDialog;
class QTableView;
class QTextEdit;
class QWidget;
class QFont;
class QObject;

// Static helpers for application set-up, paths, screen geometry, window placement and small tasks.
class UiHelper
{
public:
    // Program version shown after the product name in window titles.
    static QString appVersion();

    // Set-up; initAttributes must run before the application object exists.
    static void initAttributes(bool desktopSettingsAware);
    static void initApplication(bool utf8Codec, bool fusionStyle, int fontPixelSize);
    static void setUtf8Codec();
    static void setCodec(bool utf8);
    static void initRand();
    static void setFusionStyle();
    static void setFont(int pixelSize);
    static void installTranslator(const QString &qmFile);

    // Paths. publicDocumentsPath() is AppSettings::DocumentsPath().
    static QString publicDocumentsPath();
    static QString appDirPath();
    static QString appPath();
    static QString appName();
    static void makePath(const QString &path);
    static QString timeFileName();
    static QString timeFileName(const QDateTime &time);

    // Screens and window placement.
    static int screenIndex();
    static QRect screenRect(bool available = true);
    static int screenWidth();
    static int screenHeight();
    static QSize screenSize();
    static double screenScale(bool byRatio = true);
    static void centerWidget(QWidget *widget);
    static void showWindow(QWidget *widget);
    static void setFramelessForm(QWidget *widget, bool tool = false, bool top = false, bool menu = true);
    static int execCentered(QDialog *dialog);

    // Random values.
    static float randomFloat(float min, float max);
    static double randomInt(int min, int max, bool includeMin = true, bool includeMax = false);
    static QStringList randomPoints(int count, float baseX, float baseY, float rangeX, float rangeY);
    static QString uuid();
    static void sleep(int ms);
    // Runs act on context's thread ms after that thread is back in its event loop, so that a call
    // that holds the thread right after (a camera request, a style-sheet apply) takes none of the
    // time; nothing when context is gone.
    static void singleShotAfterLoop(int ms, QObject *context, std::function<void()> act);

    // Text, bytes and files.
    static QString appendMsg(QTextEdit *edit, int type, const QString &text, int maxCount, int &count,
                             bool clear = false, bool pause = false);
    static QString xorText(const QString &text, int key);
    static quint8 xorSum(const QByteArray &data);
    static quint8 byteSum(const QByteArray &data);
    static QString cutString(const QString &text, int maxLength, int left, int right, const QString &middle);
    static bool checkIniFile(const QString &fileName);
    static QFont addFont(const QString &fontFile, const QString &fontName);

    // Dialogs.
    static void initFileDialog(QFileDialog *dialog, const QString &title, const QString &acceptText,
                               const QString &dirName, bool native, int width, int height);
    static QString dialogResult(QFileDialog *dialog);
    static QString getOpenFileName(const QString &filter = QString(), const QString &dirName = QString(),
                                   const QString &fileName = QString(), bool native = false, int width = 900,
                                   int height = 600);
    static QString getSaveFileName(const QString &filter = QString(), const QString &dirName = QString(),
                                   const QString &fileName = QString(), bool native = false, int width = 900,
                                   int height = 600);
    static QString getExistingDirectory(const QString &dirName = QString(), bool native = false,
                                        int width = 900, int height = 600);
    static void showInfo(const QString &text);
    static void showError(const QString &text);
    static int showQuestion(const QString &text);
    static int showMessage(const QString &text, int type);
    static void openFile(const QString &fileName, const QString &message);

    // Views and pictures.
    static void initTableView(QTableView *view, int rowHeight = 25, bool headVisible = false,
                              bool edit = false, bool stretchLast = true);
    static QRect centerRect(QSize imageSize, QRect widgetRect, int borderWidth = 2, int scaleMode = 0);
    static void scaleImage(QImage &image, QSize size, int scaleMode = 0, bool fast = true);

    // Kept values.
    static QStringList localIPs();
    static QList<QColor> colors();
    static QColor randomColor();
    static QStringList colorNames();
};
