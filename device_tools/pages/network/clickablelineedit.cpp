/*
 * Makes a line edit read-only in effect by filtering its events, while selecting and copying still
 * work.
 */
#include "device_tools/pages/network/clickablelineedit.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

ClickableLineEdit::ClickableLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setAcceptDrops(false); // a drop would change the text as typing would
}

void ClickableLineEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit doubleClicked();
    QLineEdit::mouseDoubleClickEvent(event);
}

void ClickableLineEdit::keyPressEvent(QKeyEvent *event)
{
    // The modifiers must equal Ctrl exactly, so Ctrl+Shift+C is ignored too.
    if (event->key() == Qt::Key_C && event->modifiers() == Qt::ControlModifier)
        QLineEdit::keyPressEvent(event);
    else
        event->ignore();
}

void ClickableLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    auto *menu = new QMenu(this);
    // popup() returns at once, so the menu lives on the heap and deletes itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *copyAction = menu->addAction(tr("Copy"));
    copyAction->setEnabled(hasSelectedText());
    connect(copyAction, &QAction::triggered, this, &QLineEdit::copy);
    menu->popup(event->globalPos());
}

void ClickableLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    event->ignore();
}
