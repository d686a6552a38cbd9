#pragma once

#include "device_tools/pages/linebinder.h"
#include "device_tools/pages/parampage.h"
#include "device_tools/pages/polygonbinder.h"

#include "device_protocol/paramaiarearulenum.h"

#include <QSize>
#include <QString>

#include <cstddef>
#include <memory>

class FFmpegWidget;
class PagePreview;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The frame of the area editors: a live picture of one camera channel on which the rules of a
// detection record are drawn as polygons, the rule list, Save and Clear to every ticked camera,
// and the re-read of the record after every save and rule change. A member builds its form with
// BuildFrame() and the rows of its own, names its record (SetupRecord) and binds its fields.
//
// Every read starts from the zeroed and preset record; Save and Clear are refused until the last
// read of the editor's camera and channel succeeded.
class FormParamAreaBase : public ParamPage
{
    Q_OBJECT

public:
    static constexpr int kRules = 8;

    ~FormParamAreaBase() override;

    // Stores the device and the 0-based channel; Load() 10 ms later.
    void SetMacChannel(const QString &mac, int channel);
    int Channel() const { return m_channel; }
    // The rule the form shows and saves.
    int Rule() const { return m_rule; }
    FFmpegWidget *Preview() const { return m_form.preview; }
    // The address of the live picture last opened, credentials hidden.
    QString PreviewUrl() const;

    // Entries of the rule list for a camera's rule count: min(count, cap), none below 1.
    static int RuleEntries(int count, int cap);

public slots:
    void on_pushButton_save_clicked();
    void on_pushButton_clean_clicked();
    void on_comboBox_rule_currentIndexChanged(int index);

protected:
    // What a rule holds over the picture: a polygon of eight points, or a crossing line.
    enum class Shape {
        Polygon,
        Line,
    };
    // Where a member's record keeps its rules.
    struct Record
    {
        void *data = nullptr;
        size_t size = 0;
        size_t rules = 0; // offset of rule 0
        size_t stride = 0; // bytes of one rule
        size_t points = 0; // offset of the eight points (a line: its start and end) in a rule
        int cap = kRules; // rules the record's writer sends
        PolygonBinder::Skip skip = PolygonBinder::Skip::Empty;
        Shape shape = Shape::Polygon;
    };
    // The widgets the frame builds; a member adds its rows to rows, between the rule row and the
    // buttons.
    struct Form
    {
        QWidget *video = nullptr; // "widget", the container of the picture
        FFmpegWidget *preview = nullptr;
        QGroupBox *group = nullptr;
        QVBoxLayout *rows = nullptr;
        QWidget *ruleRow = nullptr;
        QLabel *ruleLabel = nullptr;
        QComboBox *rules = nullptr;
        QPushButton *save = nullptr;
        QPushButton *clean = nullptr;
        QLabel *tip = nullptr;
        QWidget *petRow = nullptr; // set by a member with a pet row
        QCheckBox *pet = nullptr;
    };
    // How the frame is laid out; the defaults are those of the intrusion editor.
    struct Layout
    {
        const char *previewName = "";
        QSize designSize;
        QSize previewMinimum { 200, 200 };
        int groupMinimumWidth = 200;
        int ruleLabelWidth = 60;
        int ruleComboWidth = 160;
        int indentWidth = 60; // of the empty label that leads a row; 0: the row is centred
        int tipIndentWidth = 120;
        bool stretch = false; // picture and settings columns stretched by their factors
        int pictureStretch = 5;
        int settingsStretch = 5;
    };

    explicit FormParamAreaBase(QWidget *parent);

    // Builds the frame; the member then adds its rows (AddRow) and calls FinishFrame().
    void BuildFrame(const Layout &layout);
    // A row of the group: an empty indent label (named indentName) when the layout has one, the
    // widgets, a stretch.
    QWidget *AddRow(QWidget *content, const char *indentName);
    // A row of one check box.
    QCheckBox *AddCheckRow(const char *name, const char *indentName);
    // A row in a container of its own, so that the whole row can be hidden.
    QWidget *AddRowWidget(const char *rowName, QWidget *content, const char *indentName);
    // The buttons' and tip's rows, the stretch below them, and the slots of the buttons and the rule
    // list connected.
    void FinishFrame(const char *buttonsIndentName = "label", const char *tipIndentName = "label_2");
    // Sets the texts the frame shares, in the member's context.
    void SetFrameTexts(const QString &group, const QString &rule, const QString &save, const QString &clean);
    void SetupRecord(const Record &record);
    // The row of the pet target, shown only for a camera that tells pets.
    void SetPetRow(QWidget *row, QCheckBox *pet);
    // The rows of a rule's switch and targets (the pet row among them), and their binders on the
    // rule's enable and detect_type: 0x02 human, 0x04 vehicle, 0x08 motorcycle, 0x10 bicycle,
    // 0x20 pet. The member sets their texts.
    struct Targets
    {
        QCheckBox *enable = nullptr;
        QCheckBox *human = nullptr;
        QCheckBox *vehicle = nullptr;
        QCheckBox *motorcycle = nullptr;
        QCheckBox *cycle = nullptr;
        QCheckBox *pet = nullptr;
    };
    Targets AddTargetRows();
    void BindTargets(const Targets &targets, FieldAccess enable, FieldAccess detect);
    const Form &Frame() const { return m_form; }

    // ---- Hooks ----
    // Zeroes the record and presets it before each read; the default empties every point.
    virtual void Preset();
    // The camera's rule count of this record.
    virtual int RuleCount(const NSD_AI_RULE_NUM_S &counts) const = 0;
    // The kind read and saved; a member may choose it per read (ChooseKind).
    virtual int Kind() const = 0;
    virtual void ChooseKind(DeviceObject &) { }
    // The member's own check before a save (a failure tip when false).
    virtual bool CheckInput() { return true; }
    // After Clear emptied the picture's area, before the save.
    virtual void AreaCleared() { }

    // The parts the Parts of the editors name.
    void OpenVideo();
    void LoadRule(int index);
    void ShowPolygon(int index);
    // Byte offset of a rule's field in the record.
    size_t RuleOffset(int rule) const { return m_record.rules + m_record.stride * size_t(rule); }
    unsigned char *RecordBytes() const { return static_cast<unsigned char *>(m_record.data); }

    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;
    void PrepareLoad() override;

private:
    void Save(bool clear);
    void FillRules(int count);
    AreaPoints Points(int rule) const;
    void SetPoints(int rule, const AreaPoints &points);
    size_t PointBytes() const;

    Form m_form;
    Layout m_layout;
    Record m_record;
    std::unique_ptr<PagePreview> m_preview;
    PolygonBinder *m_polygon = nullptr; // one of the two, by the record's shape
    LineBinder *m_line = nullptr;
    int m_channel = 0;
    int m_rule = 0;
    bool m_fullLoad = false; // the next load opens the picture and fills the rule list
    bool m_pets = false;
};
