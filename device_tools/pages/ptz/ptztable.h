#pragma once

#include "device_tools/pages/ptz/ptzcommand.h"

#include <QObject>
#include <QPushButton>
#include <QStringList>
#include <QVector>

#include <cstddef>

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
    // A row's Delete: the row goes at once, then the deletion of its id goes to the camera mac;
    // whether it was sent (the camera is there and logged in).
    static bool DeleteRow(QStandardItemModel *model, const QObject *button, const QString &mac,
                          PtzCommand::Deletion what);
    // A row's Call: the code with the button's id first.
    static void CallRow(const QObject *button, const QString &mac, PtzCommand::Code code);

    // The ids (indexes) of the entries the camera does not hold.
    template<class Entry, std::size_t N> static QVector<int> FreeIds(const Entry (&entries)[N])
    {
        QVector<int> free;
        for (std::size_t id = 0; id < N; ++id) {
            if (!entries[id].present)
                free << int(id);
        }
        return free;
    }

private:
    static std::pair<QPushButton *, QPushButton *>
    AppendRow(QTableView *view, QStandardItemModel *model, int id, const QStringList &texts, QWidget *owner);
};
