// The page-settings file (".qvx"): part of the system-parameter options as one raw record. Its two
// buttons are never shown; the slots work when their buttons' clicked() is emitted.
#include "device_tools/pages/export/formtabparamexport.h"

#include "ui_formtabparamexport.h"

#include "device_tools/filechooser.h"
#include "device_tools/pages/export/exportoptiontables.h"
#include "device_tools/pages/export/pagesettingsrecord.h"
#include "device_tools/pages/textbinder.h"
#include "device_tools/showmessagebox.h"

#include <QFile>

#include <cstring>

namespace {

// Saves and restores part of the tab's options as the raw bytes of one PageSettingsRecord. On
// saving, FillPageSettings gathers the widgets' values, the slot adds three group flags, and the
// record goes out in a single write. On loading, a whole record must be read before
// ApplyPageSettings touches a widget, so a file that is too short changes nothing on the page.
// Both slots end quietly when the file dialog is cancelled.
constexpr int kInformation = 0;
constexpr int kWarning = 1;

// A value that the combo box does not list leaves the present choice alone; passing the negative
// index on to setCurrentIndex would clear the selection.
void SelectValue(QComboBox *combo, quint32 value)
{
    const int index = ExportOptionTables::IndexOfValue(combo, value);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

// Returns false, after its own message, when the default language is not among the ticked ones;
// the record is then only partly filled and must not be written.
bool FormTabParamExport::FillPageSettings(PageSettingsRecord *record)
{
    *record = PageSettingsRecord();
    // The limit is one byte less than the field, so the copy below leaves the last byte as the
    // fresh record has it.
    const QByteArray model = TextBinder::Utf8Cut(ui->lineEdit_machine->text(), sizeof record->model - 1);
    std::memcpy(record->model, model.constData(), size_t(model.size()));
    const quint32 language = ExportOptionTables::CurrentValue(ui->comboBox_language_def);
    record->language = uint8_t(language);
    record->languageMask = LanguageMask();
    // Language n owns bit n - 1 of the mask: language 3 needs 1u << 2, which is 0x4. The range
    // tests must come first, since a shift by 32 or more, or by the wrapped result of 0 - 1, is
    // undefined. The uncut value is tested because the record's 8-bit field would turn 257 into 1.
    if (language == 0 || language > 32 || !(record->languageMask & (1u << (language - 1)))) {
        ShowMessageBox(tr("Warning"), tr("The default language is out of scope, please tick it again!"),
                       kWarning, this);
        return false;
    }
    record->audioIn = ui->checkBox_sysAudio->isChecked() ? 1 : 0;
    record->audioOut = ui->checkBox_sysAudioOut->isChecked() ? 1 : 0;
    record->sdCard = ui->checkBox_sdcard->isChecked() ? 1 : 0;
    record->faceType = uint16_t(ExportOptionTables::CurrentValue(ui->comboBox_light));
    return true;
}

void FormTabParamExport::ApplyPageSettings(const PageSettingsRecord &record)
{
    // The model text runs to its zero, at most to the end of the record.
    const char *model = record.model;
    // A model read from a file need not contain a zero byte, so the length search is bounded by
    // what is left of the record.
    const size_t room = sizeof record - offsetof(PageSettingsRecord, model);
    ui->lineEdit_machine->setText(QString::fromUtf8(model, int(qstrnlen(model, uint(room)))));
    SelectValue(ui->comboBox_language_def, record.language);
    ApplyLanguageMask(record.languageMask);
    ui->checkBox_sysAudio->setChecked(record.audioIn != 0);
    ui->checkBox_sysAudioOut->setChecked(record.audioOut != 0);
    ui->checkBox_sdcard->setChecked(record.sdCard != 0);
    SelectValue(ui->comboBox_light, record.faceType);
    // A count of 4 ticks the box and 3 clears it; ComposeSysDef likewise writes streamnum 4 for
    // the ticked box.
    ui->checkBox_thirdStream->setChecked(record.streamCount > 3);
    // Bit 0 of the face type is the dome flag, the same bit that ComposeSysDef sets in facetype: 5
    // means a dome, 4 does not. Without it the dome type is disabled and keeps its old choice.
    const bool dome = (record.faceType & 1) != 0;
    ui->checkBox_sysDome->setChecked(dome);
    ui->comboBox_domeType->setEnabled(dome);
    if (dome)
        SelectValue(ui->comboBox_domeType, record.domeType);
    ui->groupBox_CustomParam->setChecked(record.customParam != 0);
    ui->checkBox_allExport->setChecked(record.allExport != 0);
    ui->groupBox_customLogo->setChecked(record.customLogo != 0);
}

void FormTabParamExport::on_pushButton_save_config_clicked()
{
    const QString path
        = FileChooser::GetSaveFileName(this, tr("Velmora"), QString(), tr("Velmora Files (*.qvx)"));
    if (path.isEmpty())
        return;
    PageSettingsRecord record;
    if (!FillPageSettings(&record))
        return;
    // FillPageSettings does not set these three flags, so they have to be added before the record
    // is written.
    record.customParam = ui->groupBox_CustomParam->isChecked() ? 1 : 0;
    record.allExport = ui->checkBox_allExport->isChecked() ? 1 : 0;
    record.customLogo = ui->groupBox_customLogo->isChecked() ? 1 : 0;
    QFile file(path);
    // Opening truncates an existing file, so this comes only after the record has been filled; a
    // refused language leaves the old file as it was.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ShowMessageBox(tr("Velmora"), tr("The file failed to open!"), kWarning, this);
        return;
    }
    // The memory layout of PageSettingsRecord is the file format: moving or resizing a field
    // changes how existing files are read.
    const bool written = file.write(reinterpret_cast<const char *>(&record), sizeof record) == sizeof record;
    file.close();
    // QFile buffers writes, so a full disk may show only when close() flushes; the error is
    // therefore looked at after closing.
    if (!written || file.error() != QFileDevice::NoError) {
        ShowMessageBox(tr("Velmora"), tr("The file failed to open!"), kWarning, this);
        return;
    }
    ShowMessageBox(tr("Velmora"), tr("Save configuration successfully!"), kInformation, this);
}

void FormTabParamExport::on_pushButton_load_config_clicked()
{
    const QString path
        = FileChooser::GetOpenFileName(this, tr("Velmora"), QString(), tr("Velmora Files (*.qvx)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessageBox(tr("Velmora"), tr("The file failed to open!"), kWarning, this);
        return;
    }
    PageSettingsRecord record;
    const qint64 read = file.read(reinterpret_cast<char *>(&record), sizeof record);
    file.close();
    // A read error gives -1 and a short file a smaller count, and both are refused here. A longer
    // file passes, with the bytes after the record ignored.
    if (read != qint64(sizeof record)) {
        ShowMessageBox(tr("Velmora"), tr("Failed to parse the file!"), kWarning, this);
        return;
    }
    ApplyPageSettings(record);
    ShowMessageBox(tr("Velmora"), tr("Loading configuration successful!"), kWarning, this);
}
