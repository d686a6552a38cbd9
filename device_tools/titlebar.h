#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

// What the title bar's option menu needs from the application. The application fills it once at
// start-up with TitleBar::setServices; an empty function leaves its step out.
struct TitleBarServices
{
    std::function<int()> languageCode; // the stored language code (31 English, 25 Chinese)
    std::function<void(int)> storeLanguage; // store the code and write the settings file
    std::function<bool()> anyUpgrading; // a device is being upgraded
    std::function<void(int)> switchLanguage; // switch the interface language now
    std::function<QWidget *()> createSkinEditor; // a new skin editor without parent
    std::function<void()> applyStoredSkin; // apply the stored skin again
};

// Title bar of a frameless window: icon, title, option, minimise, maximise, restore and close buttons.
class TitleBar : public QWidget
{
    Q_OBJECT
public:
    enum LanguageCode { English = 31, Chinese = 25 };

    explicit TitleBar(QWidget *parent = nullptr);
    ~TitleBar() override;

    static void setServices(const TitleBarServices &services);

    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }
    void setDialogMode();
    bool isDialogMode() const { return m_dialogMode; }
    void syncMaxRestore();

    // The option menu as showOptionMenu runs it; the caller owns it.
    QMenu *createOptionMenu();
    void showOptionMenu(QWidget *button);

    QLabel *iconLabel() const { return m_iconLabel; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QPushButton *optionButton() const { return m_optionButton; }
    QPushButton *minimizeButton() const { return m_minimizeButton; }
    QPushButton *maximizeButton() const { return m_maximizeButton; }
    QPushButton *restoreButton() const { return m_restoreButton; }
    QPushButton *closeButton() const { return m_closeButton; }

public slots:
    void onClicked();
    void changeLanguage(QAction *action);
    void changeSkin();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QPushButton *makeButton(const char *objectName, int character);
    bool hasWindow() const;
    void closeMainContent();

    QLabel *m_iconLabel;
    QLabel *m_titleLabel;
    QPushButton *m_minimizeButton;
    QPushButton *m_maximizeButton;
    QPushButton *m_restoreButton;
    QPushButton *m_closeButton;
    QPushButton *m_optionButton;
    QPointer<QWidget> m_skinEditor;
    bool m_dialogMode = false;
    QPointer<QWidget> m_content;
};
