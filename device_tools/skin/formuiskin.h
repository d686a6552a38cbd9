#pragma once

#include <QMap>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;

namespace Ui {
class FormUiSkin;
}

// The skin editor: picks the skin, edits the eight colours of a non-default skin live in the
// current sheet, and imports or exports the user's "custom.css".
class FormUiSkin : public QWidget
{
    Q_OBJECT
public:
    explicit FormUiSkin(QWidget *parent = nullptr);
    ~FormUiSkin() override;

    // Import and export after the file dialogs: the chosen file's path.
    void importFile(const QString &fileName);
    void exportFile(const QString &fileName);

public slots:
    void Load();
    void slot_defaultTip();
    void slot_successTip();
    void slot_failedTip();
    void slot_tooLargeTip();

private slots:
    void on_comboBox_skinStyle_currentIndexChanged(int index);
    void changeWidgetColorPanel();
    void on_checkBox_customSkin_toggled(bool on);
    void checkColor(const QString &sheet);
    void textChange(const QString &text);
    void applyTyped();
    void buttonClick();
    void on_pushButton_import_clicked();
    void on_pushButton_export_clicked();

private:
    void setColor(QLineEdit *edit, const QString &color);
    void setColor(QPushButton *button, const QString &color);
    // The sheet with the row's colour `old` replaced, applied as an imported one is; false, with a
    // tip, when it is not kept.
    bool changeQss(QString &old, const QString &color);
    void changeColor(QLineEdit *edit);
    void clearColors();
    void showError(const QString &text); // a red tip
    void clearTipLater();
    // Applies the skin and stores it as the chosen one.
    static void useSkin(int skin);
    // A custom sheet applied from this window (import, the Custom choice, a colour edit), through
    // SkinWindowGuard: false when it made a window too large and the look from before is back.
    bool applyNoted(const QString &sheet, const std::function<void()> &apply);
    // A sheet's text and its colours applied so.
    bool applyText(const QString &sheet);
    int currentSkin() const;

    Ui::FormUiSkin *ui;
    QStringList m_skinNames;
    QVector<int> m_skinNumbers;
    QVector<QPushButton *> m_buttons;
    QVector<QLineEdit *> m_edits;
    QStringList m_colors; // the colour each row last put into the sheet
    QMap<int, QString> m_typed; // rows typed in and their texts, not yet applied
    QTimer m_typingTimer { this };
    bool m_filling = false; // the rows are being filled from the sheet
};
