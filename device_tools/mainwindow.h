#pragma once

#include <QString>
#include <QWidget>

class DeviceListTab;
class QCloseEvent;
class QTabWidget;
class QVBoxLayout;

// The content of the program's frameless main window: the tabs Search, Configurations and Export.
// The application core reports to the interface through its signals, emitted from any thread;
// each is connected to the slot of the same name with "On" in front, which runs on the GUI thread.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    void InitTabs();
    void ClearTabs();
    void SetFullScreen(bool on);

    QTabWidget *tabWidget() const { return m_tabWidget; }
    DeviceListTab *searchTab() const { return m_search; }
    DeviceListTab *paramTab() const { return m_param; }
    DeviceListTab *exportTab() const { return m_export; }

signals:
    void NetResult(QString mac, int kind, int state);
    void SearchResult(QString mac);
    void FactoryResult(QString mac, int type, int result, QString data);
    void RemoveAllDevice();
    void RemoveDevice(QString mac);
    void StopSearch();
    void StartSearch();
    void ReInitForm();

public slots:
    void OnNetResult(const QString &mac, int kind, int state);
    void OnSearchResult(const QString &mac);
    void OnFactoryResult(const QString &mac, int type, int result, const QString &data);
    void OnRemoveAllDevice();
    void OnRemoveDevice(const QString &mac);
    void OnStopSearch();
    void OnStartSearch();
    void OnReInitForm();
    void on_tabWidget_currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QVBoxLayout *m_layout;
    QTabWidget *m_tabWidget;
    DeviceListTab *m_search = nullptr;
    DeviceListTab *m_param = nullptr;
    DeviceListTab *m_export = nullptr;
    Qt::WindowStates m_savedState = Qt::WindowNoState;
    bool m_closed = false;
};
