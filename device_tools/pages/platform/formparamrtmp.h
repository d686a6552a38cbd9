#pragma once

#include "device_tools/pages/parampage.h"

#include "device_protocol/paramrtmp.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace Ui {
class FormParamRtmp;
}

// The "RTMP" page: the push switch and the push address (server, port, app name, stream ID) of
// one chosen stream of channel 0, read from the current camera and saved to every ticked one with
// the other streams' addresses empty. A help area walks through pushing to a live service.
class FormParamRtmp : public ParamPage
{
    Q_OBJECT

public:
    explicit FormParamRtmp(QWidget *parent = nullptr);
    ~FormParamRtmp() override;

    static constexpr const char *kDefaultServer = "live.example.com";
    static constexpr int kDefaultPort = 1935;
    static constexpr const char *kDefaultApp = "live2";
    static constexpr int kUrlBufferSize = 512;

    // "rtmp://%s:%d/%s/%s" into a zeroed buffer of kUrlBufferSize bytes, cut to fit.
    static void FormatRtmpUrl(char *buffer, const QByteArray &server, quint16 port, const QByteArray &app,
                              const QByteArray &stream);
    // The four parts of a push address: 0; -1 for an empty address, -2 when nothing follows the
    // 7-character scheme, -3 unless the rest is three "/" pieces (outputs then unchanged). A
    // missing port is 1935, an empty or non-numeric one 0.
    static int ParseRtmpUrl(const QString &url, QString *server, int *port, QString *app, QString *stream);
    // Appends the pieces of text between the delimiters to list, empty pieces kept; an empty
    // text appends nothing.
    static void SplitByDelimiter(const QString &text, const QString &delimiter, QStringList *list);
    // The address of these parts, cut to what the record's field keeps, splits back into them.
    static bool AddressSplitsBack(const QString &server, quint16 port, const QString &app,
                                  const QString &stream);

public slots:
    void on_pushButton_save_clicked();

protected:
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    void ShowHelpText();
    // The stream numbers offered: 1 to streamnum - 1, within the record's stream types.
    void FillStreams();
    // The chosen stream's number; 0 while the list is empty.
    int ChosenStream() const;
    void ShowAddress(int stream);
    bool CheckParam();
    // The chosen stream's address: as read while nothing of it was changed, else from the fields.
    QByteArray AddressToSave() const;

    Ui::FormParamRtmp *ui;
    std::unique_ptr<NSD_RTMP_CFG_S> m_record;
    int m_streamNum = 0;
    bool m_addressChanged = false; // a field of the address or the stream choice was changed
};
