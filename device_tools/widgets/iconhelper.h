#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPixmap>

class QAbstractButton;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

// Style of a row of navigation buttons styled by IconHelper::setStyle.
struct NavStyle
{
    QString position; // side with the accent border: "top", "right", "bottom" or "left"
    bool bordered = false;
    int iconSize = 0;
    int iconWidth = 0;
    int iconHeight = 0;
    int borderWidth = 0;
    QString borderColor;
    QString normalBgColor;
    QString normalTextColor;
    QString hoverBgColor;
    QString hoverTextColor;
    QString pressedBgColor;
    QString pressedTextColor;
    QString checkedBgColor;
    QString checkedTextColor;
};

// Glyphs of icon fonts as widget texts, drawn pixmaps and styled navigation buttons.
// Four font instances live for the whole process; setFontIndex chooses among them.
class IconHelper : public QObject
{
    Q_OBJECT
public:
    IconHelper(const QString &fontFile, const QString &familyName, QObject *parent = nullptr);

    // Font index: negative picks by character range, 0 iconfont, 1 FontAwesome, 2 Font Awesome 6,
    // 3 weather, 4 or more FontAwesome.
    static void setFontIndex(int index);
    static int fontIndex();
    static void initFonts();
    static IconHelper *iconFor(int character);

    static void setLabelIcon(QLabel *label, int character, int pixelSize = 12);
    static void setButtonIcon(QAbstractButton *button, int character, int pixelSize = 12);
    static QPixmap iconPixmap(const QColor &color, int character, int pixelSize = 12, int width = 15,
                              int height = 15, int flags = Qt::AlignCenter);
    static void setButtonPixmap(QAbstractButton *button, const QColor &color, int character,
                                int pixelSize = 12, int width = 15, int height = 15,
                                int flags = Qt::AlignCenter);
    static void setStyle(QWidget *container, QList<QPushButton *> buttons, const QList<int> &characters,
                         const NavStyle &style);
    static void setStyle(QWidget *container, QList<QToolButton *> buttons, const QList<int> &characters,
                         const NavStyle &style);

    static QFont iconfontFont();
    static QFont fontAwesomeFont();
    static QFont fontAwesome6Font();
    static QFont weatherFont();

    // This instance's font.
    QFont iconFont() const { return m_font; }

    // The same work as the static forms, with this instance's font.
    void applyLabelIcon(QLabel *label, int character, int pixelSize);
    void applyButtonIcon(QAbstractButton *button, int character, int pixelSize);
    QPixmap drawPixmap(const QColor &color, int character, int pixelSize, int width, int height, int flags);
    void applyButtonPixmap(QAbstractButton *button, const QColor &color, int character, int pixelSize,
                           int width, int height, int flags);
    void applyStyle(QWidget *container, const QList<QAbstractButton *> &buttons, const QList<int> &characters,
                    const NavStyle &style);

    // Buttons this instance styled, in order.
    QList<QAbstractButton *> styledButtons() const { return m_buttons; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void toggled(bool checked);

private:
    void releaseButton(int index);
    void forgetButton(QObject *button);
    void dropButton(int index);
    int indexOfButton(const QObject *object) const;

    QFont m_font;
    QList<QAbstractButton *> m_buttons;
    QList<QPixmap> m_normalPixmaps;
    QList<QPixmap> m_hoverPixmaps;
    QList<QPixmap> m_pressedPixmaps;
    QList<QPixmap> m_checkedPixmaps;
};
