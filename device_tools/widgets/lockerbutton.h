#pragma once

#include <QPushButton>

class QLabel;

// Push button with a small image and a text side by side; heads a collapsible group on a page,
// which keeps the group's open (1) or closed (0) state in it.
class LockerButton : public QPushButton
{
    Q_OBJECT
public:
    explicit LockerButton(QWidget *parent = nullptr);

    void setIconPixmap(const QPixmap &pixmap);
    void setLabelText(const QString &text);
    void setExpanded(int expanded);
    int isExpanded() const;

    QLabel *iconLabel() const;
    QLabel *textLabel() const;

private:
    QLabel *m_imageLabel;
    QLabel *m_textLabel;
    int m_expanded = 0;
};
