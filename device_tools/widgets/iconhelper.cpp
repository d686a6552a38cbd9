/*
 * Shows icon-font glyphs as text, as pixmaps and as state-dependent icons on navigation buttons.
 * The static calls go through iconFor(), which loads the fonts on first use and picks one of four
 * shared instances to do the work. Styling a row gives the container a style sheet and stores four
 * pixmaps for each button in lists that run parallel to the button list. From then on the event
 * filter and the toggled slot find a button's index and swap its icon, and a destroyed button is
 * taken out of the lists.
 */
#include "device_tools/widgets/iconhelper.h"

#include <QAbstractButton>
#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace {

IconHelper *g_iconfont = nullptr;
IconHelper *g_fontAwesome = nullptr;
IconHelper *g_fontAwesome6 = nullptr;
IconHelper *g_weather = nullptr;
// Shared by the whole process: a change affects later static calls, not widgets already set up.
int g_fontIndex = -1;

QString glyphText(int character)
{
    // Going through UCS-4 lets code points above 0xFFFF become a surrogate pair instead of being
    // cut to 16 bits.
    const uint code = uint(character);
    return QString::fromUcs4(&code, 1);
}

bool inIconfontRange(int character)
{
    // Both ranges include their ends. 0xE600 is inside, while 0xE800 falls into the gap between
    // them and is left to the other font.
    return (character >= 0xE502 && character <= 0xE792) || (character >= 0xE8D6 && character <= 0xEA5C);
}

QString borderText(const QString &position, int borderWidth)
{
    QString format;
    if (position == QLatin1String("top"))
        format = QStringLiteral("border-width:%1px 0px 0px 0px;padding-top:%1px;padding-bottom:%2px;");
    else if (position == QLatin1String("right"))
        format = QStringLiteral("border-width:0px %1px 0px 0px;padding-right:%1px;padding-left:%2px;");
    else if (position == QLatin1String("bottom"))
        format = QStringLiteral("border-width:0px 0px %1px 0px;padding-bottom:%1px;padding-top:%2px;");
    else if (position == QLatin1String("left"))
        format = QStringLiteral("border-width:0px 0px 0px %1px;padding-left:%1px;padding-right:%2px;");
    else
        return QString();
    // Each placeholder is filled wherever it occurs: "top" with width 3 gives a 3px top border,
    // 3px padding above and 6px below. An unknown position has already returned an empty text,
    // which leaves the rules without border widths.
    return format.arg(borderWidth).arg(borderWidth * 2);
}

template<typename Button> QList<QAbstractButton *> asAbstractButtons(const QList<Button *> &buttons)
{
    // A QList of derived pointers does not convert to a QList of base pointers, so the elements
    // are copied one by one.
    QList<QAbstractButton *> list;
    for (Button *button : buttons)
        list << button;
    return list;
}

} // namespace

IconHelper::IconHelper(const QString &fontFile, const QString &familyName, QObject *parent)
    : QObject(parent)
{
    // Skips loading when the family is already known, whether installed on the system or added
    // earlier.
    if (!QFontDatabase().families().contains(familyName) && QFile::exists(fontFile)) {
        const int id = QFontDatabase::addApplicationFont(fontFile);
        if (QFontDatabase::applicationFontFamilies(id).isEmpty())
            qDebug() << QStringLiteral("load %1 error").arg(familyName);
    }
    // Asks the database again, because the load above may have failed. Without the family, m_font
    // stays the default font and glyphs are drawn with whatever that font offers.
    if (QFontDatabase().families().contains(familyName)) {
        m_font = QFont(familyName);
        m_font.setHintingPreference(QFont::PreferNoHinting);
    }
}

void IconHelper::setFontIndex(int index)
{
    g_fontIndex = index;
}

int IconHelper::fontIndex()
{
    return g_fontIndex;
}

void IconHelper::initFonts()
{
    static bool done = false;
    if (done)
        return;
    // The four instances have no parent and are kept in the globals, so pointers returned by
    // iconFor() stay usable.
    done = true;
    // The fonts are resources of this static library; register them before the first look-up.
    Q_INIT_RESOURCE(fonts);
    if (!g_iconfont)
        g_iconfont = new IconHelper(QStringLiteral(":/font/iconfont.ttf"), QStringLiteral("iconfont"));
    if (!g_fontAwesome)
        g_fontAwesome
            = new IconHelper(QStringLiteral(":/font/fontawesome-webfont.ttf"), QStringLiteral("FontAwesome"));
    if (!g_fontAwesome6)
        g_fontAwesome6 = new IconHelper(QStringLiteral(":/font/fa-regular-400.ttf"),
                                        QStringLiteral("Font Awesome 6 Pro Regular"));
    if (!g_weather)
        g_weather = new IconHelper(QStringLiteral(":/font/pe-icon-set-weather.ttf"),
                                   QStringLiteral("pe-icon-set-weather"));
}

IconHelper *IconHelper::iconFor(int character)
{
    initFonts();
    // With no fixed index the character decides: 0xE600 goes to iconfont, 0xF015 to FontAwesome.
    // The other two fonts are reachable only by setting index 2 or 3.
    if (g_fontIndex < 0)
        return inIconfontRange(character) ? g_iconfont : g_fontAwesome;
    switch (g_fontIndex) {
    case 0:
        return g_iconfont;
    case 2:
        return g_fontAwesome6;
    case 3:
        return g_weather;
    default:
        return g_fontAwesome;
    }
}

void IconHelper::setLabelIcon(QLabel *label, int character, int pixelSize)
{
    iconFor(character)->applyLabelIcon(label, character, pixelSize);
}

void IconHelper::setButtonIcon(QAbstractButton *button, int character, int pixelSize)
{
    iconFor(character)->applyButtonIcon(button, character, pixelSize);
}

QPixmap IconHelper::iconPixmap(const QColor &color, int character, int pixelSize, int width, int height,
                               int flags)
{
    return iconFor(character)->drawPixmap(color, character, pixelSize, width, height, flags);
}

void IconHelper::setButtonPixmap(QAbstractButton *button, const QColor &color, int character, int pixelSize,
                                 int width, int height, int flags)
{
    iconFor(character)->applyButtonPixmap(button, color, character, pixelSize, width, height, flags);
}

void IconHelper::setStyle(QWidget *container, QList<QPushButton *> buttons, const QList<int> &characters,
                          const NavStyle &style)
{
    if (characters.isEmpty())
        return;
    // The first character chooses the font for the whole row, so all characters of one call should
    // belong to the same font. Reading it is why an empty list has to return first.
    iconFor(characters.first())->applyStyle(container, asAbstractButtons(buttons), characters, style);
}

void IconHelper::setStyle(QWidget *container, QList<QToolButton *> buttons, const QList<int> &characters,
                          const NavStyle &style)
{
    if (characters.isEmpty())
        return;
    iconFor(characters.first())->applyStyle(container, asAbstractButtons(buttons), characters, style);
}

QFont IconHelper::iconfontFont()
{
    initFonts();
    return g_iconfont->m_font;
}

QFont IconHelper::fontAwesomeFont()
{
    initFonts();
    return g_fontAwesome->m_font;
}

QFont IconHelper::fontAwesome6Font()
{
    initFonts();
    return g_fontAwesome6->m_font;
}

QFont IconHelper::weatherFont()
{
    initFonts();
    return g_weather->m_font;
}

void IconHelper::applyLabelIcon(QLabel *label, int character, int pixelSize)
{
    // The size is written into the instance's shared font before each use, so no call may rely on
    // the size left by an earlier one. The label takes its own copy, and later changes here do not
    // reach it.
    m_font.setPixelSize(pixelSize);
    label->setFont(m_font);
    label->setText(glyphText(character));
}

void IconHelper::applyButtonIcon(QAbstractButton *button, int character, int pixelSize)
{
    m_font.setPixelSize(pixelSize);
    button->setFont(m_font);
    button->setText(glyphText(character));
}

QPixmap IconHelper::drawPixmap(const QColor &color, int character, int pixelSize, int width, int height,
                               int flags)
{
    QPixmap pixmap(width, height);
    // A new pixmap has undefined contents; without this fill, garbage would show around the glyph.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setPen(color);
    m_font.setPixelSize(pixelSize);
    painter.setFont(m_font);
    painter.drawText(pixmap.rect(), flags, glyphText(character));
    // Painting must finish before the pixmap is handed on, since a pixmap should not be copied
    // while a painter is active on it.
    painter.end();
    return pixmap;
}

void IconHelper::applyButtonPixmap(QAbstractButton *button, const QColor &color, int character, int pixelSize,
                                   int width, int height, int flags)
{
    button->setIcon(QIcon(drawPixmap(color, character, pixelSize, width, height, flags)));
}

void IconHelper::applyStyle(QWidget *container, const QList<QAbstractButton *> &buttons,
                            const QList<int> &characters, const NavStyle &style)
{
    // Buttons and characters are paired by position, so a count mismatch changes nothing at all:
    // neither the style sheet nor any icon.
    if (buttons.isEmpty() || buttons.size() != characters.size())
        return;

    const QString border = borderText(style.position, style.borderWidth);
    QStringList rules;
    // With bordered set, the accent border is present from the start but painted in the background
    // colour. Hovering then only recolours it, and the content does not shift. Without it, the
    // border appears only in the hover, pressed and checked states.
    if (style.bordered) {
        // The multi-argument arg() fills all places in one pass, so a percent sign inside a value
        // is not taken for a placeholder. The rule matches only below a widget whose "flag"
        // property equals the position; that property is not set here.
        rules << QStringLiteral("QWidget[flag=\"%1\"] QAbstractButton{border-style:solid;border-radius:0px;%2"
                                "border-color:%3;color:%4;background:%5;}")
                     .arg(style.position, border, style.normalBgColor, style.normalTextColor,
                          style.normalBgColor);
    } else {
        rules << QStringLiteral("QWidget[flag=\"%1\"] QAbstractButton{border-style:none;border-radius:0px;"
                                "padding:5px;color:%2;background:%3;}")
                     .arg(style.position, style.normalTextColor, style.normalBgColor);
    }
    rules << QStringLiteral("QWidget[flag=\"%1\"] QAbstractButton:hover{border-style:solid;%2border-color:%3;"
                            "color:%4;background:%5;}")
                 .arg(style.position, border, style.borderColor, style.hoverTextColor, style.hoverBgColor);
    rules << QStringLiteral(
                 "QWidget[flag=\"%1\"] QAbstractButton:pressed{border-style:solid;%2border-color:%3;"
                 "color:%4;background:%5;}")
                 .arg(style.position, border, style.borderColor, style.pressedTextColor,
                      style.pressedBgColor);
    rules << QStringLiteral(
                 "QWidget[flag=\"%1\"] QAbstractButton:checked{border-style:solid;%2border-color:%3;"
                 "color:%4;background:%5;}")
                 .arg(style.position, border, style.borderColor, style.checkedTextColor,
                      style.checkedBgColor);
    // The object name is read now, so renaming the container later detaches it from this rule.
    rules << QStringLiteral("QWidget#%1{background:%2;}").arg(container->objectName(), style.normalBgColor);
    // These rules need no "flag" property, so child buttons get their colours even when the
    // container lacks it.
    rules << QStringLiteral("QWidget>QAbstractButton{border-width:0px;background-color:%1;color:%2;}")
                 .arg(style.normalBgColor, style.normalTextColor);
    rules << QStringLiteral("QWidget>QAbstractButton:hover{background-color:%1;color:%2;}")
                 .arg(style.hoverBgColor, style.hoverTextColor);
    rules << QStringLiteral("QWidget>QAbstractButton:pressed{background-color:%1;color:%2;}")
                 .arg(style.pressedBgColor, style.pressedTextColor);
    rules << QStringLiteral("QWidget>QAbstractButton:checked{background-color:%1;color:%2;}")
                 .arg(style.checkedBgColor, style.checkedTextColor);
    // Replaces any style sheet the container had before.
    container->setStyleSheet(rules.join(QString()));

    // Buttons styled before by this instance are released first. Otherwise restyling would connect
    // the slots twice and leave stale pixmaps at the index that look-ups find first.
    for (QAbstractButton *button : buttons) {
        const int held = m_buttons.indexOf(button);
        if (held >= 0)
            releaseButton(held);
    }

    const int flags = Qt::AlignHCenter | Qt::AlignVCenter;
    for (int k = 0; k < buttons.size(); ++k) {
        QAbstractButton *button = buttons.at(k);
        const int character = characters.at(k);
        // All four states are drawn in advance, so the event filter only has to pick a pixmap.
        // Changing a colour later means styling the row again.
        const QPixmap normal = drawPixmap(QColor(style.normalTextColor), character, style.iconSize,
                                          style.iconWidth, style.iconHeight, flags);
        const QPixmap hover = drawPixmap(QColor(style.hoverTextColor), character, style.iconSize,
                                         style.iconWidth, style.iconHeight, flags);
        const QPixmap pressed = drawPixmap(QColor(style.pressedTextColor), character, style.iconSize,
                                           style.iconWidth, style.iconHeight, flags);
        const QPixmap checked = drawPixmap(QColor(style.checkedTextColor), character, style.iconSize,
                                           style.iconWidth, style.iconHeight, flags);
        button->setIcon(QIcon(normal));
        button->setIconSize(QSize(style.iconWidth, style.iconHeight));
        button->installEventFilter(this);
        connect(button, &QAbstractButton::toggled, this, &IconHelper::toggled);
        connect(button, &QObject::destroyed, this, &IconHelper::forgetButton);
        // The five lists must grow and shrink together, because one index addresses all of them.
        m_buttons << button;
        m_normalPixmaps << normal;
        m_hoverPixmaps << hover;
        m_pressedPixmaps << pressed;
        m_checkedPixmaps << checked;
    }

    // A button that was already checked emits nothing by itself and has just received its normal
    // icon. Emitting toggled(true) for the last checked one switches it to the checked pixmap;
    // other receivers connected to that signal run too.
    QAbstractButton *lastChecked = nullptr;
    for (QAbstractButton *button : buttons) {
        if (button->isChecked())
            lastChecked = button;
    }
    if (lastChecked)
        QMetaObject::invokeMethod(lastChecked, "toggled", Q_ARG(bool, true));
}

void IconHelper::releaseButton(int index)
{
    // For living buttons only: it undoes the connections and the filter before dropping the
    // entries. The icon shown at that moment stays.
    QAbstractButton *button = m_buttons.at(index);
    disconnect(button, &QAbstractButton::toggled, this, &IconHelper::toggled);
    disconnect(button, &QObject::destroyed, this, &IconHelper::forgetButton);
    button->removeEventFilter(this);
    dropButton(index);
}

void IconHelper::forgetButton(QObject *button)
{
    // Runs while the button is being destroyed, when only its QObject part is left. It therefore
    // compares addresses and calls nothing on the button; Qt removes the connections itself.
    const int index = indexOfButton(button);
    if (index >= 0)
        dropButton(index);
}

int IconHelper::indexOfButton(const QObject *object) const
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        // The stored pointer is converted to its QObject base, so the argument never needs a cast
        // to a button type that may no longer be valid.
        if (static_cast<const QObject *>(m_buttons.at(i)) == object)
            return i;
    }
    return -1;
}

void IconHelper::dropButton(int index)
{
    m_buttons.removeAt(index);
    m_normalPixmaps.removeAt(index);
    m_hoverPixmaps.removeAt(index);
    m_pressedPixmaps.removeAt(index);
    m_checkedPixmaps.removeAt(index);
}

bool IconHelper::eventFilter(QObject *watched, QEvent *event)
{
    const int index = indexOfButton(watched);
    if (index < 0)
        return QObject::eventFilter(watched, event);

    QAbstractButton *button = m_buttons.at(index);
    const QEvent::Type type = event->type();
    const bool leftPress
        = type == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    // Only entering, leaving and a left press change the icon; other events take the default path.
    if (type != QEvent::Enter && type != QEvent::Leave && !leftPress)
        return QObject::eventFilter(watched, event);

    // Being checked outranks the mouse: a checked button keeps its checked pixmap whether the
    // pointer enters, leaves or presses.
    if (button->isChecked())
        button->setIcon(QIcon(m_checkedPixmaps.at(index)));
    else if (type == QEvent::Enter)
        button->setIcon(QIcon(m_hoverPixmaps.at(index)));
    else if (type == QEvent::Leave)
        button->setIcon(QIcon(m_normalPixmaps.at(index)));
    else
        button->setIcon(QIcon(m_pressedPixmaps.at(index)));
    // The event is passed on, so the button still handles the click and its own hover effects.
    return false;
}

void IconHelper::toggled(bool checked)
{
    // One slot serves all buttons, so the sender tells which one changed. Unchecking shows the
    // normal pixmap, even with the pointer still over the button.
    const int index = indexOfButton(sender());
    if (index < 0)
        return;
    m_buttons.at(index)->setIcon(QIcon(checked ? m_checkedPixmaps.at(index) : m_normalPixmaps.at(index)));
}
