#pragma once

#include <QObject>
#include <QPushButton>
#include <QStringList>

class QStandardItemModel;
class QTableView;

// The tables of the PTZ tabs: one row per preset, tour or track, its texts and then a Delete and a
// Call button that carry the row's id (property "id", and as object name).
class PtzTable
{
public:
    // The model with its header texts on the view: stretched sections, no editing, one selection,
    // no row header.
    static void Setup(QTableView *view, QStandardItemModel *model, const QStringList &headers);
    // Empties the model; the icon font of the row buttons is chosen.
    static void Clear(QStandardItemModel *model);
    // Appends a row of texts (the id's first) and the two buttons after them.
    template<class T>
    static void AppendRow(QTableView *view, QStandardItemModel *model, int id, const QStringList &texts,
                          T *owner, void (T::*onDelete)(), void (T::*onCall)())
    {
        const auto buttons = AppendRow(view, model, id, texts, owner);
        QObject::connect(buttons.first, &QPushButton::clicked, owner, onDelete);
        QObject::connect(buttons.second, &QPushButton::clicked, owner, onCall);
    }
    // Removes the first row whose id text is the button's object name; the button's id.
    static int TakeRow(QStandardItemModel *model, const QObject *button);

private:
    static std::pair<QPushButton *, QPushButton *>
    AppendRow(QTableView *view, QStandardItemModel *model, int id, const QStringList &texts, QWidget *owner);
};
