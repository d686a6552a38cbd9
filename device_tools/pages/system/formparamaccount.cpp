/*
 * Lists a camera's accounts in a table and adds, modifies or deletes them, with one editor shared
 * by adding and modifying. A read fills m_users, the table is rebuilt from it, and m_rowEntries
 * maps each table row back to its entry for the row buttons. m_edit is the working copy behind the
 * authority choice; m_editEntry is the entry being modified, or -1. The sending handlers run their
 * checks, send, and then call OnRequestParam, so the page relies on a new read instead of patching
 * its own list.
 */
#include "device_tools/pages/system/formparamaccount.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/choicebinder.h"
#include "device_tools/pages/pagechecks.h"
#include "device_tools/pages/system/accountrequest.h"
#include "device_tools/pages/system/passwordhint.h"
#include "device_tools/showmessagebox.h"
#include "device_tools/widgets/iconhelper.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegExpValidator>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <cstring>

namespace {

constexpr int kParamUser = 54;
constexpr int kCommandDelete = 733;
constexpr int kCommandAdd = 734;
constexpr int kCommandModify = 735;
constexpr int kDeleteGlyph = 0xF056;
constexpr int kEditGlyph = 0xF044;
constexpr int kGlyphPixels = 14;
// What the camera reads back from its 32-byte name field.
constexpr int kAccountMaxLength = int(sizeof(NSD_USER_S::name)) - 1;
constexpr int kOldPasswordMinLength = 5;
constexpr int kLabelWidth = 120;
constexpr int kFieldWidth = 180;

// Authority texts by group id; fixed, not translated.
const ChoiceBinder::Names kAuthorities { { QStringLiteral("Administrator"), 0 },
                                         { QStringLiteral("Operator"), 1 },
                                         { QStringLiteral("Media User"), 2 } };

QString AuthorityText(quint32 groupid)
{
    return ChoiceBinder::FromNames(kAuthorities)(groupid);
}

// The shared texts, translated in this page's context.
[[maybe_unused]] const char *const kTexts[] = {
    QT_TRANSLATE_NOOP("FormParamAccount", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamAccount", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamAccount", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamAccount", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamAccount", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamAccount", "Configuration failure!"),
    QT_TRANSLATE_NOOP("FormParamAccount", "Username is empty!"),
    QT_TRANSLATE_NOOP("FormParamAccount", "Username is repeated, please re-enter!"),
    QT_TRANSLATE_NOOP("FormParamAccount", "Password special characters exist!"),
    QT_TRANSLATE_NOOP("FormParamAccount", "OldPassword special characters exist!"),
    QT_TRANSLATE_NOOP("FormParamAccount", "OldPassword length less than 5 chartacters!"),
    QT_TRANSLATE_NOOP("FormParamAccount", "Password inconsistency!"),
    QT_TRANSLATE_NOOP("FormParamAccount", "User list is full!"),
    QT_TRANSLATE_NOOP("FormParamAccount",
                      "Password length is 9-16 characters and must include letters,numbers and special "
                      "characters (~! @ # $ % ^ & *)"),
};

// Used as a cell widget over the table; read-only, because nothing typed there would be taken back
// into m_users.
QLineEdit *CellField(const QString &text)
{
    auto *field = new QLineEdit(text);
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignCenter);
    return field;
}

} // namespace

FormParamAccount::FormParamAccount(QWidget *parent)
    : ParamPage(parent)
{
    // The form comes first: the tip line and the binder below take widgets that BuildForm creates.
    BuildForm();
    SetTipLine(m_tip);
    m_authorityBinder
        = Bind<ChoiceBinder>(m_authority, PAGE_FIELD(m_edit.groupid), ChoiceBinder::FromNames(kAuthorities));
    {
        // Without the scope, filling the list would look to the change handlers like a choice made
        // by the user.
        ShowingGuard::Scope scope(Showing());
        m_authorityBinder->SetList({ 0, 1, 2 });
    }
    m_hint->hide();
    m_editor->hide();
    // Connects the on_<object name>_<signal> slots by matching child object names, so it has to
    // follow BuildForm. Renaming an object, for example pushButton_mod, cuts off its slot without
    // a compile error.
    QMetaObject::connectSlotsByName(this);
}

void FormParamAccount::BuildForm()
{
    setObjectName(QStringLiteral("FormParamAccount"));
    setWindowTitle(QStringLiteral("Form"));
    resize(812, 857);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    outer->addWidget(scroll);
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 8);
    grid->setColumnStretch(2, 1);
    scroll->setWidget(content);

    m_table = new QTableView;
    m_table->setObjectName(QStringLiteral("tableView"));
    m_table->setMinimumHeight(300);
    m_model = new QStandardItemModel(0, 4, this);
    m_table->setModel(m_model);
    SetTableHeader();
    grid->addWidget(m_table, 0, 1);

    auto *addBar = new QWidget;
    addBar->setObjectName(QStringLiteral("widget_add"));
    auto *addRow = new QHBoxLayout(addBar);
    auto *add = new QPushButton(tr("Add"));
    add->setObjectName(QStringLiteral("pushButton_add"));
    addRow->addWidget(add);
    addRow->addStretch();
    grid->addWidget(addBar, 1, 1);

    grid->addWidget(BuildEditor(), 2, 1);
    grid->addWidget(BuildTipRow(), 3, 1);
    // Row 4 holds nothing and takes the spare height, which keeps the rows above together at the
    // top.
    grid->setRowStretch(4, 1);
}

void FormParamAccount::SetTableHeader()
{
    const QStringList headers { tr("Account"), tr("Authority Type"), tr("Delete"), tr("Modify") };
    for (int column = 0; column < headers.size(); ++column)
        m_model->setHeaderData(column, Qt::Horizontal, headers[column]);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
}

// Builds a caption and field inside row and appends row to the editor's layout, so the order of
// the calls is the order on screen. The editor must already have its layout.
QLineEdit *FormParamAccount::AddRow(QWidget *editor, QWidget *row, const char *label, const QString &text,
                                    const char *edit)
{
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto *caption = new QLabel(text);
    caption->setObjectName(QLatin1String(label));
    caption->setMinimumWidth(kLabelWidth);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *field = new QLineEdit;
    field->setObjectName(QLatin1String(edit));
    field->setMinimumWidth(kFieldWidth);
    line->addWidget(caption);
    line->addWidget(field);
    line->addStretch();
    editor->layout()->addWidget(row);
    return field;
}

QWidget *FormParamAccount::BuildEditor()
{
    m_editor = new QWidget;
    m_editor->setObjectName(QStringLiteral("widget_account"));
    // The layout installs itself on m_editor through its parent argument; AddRow reaches it by
    // layout(), so it has to exist before the first row is added.
    new QVBoxLayout(m_editor);

    auto *accountRow = new QWidget;
    accountRow->setObjectName(QStringLiteral("widget_username"));
    m_account = AddRow(m_editor, accountRow, "label_account", tr("Account:"), "lineEdit_account");
    m_account->setMaxLength(kAccountMaxLength);
    // Only ASCII letters and digits can be typed, so converting a typed name to Latin-1 loses
    // nothing. An empty field is still possible, which is why CheckAdd tests for it.
    m_account->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[a-zA-Z0-9]+$")), m_account));

    m_oldPasswordRow = new QWidget;
    m_oldPasswordRow->setObjectName(QStringLiteral("widget_oldPassword"));
    m_oldPassword = AddRow(m_editor, m_oldPasswordRow, "label_oldPassword", tr("Old Password:"),
                           "lineEdit_oldPassword");
    m_password = AddRow(m_editor, new QWidget, "label_password", tr("Password:"), "lineEdit_password");

    m_hint = new PasswordHint(kLabelWidth, kFieldWidth);
    m_editor->layout()->addWidget(m_hint);

    m_confirm = AddRow(m_editor, new QWidget, "label_confirm", tr("Confirm:"), "lineEdit_confirm");
    for (QLineEdit *field : { m_oldPassword, m_password, m_confirm }) {
        field->setMaxLength(PageChecks::kPasswordMaxLength);
        field->setEchoMode(QLineEdit::Password);
    }

    auto *authorityRow = new QWidget;
    auto *authorityLine = new QHBoxLayout(authorityRow);
    authorityLine->setContentsMargins(0, 0, 0, 0);
    auto *authorityLabel = new QLabel(tr("Authority:"));
    authorityLabel->setObjectName(QStringLiteral("label_authority"));
    authorityLabel->setMinimumWidth(kLabelWidth);
    authorityLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_authority = new QComboBox;
    m_authority->setObjectName(QStringLiteral("comboBox_authority"));
    m_authority->setMinimumWidth(kFieldWidth);
    authorityLine->addWidget(authorityLabel);
    authorityLine->addWidget(m_authority);
    authorityLine->addStretch();
    m_editor->layout()->addWidget(authorityRow);

    auto *buttonRow = new QWidget;
    auto *buttons = new QHBoxLayout(buttonRow);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto *lead = new QLabel;
    lead->setObjectName(QStringLiteral("label"));
    lead->setFixedWidth(kLabelWidth);
    buttons->addWidget(lead);
    // Both action buttons are built here; OpenEditor shows one of them at a time.
    m_submit = new QPushButton(tr("Add"));
    m_submit->setObjectName(QStringLiteral("pushButton_submit"));
    m_modify = new QPushButton(tr("Modify"));
    m_modify->setObjectName(QStringLiteral("pushButton_mod"));
    auto *cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("pushButton_cancel"));
    for (QPushButton *button : { m_submit, m_modify, cancel })
        buttons->addWidget(button);
    buttons->addStretch();
    m_editor->layout()->addWidget(buttonRow);

    return m_editor;
}

// The tip line stays below the editor, shown also while the editor is closed.
QWidget *FormParamAccount::BuildTipRow()
{
    auto *tipRow = new QWidget;
    auto *tipLine = new QHBoxLayout(tipRow);
    tipLine->setContentsMargins(0, 0, 0, 0);
    auto *tipLead = new QLabel;
    tipLead->setObjectName(QStringLiteral("label_2"));
    tipLead->setFixedWidth(kLabelWidth);
    m_tip = new QLabel;
    m_tip->setObjectName(QStringLiteral("label_tipMessage"));
    m_tip->setMinimumWidth(200);
    m_tip->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_tip->setWordWrap(true);
    tipLine->addWidget(tipLead);
    tipLine->addWidget(m_tip, 1);
    return tipRow;
}

// ---- Load ----

bool FormParamAccount::ReadParams(DeviceObject &device)
{
    // Cleared before the read so that nothing of the previously shown camera remains in bytes the
    // read does not write.
    std::memset(&m_users, 0, sizeof(m_users));
    if (device.GetParam(kParamUser, &m_users, 0, 0) == 0)
        return true;
    // Cleared again because a failed read may have filled part of the list; all-zero names mean no
    // accounts.
    std::memset(&m_users, 0, sizeof(m_users));
    return false;
}

void FormParamAccount::ShowParams()
{
    // A new list makes an open edit meaningless, since its entry index may now belong to another
    // account. The index is therefore reset and the editor closed together with the refill.
    FillTable();
    m_editEntry = -1;
    m_editor->hide();
}

void FormParamAccount::FillTable()
{
    // Removing the rows also disposes of the widgets set on them. The map is cleared with them so
    // that rows and entries start level again.
    m_model->removeRows(0, m_model->rowCount());
    m_rowEntries.clear();
    IconHelper::setFontIndex(1);
    for (int entry = 0; entry < NETSDK::CParamUser::kMaxUsers; ++entry) {
        const NSD_USER_S &user = m_users.user[entry];
        if (user.name[0] == '\0')
            continue;
        // Unused entries get no row, so rows and entries can differ: with entries 0, 2 and 5 used,
        // the rows are 0, 1 and 2 and m_rowEntries holds 0, 2, 5. The button in row 1 then leads
        // to entry 2.
        const int row = m_rowEntries.size();
        m_rowEntries << entry;
        m_model->insertRow(row);
        const QString name = QString::fromLatin1(AccountRequest::NameOf(user));
        m_model->setData(m_model->index(row, 0), name);
        AddRowWidget(row, 0, CellField(name));
        const QString authority = AuthorityText(user.groupid);
        // A null text leaves the authority cell empty rather than showing a wrong group.
        if (!authority.isNull()) {
            m_model->setData(m_model->index(row, 1), authority);
            AddRowWidget(row, 1, CellField(authority));
        }
        // Entry 0 gets a blank field instead of a delete button, so this page offers no way to
        // delete it.
        if (entry == 0) {
            AddRowWidget(row, 2, CellField(QString()));
        } else {
            auto *remove = new QPushButton;
            IconHelper::setButtonIcon(remove, kDeleteGlyph, kGlyphPixels);
            connect(remove, &QPushButton::clicked, this, &FormParamAccount::slot_pushButton_delete_clicked);
            AddRowWidget(row, 2, remove);
        }
        auto *edit = new QPushButton;
        IconHelper::setButtonIcon(edit, kEditGlyph, kGlyphPixels);
        connect(edit, &QPushButton::clicked, this, &FormParamAccount::slot_pushButton_edit_clicked);
        AddRowWidget(row, 3, edit);
    }
}

void FormParamAccount::AddRowWidget(int row, int column, QWidget *widget)
{
    // SenderEntry reads this number back to find the entry. It is the row at the time of filling
    // and is not renumbered when rows are removed.
    widget->setProperty("id", row);
    m_table->setIndexWidget(m_model->index(row, column), widget);
}

// ---- Row buttons ----

int FormParamAccount::SenderEntry() const
{
    // sender() is only meaningful while a slot runs on a signal, so this is to be called from the
    // row buttons' slots. Without a sender, or with a row outside the map, the result is -1 and
    // the callers stop.
    const QObject *button = sender();
    const int row = button ? button->property("id").toInt() : -1;
    return row >= 0 && row < m_rowEntries.size() ? m_rowEntries[row] : -1;
}

bool FormParamAccount::IsAdministrator()
{
    // Looks up the application's common user name in the list last read and requires group 0
    // there. The comparison is byte for byte, and the first match decides. A name that is not
    // listed ends in the same message as one in another group.
    const QByteArray common = DeviceToolsApp::GetUserName().toLatin1();
    for (int entry : qAsConst(m_rowEntries)) {
        const NSD_USER_S &user = m_users.user[entry];
        if (AccountRequest::NameOf(user) == common) {
            if (user.groupid == 0)
                return true;
            break;
        }
    }
    ShowMessageBox(tr("Error"), tr("Insufficient Permissions!"), 0, this);
    return false;
}

bool FormParamAccount::IsCurrentReady() const
{
    // Starts as Absent, so the answer is true only if the lookup reports Ready.
    DeviceState state = DeviceState::Absent;
    FindDevice(GetMac(), &state);
    return state == DeviceState::Ready;
}

void FormParamAccount::slot_pushButton_delete_clicked()
{
    const int entry = SenderEntry();
    // The checks run from left to right and the first failure ends the click, so the later ones
    // neither run nor show a message.
    if (entry < 0 || !CheckLoaded(m_tip) || !IsAdministrator() || !CheckTicked() || !IsCurrentReady())
        return;
    // NameOf makes its own copy, so the bytes handed to the command below do not depend on
    // m_users.
    const QByteArray name = AccountRequest::NameOf(m_users.user[entry]);
    const int row = m_rowEntries.indexOf(entry);
    // The model row and its map element go together; removing only one would shift every later row
    // onto the wrong entry.
    m_model->removeRow(row);
    m_rowEntries.remove(row);
    DeviceToolsApp::CommandToChecked(kCommandDelete, name.constData(), nullptr, 0, 0, 0);
    OnRequestParam();
}

void FormParamAccount::slot_pushButton_edit_clicked()
{
    const int entry = SenderEntry();
    if (entry < 0 || !IsAdministrator())
        return;
    // The editor works on a copy, so changing the authority leaves m_users as it was read. The
    // copy has to be in place before OpenEditor shows the fields.
    m_editEntry = entry;
    m_edit = m_users.user[entry];
    m_account->setText(QString::fromLatin1(AccountRequest::NameOf(m_edit)));
    OpenEditor(true);
    // The account in the first table row keeps its authority. This goes by row, not by entry
    // index, and enables the box again for the other rows.
    m_authority->setEnabled(m_rowEntries.indexOf(entry) != 0);
}

void FormParamAccount::on_pushButton_add_clicked()
{
    m_editEntry = -1;
    // A zeroed copy has group id 0, so a new account starts from the Administrator choice.
    std::memset(&m_edit, 0, sizeof(m_edit));
    m_account->clear();
    m_hint->hide();
    OpenEditor(false);
    m_authority->setEnabled(true);
}

void FormParamAccount::OpenEditor(bool modify)
{
    // Passwords never carry over from one opening to the next. The account name is not cleared
    // here because both callers set it beforehand.
    for (QLineEdit *field : { m_oldPassword, m_password, m_confirm })
        field->clear();
    // Shows the bound authority from m_edit, which the callers must have filled by now.
    ShowFields();
    m_editor->show();
    // Modifying needs the old password and fixes the name; adding hides the old password and
    // leaves the name open to typing.
    m_oldPasswordRow->setVisible(modify);
    m_account->setReadOnly(modify);
    m_submit->setVisible(!modify);
    m_modify->setVisible(modify);
}

void FormParamAccount::on_pushButton_cancel_clicked()
{
    // The editor is not hidden here; ShowParams does that when the newly read list is shown.
    OnRequestParam();
}

void FormParamAccount::on_lineEdit_password_cursorPositionChanged(int, int)
{
    // Cursor movement covers typing as well as clicking to another position, so the rule appears
    // as soon as the user works in the field.
    m_hint->Show(tr(PageChecks::kPasswordRuleText));
}

// ---- Checks ----

void FormParamAccount::Refuse(const char *text, std::initializer_list<QLineEdit *> emptied)
{
    // tr() receives a variable here, which the translation tools cannot collect. A new text
    // therefore also needs an entry in kTexts, or it stays untranslated.
    ShowTip(m_tip, false, tr(text));
    for (QLineEdit *field : emptied)
        field->clear();
}

bool FormParamAccount::CheckNewPassword()
{
    // The three tests go from the characters to the password rule to the confirmation, and the
    // first failure decides the message. How much is emptied differs: nothing for CJK characters,
    // both fields for a broken rule, only the confirmation for a mismatch.
    const QString password = m_password->text();
    if (PageChecks::HasCjk(password)) {
        Refuse("Password special characters exist!", {});
        return false;
    }
    if (!PageChecks::IsPasswordAllowed(password)) {
        Refuse(PageChecks::kPasswordRuleText, { m_password, m_confirm });
        return false;
    }
    if (m_confirm->text() != password) {
        Refuse("Password inconsistency!", { m_confirm });
        return false;
    }
    return true;
}

bool FormParamAccount::CheckAdd()
{
    const QString account = m_account->text();
    if (account.isEmpty()) {
        Refuse("Username is empty!", {});
        return false;
    }
    // Compares with the list of the camera on the page only; SendAdd repeats the test for each
    // camera it is asked about.
    if (AccountRequest::HasName(m_users, account.toLatin1())) {
        Refuse("Username is repeated, please re-enter!", { m_password, m_confirm });
        return false;
    }
    return CheckNewPassword();
}

bool FormParamAccount::CheckModify()
{
    const QString old = m_oldPassword->text();
    // Four characters are refused and five pass. The old password is tested for length and CJK
    // characters only, not against the rule for new ones.
    if (old.size() < kOldPasswordMinLength) {
        Refuse("OldPassword length less than 5 chartacters!", { m_oldPassword, m_password, m_confirm });
        return false;
    }
    if (PageChecks::HasCjk(old)) {
        Refuse("OldPassword special characters exist!", { m_oldPassword, m_password, m_confirm });
        return false;
    }
    // CheckNewPassword has the same test but leaves the fields as they are; testing here first
    // empties both when modifying.
    if (PageChecks::HasCjk(m_password->text())) {
        Refuse("Password special characters exist!", { m_password, m_confirm });
        return false;
    }
    return CheckNewPassword();
}

// ---- Sending ----

void FormParamAccount::on_pushButton_submit_clicked()
{
    if (!CheckLoaded(m_tip))
        return;
    // Tested before the typed fields, since no input could help while every entry is used.
    if (AccountRequest::FreeId(m_users) < 0) {
        Refuse("User list is full!", {});
        return;
    }
    if (!CheckAdd() || !IsCurrentReady())
        return;
    SendAdd();
    OnRequestParam();
}

void FormParamAccount::SendAdd()
{
    // Moves the authority choice into m_edit, so it must run before groupid is read below.
    StoreFields();
    const QByteArray name = m_account->text().toLatin1();
    const QString password = m_password->text();
    const int groupid = m_edit.groupid;
    // The free id can differ between cameras, so each call reads that camera's own list: with
    // entries 0 and 1 used the id is 2, with 0 to 3 used it is 4. A failed read, a name already
    // present or a full list returns false with no request written. The lambda refers to locals of
    // this method, so it must not be called after SendAdd returns.
    DeviceToolsApp::CommandToCheckedEach(kCommandAdd, [&](DeviceObject &device, QByteArray *text) {
        NSD_USER_CFG_S users {};
        if (device.GetParam(kParamUser, &users, 0, 0) != 0 || AccountRequest::HasName(users, name))
            return false;
        const int id = AccountRequest::FreeId(users);
        if (id < 0)
            return false;
        *text = AccountRequest::AddXml(id, name, password, groupid);
        return true;
    });
}

void FormParamAccount::on_pushButton_mod_clicked()
{
    // Without an entry being edited there is no name to send, and SendModify would index m_users
    // with -1.
    if (!CheckLoaded(m_tip) || m_editEntry < 0 || !CheckModify() || !IsCurrentReady())
        return;
    SendModify();
    OnRequestParam();
}

void FormParamAccount::SendModify()
{
    // Takes the chosen authority into m_edit before the request is built from it.
    StoreFields();
    // The name comes from the list as read, not from the text field, so its bytes are exactly
    // those the camera gave. The request holds no id, so one text serves for the whole command,
    // unlike in SendAdd.
    const QByteArray request
        = AccountRequest::ModifyXml(AccountRequest::NameOf(m_users.user[m_editEntry]), m_oldPassword->text(),
                                    m_password->text(), m_edit.groupid);
    DeviceToolsApp::CommandToChecked(kCommandModify, request.constData(), nullptr, 0, 0, 0);
}
