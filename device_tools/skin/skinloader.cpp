#include "device_tools/skin/skinloader.h"

#include "device_tools/appsettings.h"
#include "device_tools/skin/imagefilesize.h"
#include "device_tools/skin/regularfile.h"
#include "device_tools/skin/sheetcost.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPalette>
#include <QPixmapCache>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QVector>
#include <QWidget>

#include <algorithm>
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
bool SkinLoader::s_standardPalette = false;
bool SkinLoader::s_custom = false;
int SkinLoader::s_appliedCount = 0;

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

QString SkinLoader::apply(int skin)
{
    initSkinResources();
    // Read once: the sheet applied is the sheet checked, whatever the file becomes meanwhile.
    QByteArray bytes;
    bool read = readSheetFile(sheetPath(skin), &bytes);
    QString refusal;
    if (skin == Custom) {
        refusal = read ? refusalOf(sheetText(bytes))
                       : QStringLiteral("its file is no regular file, cannot be read or is over 1 MB");
    }
    if (!refusal.isEmpty()) {
        AppSettings::SkinType = Default;
        AppSettings::Save();
        skin = Default;
        read = readSheetFile(sheetPath(Default), &bytes);
    }
    if (read) {
        styleSheet = sheetText(bytes);
        readColors(styleSheet);
        applySheet(skin == Default);
        s_custom = skin == Custom;
    }
    return refusal;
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

// The files Qt may load for an image name: the name itself or, when no file has it, the first
// that has it with a suffix of a readable format added; and for screens of a higher pixel ratio,
// each "@2x" to "@9x" variant that exists.
QStringList imageFiles(const QString &name)
{
    QString found = name;
    if (!QFileInfo::exists(name)) {
        found.clear();
        for (const QByteArray &format : QImageReader::supportedImageFormats()) {
            const QString withSuffix = name + QLatin1Char('.') + QString::fromLatin1(format);
            if (QFileInfo::exists(withSuffix)) {
                found = withSuffix;
                break;
            }
        }
    }
    QStringList files;
    if (!found.isEmpty())
        files.append(found);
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

// The largest screen in device pixels, which an SVG drawn to fill a widget can reach.
QSizeF screenPixels()
{
    QSizeF largest;
    for (const QScreen *screen : QGuiApplication::screens())
        largest = largest.expandedTo(QSizeF(screen->geometry().size()) * screen->devicePixelRatio());
    return largest;
}

// Qt keeps a loaded image in its pixmap cache when it fits and decodes it again for every use when
// it does not: every file an image name finds must be an image file, the files' decoded sizes (4
// bytes a pixel) together within the cache. A raster image counts at its own size, which Qt never
// scales up, and must decode whole (one that does not is reported wherever it is drawn); an SVG
// counts at the size it states or the largest length the sheet names, and at least the screen's,
// as an icon or an image fills its widget. A name that finds no file loads nothing and counts
// nothing; a relative name is taken from the working folder, as Qt takes it. The files read are
// bounded in number and bytes.
bool imagesFit(const QStringList &names, double largestLength, qint64 maxSvgBytes)
{
    const QSet<QString> distinct(names.begin(), names.end());
    if (distinct.size() > SkinLoader::kMaxSheetImages)
        return false;
    const double limit = double(QPixmapCache::cacheLimit()) * 1024;
    const QSizeF drawn = screenPixels().expandedTo(QSizeF(largestLength, largestLength));
    double total = 0;
    QSet<QString> counted;
    QStringList rasters;
    qint64 fileBytes = 0;
    for (const QString &name : distinct) {
        if (name.isEmpty())
            continue; // Qt loads nothing for it
        for (const QString &file : imageFiles(name)) {
            // The program's own resources are images of their own sizes.
            if (file.startsWith(QLatin1Char(':')))
                continue;
            const QString path = QFileInfo(file).canonicalFilePath();
            if (path.isEmpty() || counted.contains(path))
                continue;
            counted.insert(path);
            fileBytes += QFileInfo(path).size();
            if (fileBytes > SkinLoader::kMaxSheetImageBytes)
                return false;
            const ImageFileSize image = ImageFileSize::of(file, maxSvgBytes);
            if (!image.image)
                return false;
            const QSizeF size = image.svg ? image.size.expandedTo(drawn) : image.size;
            total += size.width() * size.height() * 4;
            if (total > limit)
                return false;
            if (!image.svg)
                rasters.append(file);
        }
    }
    // Within the cache together, each decoded once.
    return std::all_of(rasters.cbegin(), rasters.cend(), &ImageFileSize::decodes);
}

} // namespace

bool SkinLoader::withinCost(const QString &sheet, qint64 maxSvgBytes)
{
    return costRefusal(sheet, maxSvgBytes).isEmpty();
}

QString SkinLoader::costRefusal(const QString &sheet, qint64 maxSvgBytes)
{
    const QString tooCostly = QStringLiteral("it asks more of Qt's style sheets than the bounds allow");
    // Qt's style-sheet style takes an application sheet that starts so for the name of a file, and
    // applies that file instead.
    if (sheet.startsWith(QLatin1String("file:///")))
        return QStringLiteral("it names a file to apply instead");
    // Checked before Qt's parser replaces them, each with a pass over the whole text.
    if (SheetCost::hexEscapesOf(sheet) > kMaxSheetHexEscapes)
        return tooCostly;
    const SheetCost cost = SheetCost::of(sheet, kMaxSheetTokens);
    if (cost.tokens > kMaxSheetTokens || cost.selectors > kMaxSheetRules
        || cost.compounds > kMaxSheetCompounds || cost.declarations > kMaxSheetDeclarations
        || cost.declarationChars > kMaxSheetDeclarationChars)
        return tooCostly;
    if (cost.carriedTexts > 0)
        return QStringLiteral("it hands a widget property a document");
    if (cost.largestLength > kMaxSheetLength || cost.largestFont > kMaxSheetFontSize)
        return QStringLiteral("a length or font size in it is past the bound");
    if (!imagesFit(cost.images, cost.largestLength, maxSvgBytes))
        return QStringLiteral("an image it names is no image, or its images are too large");
    return QString();
}

bool SkinLoader::isCustomSheet(const QString &text)
{
    return refusalOf(text).isEmpty();
}

QString SkinLoader::refusalOf(const QString &text)
{
    if (!hasAllColors(text))
        return QStringLiteral("it lacks one of the eight colour keys");
    return costRefusal(text);
}

void SkinLoader::setSheet(const QString &sheet)
{
    if (sheet.isEmpty())
        return;
    styleSheet = sheet;
    applySheet(false);
    s_custom = true;
}

bool SkinLoader::customApplied()
{
    return s_custom;
}

int SkinLoader::appliedCount()
{
    return s_appliedCount;
}

SkinLoader::Look SkinLoader::look()
{
    Look look;
    look.sheet = s_lastApplied;
    for (int i = 0; i < colorKeys().size(); ++i)
        look.colors << colorAt(i);
    look.standardPalette = s_standardPalette;
    look.custom = s_custom;
    return look;
}

void SkinLoader::restore(const Look &look)
{
    for (int i = 0; i < look.colors.size() && i < colorKeys().size(); ++i)
        colorAt(i) = look.colors.at(i);
    styleSheet = look.sheet;
    applySheet(look.standardPalette);
    s_custom = look.custom;
}

namespace {

// Qt's style sheet style marks a widget whose minimum or maximum width or height a sheet's
// min-width, min-height, max-width or max-height set, and sets it back to 0 (a minimum) or
// QWIDGETSIZE_MAX (a maximum) when a later sheet sets none: the widget's own size constraints (from
// its form) would be lost. They are kept here while no sheet holds them.
const char *const kSheetHeld[]
    = { "_q_stylesheet_minw", "_q_stylesheet_minh", "_q_stylesheet_maxw", "_q_stylesheet_maxh" };
const char kOwnConstraints[] = "quorvexOwnConstraints"; // a QRect: minimum (x, y), maximum (w, h)

struct SheetHeld
{
    QPointer<QWidget> widget;
    bool held[4];
};

int constraintOf(const QWidget *widget, int which)
{
    switch (which) {
    case 0:
        return widget->minimumWidth();
    case 1:
        return widget->minimumHeight();
    case 2:
        return widget->maximumWidth();
    default:
        return widget->maximumHeight();
    }
}

void setConstraint(QWidget *widget, int which, int value)
{
    switch (which) {
    case 0:
        widget->setMinimumWidth(value);
        break;
    case 1:
        widget->setMinimumHeight(value);
        break;
    case 2:
        widget->setMaximumWidth(value);
        break;
    default:
        widget->setMaximumHeight(value);
        break;
    }
}

QVector<int> ownConstraints(const QWidget *widget)
{
    const QVariant noted = widget->property(kOwnConstraints);
    if (!noted.isValid())
        return { -1, -1, -1, -1 };
    const QRect rect = noted.toRect();
    return { rect.x(), rect.y(), rect.width(), rect.height() };
}

// Before a restyle: notes each widget's own constraints where no sheet holds them, and returns the
// widgets where a sheet holds one.
std::vector<SheetHeld> NoteOwnConstraints()
{
    std::vector<SheetHeld> held;
    for (QWidget *widget : QApplication::allWidgets()) {
        SheetHeld entry { widget, {} };
        bool any = false;
        QVector<int> own = ownConstraints(widget);
        const QVector<int> noted = own;
        for (int which = 0; which < 4; ++which) {
            entry.held[which] = widget->property(kSheetHeld[which]).toBool();
            any = any || entry.held[which];
            if (!entry.held[which])
                own[which] = constraintOf(widget, which);
        }
        if (own != noted)
            widget->setProperty(kOwnConstraints, QRect(own[0], own[1], own[2], own[3]));
        if (any)
            held.push_back(entry);
    }
    return held;
}

// After a restyle: the own constraints back where the new sheet let go of one, and a widget in a
// window that a sheet's minimum grew brought back within its size hint.
void RestoreOwnConstraints(const std::vector<SheetHeld> &held)
{
    for (const SheetHeld &entry : held) {
        QWidget *widget = entry.widget.data();
        if (!widget)
            continue;
        const QVector<int> own = ownConstraints(widget);
        bool released = false;
        for (int which = 0; which < 4; ++which) {
            if (!entry.held[which] || widget->property(kSheetHeld[which]).toBool())
                continue;
            released = true;
            if (own[which] >= 0)
                setConstraint(widget, which, own[which]);
        }
        // A window keeps its size (one grown past its screen is kept on it when the sheet is set
        // aside).
        if (!released || widget->isWindow())
            continue;
        const QSize hint
            = widget->sizeHint().expandedTo(widget->minimumSize()).boundedTo(widget->maximumSize());
        const QSize size = widget->size().boundedTo(hint);
        if (size != widget->size())
            widget->resize(size);
    }
}

} // namespace

void SkinLoader::applySheet(bool standardPalette)
{
    if (styleSheet == s_lastApplied)
        return;
    s_lastApplied = styleSheet;
    s_standardPalette = standardPalette;
    ++s_appliedCount;
    QApplication::setPalette(standardPalette ? QApplication::style()->standardPalette()
                                             : QPalette(QColor(panelColor)));
    const std::vector<SheetHeld> held = NoteOwnConstraints();
    qApp->setStyleSheet(styleSheet);
    RestoreOwnConstraints(held);
}
