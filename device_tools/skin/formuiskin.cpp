#include "device_tools/skin/formuiskin.h"
#include "ui_formuiskin.h"

#include "device_tools/appsettings.h"
#include "device_tools/showmessagebox.h"
#include "device_tools/skin/skinloader.h"
#include "device_tools/skin/skinwindowguard.h"
#include "device_tools/uihelper.h"

#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

namespace {

const int kTipMs = 2000;
// A colour typed is applied once the typing pauses this long.
const int kTypingMs = 300;

// A colour text the editor takes: "#" and at least six more characters.
bool isColorText(const QString &color)
{
    return color.startsWith(QLatin1Char('#')) && color.size() >= 7;
}

} // namespace

FormUiSkin::FormUiSkin(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FormUiSkin)
{
    ui->setupUi(this);
    m_skinNames = QStringList { tr("Default"), tr("Black"), tr("Gray"), tr("Custom") };
    m_skinNumbers = { SkinLoader::Default, SkinLoader::Black, SkinLoader::Gray, SkinLoader::Custom };
    m_buttons = { ui->btnTextColor,      ui->btnPanelColor,     ui->btnBorderColor,  ui->btnNormalColorStart,
                  ui->btnNormalColorEnd, ui->btnDarkColorStart, ui->btnDarkColorEnd, ui->btnHighColor };
    m_edits = { ui->txtTextColor,      ui->txtPanelColor,     ui->txtBorderColor,  ui->txtNormalColorStart,
                ui->txtNormalColorEnd, ui->txtDarkColorStart, ui->txtDarkColorEnd, ui->txtHighColor };
    for (int i = 0; i < m_edits.size(); ++i)
        m_colors.append(QString());

    for (QPushButton *button : ui->widgetColor->findChildren<QPushButton *>())
        connect(button, &QPushButton::pressed, this, &FormUiSkin::buttonClick);
    for (QLineEdit *edit : ui->widgetColor->findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::textChanged, this, &FormUiSkin::textChange);
    m_typingTimer.setObjectName(QStringLiteral("typingTimer"));
    m_typingTimer.setSingleShot(true);
    m_typingTimer.setInterval(kTypingMs);
    connect(&m_typingTimer, &QTimer::timeout, this, &FormUiSkin::applyTyped);

    QTimer::singleShot(10, this, &FormUiSkin::Load);
}

FormUiSkin::~FormUiSkin()
{
    delete ui;
}

int FormUiSkin::currentSkin() const
{
    return ui->comboBox_skinStyle->currentData(Qt::UserRole).toInt();
}

void FormUiSkin::Load()
{
    const bool customValid = SkinLoader::isCustomSheet(SkinLoader::readText(SkinLoader::customFilePath()));

    ui->comboBox_skinStyle->blockSignals(true);
    ui->comboBox_skinStyle->clear();
    for (int i = 0; i < m_skinNumbers.size(); ++i) {
        if (m_skinNumbers.at(i) == SkinLoader::Custom && !customValid)
            continue;
        ui->comboBox_skinStyle->addItem(m_skinNames.at(i), m_skinNumbers.at(i));
    }
    if (!customValid && AppSettings::SkinType == SkinLoader::Custom) {
        AppSettings::SkinType = SkinLoader::Default;
        AppSettings::Save();
        SkinLoader::apply(SkinLoader::Default);
    }
    ui->comboBox_skinStyle->blockSignals(false);

    ui->checkBox_customSkin->setChecked(false);
    ui->checkBox_customSkin->setEnabled(false);
    ui->widgetColor->setEnabled(false);

    // An unknown stored number shows as Default, the skin that number applies.
    const int index = ui->comboBox_skinStyle->findData(AppSettings::SkinType, Qt::UserRole);
    ui->comboBox_skinStyle->setCurrentIndex(index < 0 ? 0 : index);
}

void FormUiSkin::on_comboBox_skinStyle_currentIndexChanged(int index)
{
    if (index < 0)
        return;
    const int skin = ui->comboBox_skinStyle->itemData(index, Qt::UserRole).toInt();
    const int before = AppSettings::SkinType;
    const QString custom
        = skin == SkinLoader::Custom ? SkinLoader::readText(SkinLoader::customFilePath()) : QString();
    if (skin != SkinLoader::Custom) {
        useSkin(skin);
    } else if (SkinLoader::customApplied() && SkinLoader::look().sheet == custom) {
        // Applied already (an import, then Load() offering it): nothing to apply or judge again.
        AppSettings::SkinType = skin;
        AppSettings::Save();
    } else if (!applyNoted(custom, [] { SkinLoader::apply(SkinLoader::Custom); })) {
        // The skin in use stays chosen.
        ui->comboBox_skinStyle->blockSignals(true);
        ui->comboBox_skinStyle->setCurrentIndex(qMax(0, ui->comboBox_skinStyle->findData(before)));
        ui->comboBox_skinStyle->blockSignals(false);
        slot_tooLargeTip();
        return;
    } else {
        AppSettings::SkinType = skin;
        AppSettings::Save();
    }

    ui->checkBox_customSkin->setChecked(false);
    if (currentSkin() != SkinLoader::Default) {
        ui->checkBox_customSkin->setEnabled(true);
    } else {
        ui->checkBox_customSkin->setEnabled(false);
        clearColors();
    }
    ui->widgetColor->setEnabled(false);
    changeWidgetColorPanel();
}

void FormUiSkin::changeWidgetColorPanel()
{
    if (currentSkin() != SkinLoader::Default) {
        checkColor(SkinLoader::styleSheet);
    } else {
        ui->checkBox_customSkin->setEnabled(false);
        clearColors();
    }
}

void FormUiSkin::on_checkBox_customSkin_toggled(bool on)
{
    ui->widgetColor->setEnabled(on);
}

void FormUiSkin::clearColors()
{
    for (QLineEdit *edit : m_edits)
        edit->clear();
    for (QPushButton *button : m_buttons)
        button->setStyleSheet(QString());
}

void FormUiSkin::checkColor(const QString &sheet)
{
    const QStringList &keys = SkinLoader::colorKeys();
    for (int i = 0; i < keys.size(); ++i) {
        const int at = sheet.indexOf(keys.at(i));
        if (at < 0)
            continue;
        const QString value = sheet.mid(at + keys.at(i).size(), 7);
        // Filling a row from the sheet is no edit of the sheet.
        m_colors[i].clear();
        m_filling = true;
        setColor(m_edits.at(i), value);
        m_filling = false;
        m_colors[i] = value;
    }
}

void FormUiSkin::setColor(QLineEdit *edit, const QString &color)
{
    if (!isColorText(color))
        return;
    edit->setText(color);
}

void FormUiSkin::textChange(const QString &text)
{
    const int row = m_edits.indexOf(qobject_cast<QLineEdit *>(sender()));
    if (row < 0)
        return;
    if (m_filling) {
        setColor(m_buttons.at(row), text);
        return;
    }
    // Applied once the typing pauses: each apply restyles and judges every window.
    m_typed.insert(row, text);
    m_typingTimer.start();
}

void FormUiSkin::applyTyped()
{
    const QMap<int, QString> typed = m_typed;
    m_typed.clear();
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        setColor(m_buttons.at(it.key()), it.value());
}

void FormUiSkin::setColor(QPushButton *button, const QString &color)
{
    if (!isColorText(color))
        return;
    // The button shows the colour once the sheet has taken it, and keeps the last one that fitted.
    const int row = m_buttons.indexOf(button);
    if (row >= 0 && !changeQss(m_colors[row], color))
        return;
    const QString before = button->styleSheet();
    button->setStyleSheet(QStringLiteral("QPushButton{background-color:%1}").arg(color));
    if (!SkinWindowGuard::fits(window())) {
        button->setStyleSheet(before);
        slot_tooLargeTip();
    }
}

bool FormUiSkin::changeQss(QString &old, const QString &color)
{
    if (old.isEmpty() || old == color)
        return true;
    QString sheet = SkinLoader::styleSheet;
    sheet.replace(old, color);
    // An edited sheet passes the check an imported one passes, or is not applied: the row keeps
    // the text typed and the sheet the colour it had.
    if (!SkinLoader::isCustomSheet(sheet)) {
        slot_failedTip();
        return false;
    }
    if (!applyText(sheet)) {
        slot_tooLargeTip();
        return false;
    }
    old = color;
    return true;
}

void FormUiSkin::buttonClick()
{
    const int row = m_buttons.indexOf(qobject_cast<QPushButton *>(sender()));
    if (row >= 0)
        changeColor(m_edits.at(row));
}

void FormUiSkin::changeColor(QLineEdit *edit)
{
    const QColor color = QColorDialog::getColor(Qt::white, nullptr, QString());
    if (!color.isValid())
        return;
    const QString text = QStringLiteral("#%1%2%3")
                             .arg(color.red(), 2, 16, QLatin1Char('0'))
                             .arg(color.green(), 2, 16, QLatin1Char('0'))
                             .arg(color.blue(), 2, 16, QLatin1Char('0'))
                             .toUpper();
    setColor(edit, text);
}

void FormUiSkin::on_pushButton_import_clicked()
{
    const QString fileName = QFileDialog::getOpenFileName(
        this, QStringLiteral("Velmora"), QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
        tr("All Files (*.*);;Skin Files (*.css);"));
    if (!fileName.isEmpty())
        importFile(fileName);
}

void FormUiSkin::importFile(const QString &fileName)
{
    if (!fileName.endsWith(QStringLiteral(".css"), Qt::CaseInsensitive)) {
        ShowMessageBox(QStringLiteral("Velmora"), tr("Selected file is not a xxx.css file!"), 1, this);
        return;
    }
    if (!AppSettings::MakePrivateFolder(AppSettings::UserFolder())) {
        slot_failedTip();
        return;
    }
    // A file over the limit is refused before it is read, and a sheet the Custom skin does not take
    // before Qt parses it.
    QByteArray bytes;
    if (!SkinLoader::readSheetFile(fileName, &bytes)
        || !SkinLoader::isCustomSheet(SkinLoader::sheetText(bytes))) {
        slot_failedTip();
        return;
    }
    // Stored once its windows fit: a sheet set aside leaves the skin and file in use as they were.
    const SkinLoader::Look before = SkinLoader::look();
    const QString sheet = SkinLoader::sheetText(bytes);
    if (!applyText(sheet)) {
        slot_tooLargeTip();
        return;
    }
    // Replaced in one step, so a failed write keeps the stored file.
    QSaveFile target(SkinLoader::customFilePath());
    if (!target.open(QIODevice::WriteOnly) || target.write(bytes) != bytes.size() || !target.commit()) {
        SkinLoader::restore(before);
        slot_failedTip();
        return;
    }
    AppSettings::SkinType = SkinLoader::Custom;
    AppSettings::Save();

    slot_successTip();
    QTimer::singleShot(10, this, &FormUiSkin::Load);
}

void FormUiSkin::useSkin(int skin)
{
    SkinLoader::apply(skin);
    AppSettings::SkinType = skin;
    AppSettings::Save();
}

bool FormUiSkin::applyNoted(const QString &sheet, const std::function<void()> &apply)
{
    // Noted until this window has been painted with the sheet: an apply that ends the program there,
    // or costs past the note's bounds, is not repeated by the next start.
    return SkinWindowGuard::tryCustom(this, sheet, apply);
}

bool FormUiSkin::applyText(const QString &sheet)
{
    return applyNoted(sheet, [&sheet] {
        SkinLoader::readColors(sheet);
        SkinLoader::setSheet(sheet);
    });
}

void FormUiSkin::on_pushButton_export_clicked()
{
    if (SkinLoader::styleSheet.isEmpty()) {
        slot_failedTip();
        return;
    }
    const QString fileName = QFileDialog::getSaveFileName(
        this, tr("Export"), QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + "/custom1",
        tr("CSS Files (*.css);;All Files (*)"));
    if (!fileName.isEmpty())
        exportFile(fileName);
}

void FormUiSkin::exportFile(const QString &fileName)
{
    if (SkinLoader::styleSheet.isEmpty()) {
        slot_failedTip();
        return;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) {
        slot_failedTip();
        return;
    }
    const QByteArray bytes = SkinLoader::styleSheet.toUtf8();
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (written)
        slot_successTip();
    else
        slot_failedTip();
}

void FormUiSkin::slot_successTip()
{
    ui->label_tipMessage->setStyleSheet(QStringLiteral("#label_tipMessage{color:rgb(0,170,255);}"));
    ui->label_tipMessage->setText(tr("Configuration success!"));
    clearTipLater();
}

void FormUiSkin::slot_failedTip()
{
    showError(tr("Configuration failure!"));
}

void FormUiSkin::slot_tooLargeTip()
{
    showError(SkinWindowGuard::tooLargeText());
}

void FormUiSkin::showError(const QString &text)
{
    ui->label_tipMessage->setStyleSheet(QStringLiteral("#label_tipMessage{color:rgb(255,0,0);}"));
    ui->label_tipMessage->setText(text);
    clearTipLater();
}

void FormUiSkin::clearTipLater()
{
    // An apply that holds the window's thread right after the tip takes none of the time it is seen.
    UiHelper::singleShotAfterLoop(kTipMs, this, [this] { slot_defaultTip(); });
}

void FormUiSkin::slot_defaultTip()
{
    ui->label_tipMessage->clear();
}
