#pragma once

#include <QString>
#include <QVector>

// A style sheet as Qt's own style-sheet parser reads it. The only user of Qt's private parser, so
// that a Qt upgrade touches this file pair alone.
class QtSheetReader
{
public:
    struct Value
    {
        enum Kind { Text, Word, KnownWord, Uri, Number, Length, Percentage, Color, Function, Other };
        Kind kind = Other;
        // What Qt hands a text property: a quoted text without its quotes, a word, a url()'s text,
        // the number a known word stands for, a number's or length's text; a function's name.
        QString text;
        QString arguments; // a function's arguments as one text
    };

    struct Declaration
    {
        QString property; // as written, escapes taken
        bool lengthProperty = false; // Qt takes its numbers as pixels: sizes, borders, margins, padding...
        bool fontProperty = false; // "font" or "font-size": its lengths are a font's size
        bool growsNothing = false; // a maximum size or a radius: no widget grows by its lengths
        QVector<Value> values;
    };

    struct Rule
    {
        int selectors = 0;
        int compounds = 0; // of all its selectors
        QVector<Declaration> declarations;
    };

    // Every rule Qt's parser yields from the text, @media and @page rules' included, also those read
    // before an error that stops it: Qt applies them. `tokens` gets the tokens Qt's scanner finds,
    // spaces and comments aside; past `maxTokens` the text is left unparsed.
    static QVector<Rule> read(const QString &sheet, int maxTokens, int *tokens);
};
