#pragma once

#include "device_tools/deviceobject.h"
#include "device_tools/formpopconfigure.h"

#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

class FormTabParam;
class FormTabParamExport;
class FormTabSearch;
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
    FormTabSearch *searchTab() const { return m_search; }
    FormTabParam *paramTab() const { return m_param; }
    FormTabParamExport *exportTab() const { return m_export; }
    // The open list of failed devices; null when none is open.
    FormPopConfigure *configureStatus() const { return m_configureStatus; }

signals:
    void NetResult(QString mac, int kind, int state);
    void SearchResult(QString mac);
    void FactoryResult(QString mac, int type, int result, QString data);
    void RemoveAllDevice();
    void RemoveDevice(QString mac);
    void StopSearch();
    void StartSearch();
    void ReInitForm();
    void ShowConfigureStatus(QVector<DevicePtr> devices);

public slots:
    void OnNetResult(const QString &mac, int kind, int state);
    void OnSearchResult(const QString &mac);
    void OnFactoryResult(const QString &mac, int type, int result, const QString &data);
    void OnRemoveAllDevice();
    void OnRemoveDevice(const QString &mac);
    void OnStopSearch();
    void OnStartSearch();
    void OnReInitForm();
    // Opens the list of failed devices unless one is open already.
    void OnShowConfigureStatus(const QVector<DevicePtr> &devices);
    void on_tabWidget_currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Closes and deletes the open list of failed devices with its window.
    void CloseConfigureStatus();

    QVBoxLayout *m_layout;
    QTabWidget *m_tabWidget;
    FormTabSearch *m_search = nullptr;
    FormTabParam *m_param = nullptr;
    FormTabParamExport *m_export = nullptr;
    QPointer<FormPopConfigure> m_configureStatus;
    Qt::WindowStates m_savedState = Qt::WindowNoState;
    bool m_closed = false;
};
