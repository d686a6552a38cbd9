#pragma once

#include <QString>
#include <QStringList>

// What a style sheet asks of Qt, read as Qt's style-sheet scanner reads it: hex escapes ("\7b")
// stand for their character everywhere first; a backslash then escapes the next character, which
// opens nothing; comments and quoted texts hold no structure, and a line end ends a quoted text.
// Counts err on the high side where Qt would refuse the sheet.
class SheetCost
{
public:
    static SheetCost of(const QString &sheet);

    int selectors = 0; // a rule with several selectors counts each
    int compounds = 0; // the compound selectors of all selectors: "QFrame > QLabel#x" holds 2
    qint64 declarations = 0; // a rule's declarations, once per selector of the rule
    qint64 declarationChars = 0; // the text of a rule's block, once per selector of the rule
    int hexEscapes = 0; // each one Qt replaces in the whole text before it parses
    QStringList images; // the name in each "url(...)", as Qt's parser takes it (for any property)
    // Values that Qt hands to a widget property ("qproperty-*") as they are: one counts when a quoted
    // text in it holds more than letters, digits, spaces and "_-.|" (a style sheet, rich text), or
    // when the value holds an escape.
    int carriedTexts = 0;
    QStringList propertyImages; // the names of images among them, which Qt hands over as text too
};
