#pragma once

#include <QWidget>

class QLabel;

// The password rule shown under a password field ("widget_passwordTip"): an indent as wide as the
// field labels, then the rule text in blue. Hidden until Show().
class PasswordHint : public QWidget
{
    Q_OBJECT
public:
    PasswordHint(int indentWidth, int textWidth, QWidget *parent = nullptr);

    // Shows the rule (translated by the caller).
    void Show(const QString &rule);

private:
    QLabel *m_text;
};
