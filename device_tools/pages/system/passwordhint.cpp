/*
 * Builds a hidden row of an empty indent label and a rule label, which Show fills, colours and
 * reveals.
 */
#include "device_tools/pages/system/passwordhint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

PasswordHint::PasswordHint(int indentWidth, int textWidth, QWidget *parent)
    : QWidget(parent)
    , m_text(new QLabel)
{
    setObjectName(QStringLiteral("widget_passwordTip"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto *indent = new QLabel;
    indent->setObjectName(QStringLiteral("label_passwordTip_h"));
    indent->setMinimumSize(indentWidth, 30);
    m_text->setObjectName(QStringLiteral("label_passwordTip"));
    m_text->setMinimumSize(textWidth, 30);
    m_text->setWordWrap(true);
    m_text->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // Both labels were made without a parent; adding them to the layout installed on this widget
    // makes it their owner.
    row->addWidget(indent);
    row->addWidget(m_text, 1);
    hide();
}

void PasswordHint::Show(const QString &rule)
{
    // The selector matches the object name set in the constructor, so the two must change
    // together.
    m_text->setStyleSheet(QStringLiteral("#label_passwordTip{color:rgb(0,170,255);}"));
    m_text->setText(rule);
    show();
}
