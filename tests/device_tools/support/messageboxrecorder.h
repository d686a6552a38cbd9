#pragma once

// Records every ShowMessageBox call while it lives and answers without showing anything.
//
//     MessageBoxRecorder boxes;            // answers 0 (OK / Yes) unless told otherwise
//     boxes.answers = {1};                 // the next box answers 1 (No), later ones the default
//     page.save();
//     QCOMPARE(boxes.count(), 1);
//     QCOMPARE(boxes.last().text, QString("Failed to get parameters!"));

#include "device_tools/showmessagebox.h"

#include <QList>
#include <QString>

class MessageBoxRecorder
{
public:
    struct Box
    {
        QString title;
        QString text;
        int type;
    };

    explicit MessageBoxRecorder(int defaultAnswer = 0)
        : defaultAnswer(defaultAnswer)
    {
        SetMessageBoxHook([this](const QString &title, const QString &text, int type, QWidget *) {
            boxes.append(Box { title, text, type });
            return answers.isEmpty() ? this->defaultAnswer : answers.takeFirst();
        });
    }
    ~MessageBoxRecorder() { SetMessageBoxHook(nullptr); }
    MessageBoxRecorder(const MessageBoxRecorder &) = delete;
    MessageBoxRecorder &operator=(const MessageBoxRecorder &) = delete;

    int count() const { return boxes.size(); }
    const Box &last() const { return boxes.last(); }
    void clear() { boxes.clear(); }

    QList<Box> boxes; // every box shown, in order
    QList<int> answers; // answers for the next boxes, taken from the front
    int defaultAnswer; // answer when the queue is empty
};
