#pragma once

#include "device_tools/pages/parampage.h"

#include "device_protocol/paramhttps.h"
#include "device_protocol/paramnet.h"

#include <QStringList>

#include <functional>

class QComboBox;

namespace Ui {
class FormParamHttps;
}

// The "HTTPS" page: the certificate, private key and key-password files the current camera keeps,
// uploads to every ticked camera, deletion, and the files the camera's HTTPS server uses.
class FormParamHttps : public ParamPage
{
    Q_OBJECT

public:
    // The file types, also the rows of the page and the sub-kinds of the list reads.
    enum FileType {
        Certificate = 0,
        PrivateKey = 1,
        KeyPassword = 2,
    };
    static constexpr int kTypeCount = 3;
    // Largest file an upload sends.
    static constexpr qint64 kMaxFileBytes = 10239;

    explicit FormParamHttps(QWidget *parent = nullptr);
    ~FormParamHttps() override;

public slots:
    void slot_httpsFileTooLargeTip();
    void slot_httpsFileAddSuccessTip();
    // Stays until the next tip; painted at once, before the blocking request that follows.
    void slot_restartServiceTip();
    void on_pushButton_crtUpload_clicked();
    void on_pushButton_crtDelete_clicked();
    void on_pushButton_keyUpload_clicked();
    void on_pushButton_keyDelete_clicked();
    void on_pushButton_pwdUpload_clicked();
    void on_pushButton_pwdDelete_clicked();
    void on_pushButton_save_clicked();

protected:
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    // The camera's files of one type into names; false when the read failed.
    static bool ReadList(DeviceObject &device, int type, QStringList *names);
    // Reads one type's list again and shows it with its first file selected.
    void RefreshList(int type);
    void RefreshCrtList() { RefreshList(Certificate); }
    void RefreshKeyList() { RefreshList(PrivateKey); }
    void RefreshPwdList() { RefreshList(KeyPassword); }
    // Fills a type's list and selects the item named selected: an added item of that name when the
    // list lacks it, an added empty item when the name is empty.
    void ShowList(int type, const QString *selected);
    QComboBox *List(int type) const;
    // The path field a type's list selects in record.
    static char *PathOf(NSD_HTTPS_CFG_S &record, int type);

    void Upload(int type);
    void Delete(int type);
    // A request to the current camera alone, the restart tip first when it restarts the server,
    // its outcome after and a reload; "Failed to get parameters!" when the camera is absent or
    // not logged in.
    void RunOnCurrent(bool restarting, const std::function<int(DeviceObject &)> &request);
    // A delete's or a save's outcome; a request left unanswered while the server restarts keeps
    // the restart tip.
    void ShowOutcome(int result, bool restarting);

    Ui::FormParamHttps *ui;
    NSD_HTTPS_CFG_S m_record {}; // as the last load read it
    NSD_NET_CFG_S m_net {}; // its http port is where uploads go
    QStringList m_files[kTypeCount];
    bool m_hidePwd = false; // firmware newer than V1.0.4.1: no key-password row
};
