/*
 * Declares the address editor, whose text is read and set through the ip property or the getIP and
 * setIP pair.
 */
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// IPv4 address edit: four one-octet fields with dots between them in one rounded frame.
class IPAddress : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString ip READ getIP WRITE setIP)
public:
    explicit IPAddress(QWidget *parent = nullptr);

    QString getIP() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void setIP(const QString &ip);
    void clear();
    void setBgColor(const QString &bgColor);
    void setBorderColor(const QString &borderColor);
    void setBorderRadius(int borderRadius);

protected:
    // Sees the fields' key presses before they do, because the constructor installs this object as
    // their filter.
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void textChanged(const QString &text);

private:
    // Fields count from 0, left to right.
    QLineEdit *field(int index) const;

    QLabel *m_labDot1;
    QLabel *m_labDot2;
    QLabel *m_labDot3;
    QLineEdit *m_txtIP1;
    QLineEdit *m_txtIP2;
    QLineEdit *m_txtIP3;
    QLineEdit *m_txtIP4;
    // Joined text of the four fields, possibly incomplete; empty until a field first changes.
    QString m_ip;
    QString m_bgColor;
    QString m_borderColor;
    int m_borderRadius;
};
