#include "device_tools/skinloader.h"

#include "device_tools/appsettings.h"
#include "device_tools/regularfile.h"
#include "device_tools/sheetcost.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPalette>
#include <QPixmapCache>
#include <QPointer>
#include <QSet>
#include <QStyle>
#include <QWidget>

#include <vector>

// The sheets are resources of this static library; register them before the first look-up.
static void initSkinResources()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    Q_INIT_RESOURCE(qss);
}

namespace {

const int kColorLength = 7;

} // namespace

QString SkinLoader::styleSheet;
QString SkinLoader::textColor = QStringLiteral("#F0F0F0");
QString SkinLoader::panelColor = QStringLiteral("#F0F0F0");
QString SkinLoader::borderColor = QStringLiteral("#F0F0F0");
QString SkinLoader::normalColorStart = QStringLiteral("#F0F0F0");
QString SkinLoader::normalColorEnd = QStringLiteral("#F0F0F0");
QString SkinLoader::darkColorStart = QStringLiteral("#F0F0F0");
QString SkinLoader::darkColorEnd = QStringLiteral("#F0F0F0");
QString SkinLoader::highColor = QStringLiteral("#F0F0F0");
QString SkinLoader::s_lastApplied;

const QStringList &SkinLoader::colorKeys()
{
    static const QStringList keys {
        QStringLiteral("TextColor:"),      QStringLiteral("PanelColor:"),
        QStringLiteral("BorderColor:"),    QStringLiteral("NormalColorStart:"),
        QStringLiteral("NormalColorEnd:"), QStringLiteral("DarkColorStart:"),
        QStringLiteral("DarkColorEnd:"),   QStringLiteral("HighColor:"),
    };
    return keys;
}

QString &SkinLoader::colorAt(int index)
{
    QString *values[] = { &textColor,      &panelColor,     &borderColor,  &normalColorStart,
                          &normalColorEnd, &darkColorStart, &darkColorEnd, &highColor };
    Q_ASSERT(index >= 0 && index < 8);
    return *values[index];
}

QString SkinLoader::sheetPath(int skin)
{
    switch (skin) {
    case Black:
        return QStringLiteral(":/qss/black.css");
    case Gray:
        return QStringLiteral(":/qss/gray.css");
    case Custom:
        return customFilePath();
    default:
        return QStringLiteral(":/qss/default.css");
    }
}

QString SkinLoader::customFilePath()
{
    return AppSettings::UserFolder() + QStringLiteral("/custom.css");
}

QString SkinLoader::sheetText(QByteArray bytes)
{
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromUtf8(bytes);
}

bool SkinLoader::readSheetFile(const QString &path, QByteArray *bytes)
{
    QFile file;
    if (!RegularFile::open(path, &file, QIODevice::Text) || file.size() > kMaxSheetBytes)
        return false;
    // Bounded again in case the file grew since its size was taken.
    *bytes = file.read(kMaxSheetBytes + 1);
    return bytes->size() <= kMaxSheetBytes;
}

QString SkinLoader::readText(const QString &path)
{
    QByteArray bytes;
    return readSheetFile(path, &bytes) ? sheetText(bytes) : QString();
}

void SkinLoader::apply(int skin)
{
    initSkinResources();
    // Read once: the sheet applied is the sheet checked, whatever the file becomes meanwhile.
    QByteArray bytes;
    bool read = readSheetFile(sheetPath(skin), &bytes);
    if (skin == Custom && !(read && isCustomSheet(sheetText(bytes)))) {
        AppSettings::SkinType = Default;
        AppSettings::Save();
        read = readSheetFile(sheetPath(Default), &bytes);
    }
    if (!read)
        return;
    styleSheet = sheetText(bytes);
    readColors(styleSheet);
    applySheet(skin == Default);
}

void SkinLoader::readColors(const QString &sheet)
{
    const QStringList &keys = colorKeys();
    for (int i = 0; i < keys.size(); ++i) {
        const int at = sheet.indexOf(keys.at(i));
        if (at >= 0)
            colorAt(i) = sheet.mid(at + keys.at(i).size(), kColorLength);
    }
}

bool SkinLoader::hasAllColors(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QString &key : colorKeys()) {
        if (!text.contains(key))
            return false;
    }
    return true;
}

int SkinLoader::ruleCount(const QString &sheet)
{
    return SheetCost::of(sheet).selectors;
}

namespace {

// The files Qt may load for an image name: the name itself and, for screens of a higher pixel
// ratio, each "@2x" to "@9x" variant that exists.
QStringList imageFiles(const QString &name)
{
    QStringList files { name };
    int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        dot = name.size();
    else if (name.midRef(0, dot).endsWith(QLatin1String(".9")))
        dot -= 2;
    for (int ratio = 2; ratio <= 9; ++ratio) {
        const QString variant = QString(name).insert(dot, QStringLiteral("@%1x").arg(ratio));
        if (QFileInfo::exists(variant))
            files.append(variant);
    }
    return files;
}

// The bytes an image file takes decoded (4 a pixel), from its header alone; false when it is no
// regular file or no image whose size its header gives.
bool decodedBytes(const QString &path, qint64 *bytes)
{
    QFile file;
    if (!RegularFile::open(path, &file))
        return false;
    QImageReader reader(&file);
    const QSize size = reader.canRead() ? reader.size() : QSize();
    if (!size.isValid())
        return false;
    *bytes = qint64(size.width()) * size.height() * 4;
    return true;
}

// Qt keeps a loaded image in its pixmap cache when it fits and decodes it again for every use when
// it does not: every file an image name finds must be an image file, the files' decoded sizes
// together within the cache. A name that finds no file loads nothing and counts nothing; a
// relative name is taken from the working folder, as Qt takes it. A name Qt hands to a widget
// property must find a file, so that it carries no other text.
bool imagesFit(const QStringList &names, const QStringList &propertyNames)
{
    for (const QString &name : propertyNames) {
        if (!name.isEmpty() && !QFileInfo::exists(name))
            return false;
    }
    const qint64 limit = qint64(QPixmapCache::cacheLimit()) * 1024;
    qint64 total = 0;
    QSet<QString> counted;
    for (const QString &name : QSet<QString>(names.begin(), names.end())) {
        if (name.isEmpty())
            continue; // Qt loads nothing for it
        for (const QString &file : imageFiles(name)) {
            // The program's own resources are images; a missing file is drawn without.
            if (file.startsWith(QLatin1Char(':')) || !QFileInfo::exists(file))
                continue;
            const QString path = QFileInfo(file).absoluteFilePath();
            if (counted.contains(path))
                continue;
            counted.insert(path);
            qint64 bytes = 0;
            if (!decodedBytes(file, &bytes))
                return false;
            total += bytes;
            if (total > limit)
                return false;
        }
    }
    return true;
}

} // namespace

bool SkinLoader::withinCost(const QString &sheet)
{
    const SheetCost cost = SheetCost::of(sheet);
    return cost.selectors <= kMaxSheetRules && cost.compounds <= kMaxSheetCompounds
        && cost.declarations <= kMaxSheetDeclarations && cost.declarationChars <= kMaxSheetDeclarationChars
        && cost.hexEscapes <= kMaxSheetHexEscapes && cost.carriedTexts == 0
        && imagesFit(cost.images, cost.propertyImages);
}

bool SkinLoader::isCustomSheet(const QString &text)
{
    return hasAllColors(text) && withinCost(text);
}

void SkinLoader::setSheet(const QString &sheet)
{
    if (sheet.isEmpty())
        return;
    styleSheet = sheet;
    applySheet(false);
}

namespace {

// Qt's style sheet style marks a widget whose minimum width or height a sheet's min-width or
// min-height set, and sets that minimum to 0 when a later sheet sets none: the widget's own
// minimum (from its form) would be lost. It is kept here while no sheet holds it.
const char kSheetMinWidth[] = "_q_stylesheet_minw";
const char kSheetMinHeight[] = "_q_stylesheet_minh";
const char kOwnMinimum[] = "quorvexOwnMinimum";

struct SheetMinimum
{
    QPointer<QWidget> widget;
    bool width;
    bool height;
};

// Before a restyle: notes each widget's own minimum where no sheet holds it, and returns the
// widgets whose minimum a sheet holds.
std::vector<SheetMinimum> NoteOwnMinimums()
{
    std::vector<SheetMinimum> held;
    for (QWidget *widget : QApplication::allWidgets()) {
        const bool width = widget->property(kSheetMinWidth).toBool();
        const bool height = widget->property(kSheetMinHeight).toBool();
        if (width && height) {
            held.push_back({ widget, true, true });
            continue;
        }
        QSize own = widget->property(kOwnMinimum).toSize();
        if (!width)
            own.setWidth(widget->minimumWidth());
        if (!height)
            own.setHeight(widget->minimumHeight());
        if (own != widget->property(kOwnMinimum).toSize())
            widget->setProperty(kOwnMinimum, own);
        if (width || height)
            held.push_back({ widget, width, height });
    }
    return held;
}

// After a restyle: the own minimum back where the new sheet let go of one.
void RestoreOwnMinimums(const std::vector<SheetMinimum> &held)
{
    for (const SheetMinimum &entry : held) {
        QWidget *widget = entry.widget.data();
        if (!widget)
            continue;
        const QSize own = widget->property(kOwnMinimum).toSize();
        if (entry.width && own.width() >= 0 && !widget->property(kSheetMinWidth).toBool())
            widget->setMinimumWidth(own.width());
        if (entry.height && own.height() >= 0 && !widget->property(kSheetMinHeight).toBool())
            widget->setMinimumHeight(own.height());
    }
}

} // namespace

void SkinLoader::applySheet(bool standardPalette)
{
    if (styleSheet == s_lastApplied)
        return;
    s_lastApplied = styleSheet;
    QApplication::setPalette(standardPalette ? QApplication::style()->standardPalette()
                                             : QPalette(QColor(panelColor)));
    const std::vector<SheetMinimum> held = NoteOwnMinimums();
    qApp->setStyleSheet(styleSheet);
    RestoreOwnMinimums(held);
}
