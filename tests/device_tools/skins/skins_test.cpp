#include "device_tools/appsettings.h"
#include "device_tools/framelesswindow.h"
#include "device_tools/skin/customskinnote.h"
#include "device_tools/skin/formuiskin.h"
#include "device_tools/skin/imagefilesize.h"
#include "device_tools/skin/sheetcost.h"
#include "device_tools/skin/skinloader.h"
#include "device_tools/skin/skinwindowguard.h"
#include "device_tools/titlebar.h"
#include "device_tools/video/ffmpegwidget.h"
#include "rtsptestserver.h"
#include "tests/device_tools/support/costlysheet.h"
#include "tests/device_tools/support/memorycredentialstore.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmapCache>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QThread>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

#include <zlib.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

const QStringList kBlack { "#DCDCDC", "#444444", "#242424", "#484848",
                           "#383838", "#646464", "#525252", "#46A9FF" };
const QStringList kGray { "#000000", "#F0F0F0", "#A9A9A9", "#E4E4E4",
                          "#A2A2A2", "#DBDBDB", "#C1C1C1", "#46A9FF" };

QStringList currentColors()
{
    QStringList colors;
    for (int i = 0; i < SkinLoader::colorKeys().size(); ++i)
        colors << SkinLoader::colorAt(i);
    return colors;
}

// A sheet that carries the given colours, one comment per key.
QString sheetWith(const QStringList &colors, const QString &body = "QWidget { color: %1; }\n")
{
    QString sheet = body.contains("%1") ? body.arg(colors.first()) : body;
    for (int i = 0; i < colors.size(); ++i)
        sheet += QString("/*%1%2*/\n").arg(SkinLoader::colorKeys().at(i), colors.at(i));
    return sheet;
}

// A sheet of `count` rules, one selector each, with the given colours.
QString sheetOfRules(const QStringList &colors, int count)
{
    QString body;
    for (int i = 0; i < count; ++i)
        body += QString("QWidget[tag=\"r%1\"] { color: #123456; }\n").arg(i);
    return sheetWith(colors, body);
}

// The costliest sheets at the bounds of selectors and compound selectors, and of declarations, and
// one rule past each.
const CostlySheetShape kAtSelectorBounds { SkinLoader::kMaxSheetRules, 1, 2, 2 };
const CostlySheetShape kPastSelectorBounds { SkinLoader::kMaxSheetRules + 1, 1, 2, 2 };
const CostlySheetShape kAtDeclarationBound { SkinLoader::kMaxSheetDeclarations / 5, 1, 1, 5 };
const CostlySheetShape kPastDeclarationBound { SkinLoader::kMaxSheetDeclarations / 5 + 1, 1, 1, 5 };

// A sheet padded with a comment to exactly `bytes` bytes.
QString paddedTo(const QString &sheet, qint64 bytes)
{
    const qint64 fill = bytes - sheet.toUtf8().size() - 5;
    return sheet + "/*" + QString(int(fill), ' ') + "*/\n";
}

void writeFile(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

QString fileText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// An image file of the given size.
void writeImage(const QString &path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGray);
    QVERIFY(image.save(path, "PNG"));
}

// A gzip file of the bytes.
void writeGzip(const QString &path, const QByteArray &bytes)
{
    gzFile file = gzopen(QFile::encodeName(path).constData(), "wb9");
    QVERIFY(file);
    QCOMPARE(gzwrite(file, bytes.constData(), unsigned(bytes.size())), bytes.size());
    QCOMPARE(gzclose(file), Z_OK);
}

// The text with one character left out: the last of the first occurrence of `where`.
QString withoutFirst(const QString &text, const QString &where, const QString &character)
{
    const int at = text.indexOf(where);
    return at < 0 ? QString() : QString(text).remove(at + where.lastIndexOf(character), 1);
}

int storedSkinType()
{
    return QSettings(AppSettings::ConfigFile, QSettings::IniFormat).value("Skin/SkinType", -1).toInt();
}

// A Gray sheet with the body stored and applied as the Custom skin under the window guard.
QString applyStoredCustom(const QString &body)
{
    SkinWindowGuard::install();
    const QString sheet = sheetWith(kGray, body);
    writeFile(SkinLoader::customFilePath(), sheet);
    AppSettings::SkinType = 3;
    AppSettings::Save();
    SkinLoader::apply(3);
    return sheet;
}

QStringList comboTexts(QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Holds the thread once, for longer than a tip is shown, when a sheet's palette is applied.
class SlowApply : public QObject
{
public:
    bool held = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange && !held) {
            held = true;
            QThread::msleep(2100);
        }
        return false;
    }
};

// A colour typed into a row of the Skin window, applied once the typing pauses.
void typeColor(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    auto *typing = edit->window()->findChild<QTimer *>("typingTimer");
    QVERIFY(typing);
    QTRY_VERIFY(!typing->isActive());
}

} // namespace

class SkinsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;
    MemoryCredentialStore m_store;
    QString m_images; // the working folder, with the images the sheets below name

    QString image(const QString &name) const { return m_images + "/" + name; }

    // An editor after its delayed first Load.
    std::unique_ptr<FormUiSkin> openEditor()
    {
        auto editor = std::make_unique<FormUiSkin>();
        auto *combo = editor->findChild<QComboBox *>("comboBox_skinStyle");
        [&] { QTRY_VERIFY(combo->count() > 0); }();
        return editor;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_public.isValid());
        qputenv("PUBLIC", m_public.path().toUtf8());
        AppSettings::SetCredentialStore(&m_store);
        AppSettings::ConfigFile = AppSettings::UserFolder() + "/config.ini";

        // Qt's pixmap cache holds 10 MB: a wallpaper does not fit, nor two 1200 x 1200 images.
        m_images = m_public.filePath("images");
        QVERIFY(QDir().mkpath(m_images));
        writeImage(image("wall.png"), 2560, 1440);
        writeImage(image("icon.png"), 64, 64);
        writeImage(image("half.png"), 1200, 1200);
        writeImage(image("half2.png"), 1200, 1200);
        writeImage(image("small.png"), 64, 64);
        writeImage(image("small@2x.png"), 2560, 1440);
        writeFile(image("notes.png"), "no image");
        const QString svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                            "<rect width=\"10\" height=\"10\" fill=\"red\"/></svg>\n";
        writeFile(image("tiny.svg"), svg.arg(10).arg(10));
        writeFile(image("wall.svg"), svg.arg(2560).arg(1440));
        {
            QFile whole(image("wall.png"));
            QVERIFY(whole.open(QIODevice::ReadOnly));
            QFile cut(image("cut.png"));
            QVERIFY(cut.open(QIODevice::WriteOnly));
            cut.write(whole.read(200)); // a header that states 2560 x 1440, no pixels
        }
#ifdef Q_OS_UNIX
        QCOMPARE(::mkfifo(QFile::encodeName(image("pipe.png")).constData(), 0600), 0);
#endif
        // Relative names in a sheet are taken from the working folder, as Qt takes them.
        QVERIFY(QDir::setCurrent(m_images));
    }

    void init()
    {
        QFile::remove(SkinLoader::customFilePath());
        QFile::remove(AppSettings::ConfigFile);
        AppSettings::SkinType = 0;
        SkinLoader::apply(0);
    }

    // Built-in skins give their sheet, colours and palette; keys a sheet lacks keep their values.
    void applyBuiltInSkins_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QStringList>("colors");
        QTest::addColumn<QString>("window");
        QStringList defaultAfterGray = kGray;
        defaultAfterGray[1] = "#DCDCDC";
        QTest::newRow("black") << 1 << ":/qss/black.css" << kBlack << "#444444";
        QTest::newRow("gray") << 2 << ":/qss/gray.css" << kGray << "#f0f0f0";
        // Default carries only the text and panel colours and keeps the style's own palette.
        QTest::newRow("default after gray") << 0 << ":/qss/default.css" << defaultAfterGray << "";
        // Another number takes the Default sheet but, not being 0, the palette of its panel colour.
        QTest::newRow("unknown number") << 7 << ":/qss/default.css" << defaultAfterGray << "#dcdcdc";
    }
    void applyBuiltInSkins()
    {
        QFETCH(int, skin);
        QFETCH(QString, sheet);
        QFETCH(QStringList, colors);
        QFETCH(QString, window);
        SkinLoader::apply(2);
        SkinLoader::apply(skin);
        const QString expected = SkinLoader::readText(sheet);
        QVERIFY(expected.contains("#titleBar"));
        QCOMPARE(SkinLoader::styleSheet, expected);
        QCOMPARE(qApp->styleSheet(), expected);
        QCOMPARE(currentColors(), colors);
        const QColor windowColor = QApplication::palette().color(QPalette::Window);
        if (window.isEmpty())
            QCOMPARE(windowColor, QApplication::style()->standardPalette().color(QPalette::Window));
        else
            QCOMPARE(windowColor.name(), window);
    }

    void sameSheetIsNotAppliedAgain()
    {
        SkinLoader::apply(1);
        qApp->setStyleSheet("QWidget { color: red; }");
        QApplication::setPalette(QPalette(Qt::green));
        SkinLoader::apply(1);
        QCOMPARE(qApp->styleSheet(), QString("QWidget { color: red; }"));
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(Qt::green));
        SkinLoader::setSheet(QString());
        QCOMPARE(SkinLoader::styleSheet, SkinLoader::readText(":/qss/black.css"));
        SkinLoader::apply(2);
        QCOMPARE(qApp->styleSheet(), SkinLoader::readText(":/qss/gray.css"));
    }

    // A custom file is offered only with all eight colours; a stored Custom without one becomes Default.
    void customSkinOffered_data()
    {
        QTest::addColumn<QString>("custom"); // empty: no file
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<int>("stored");
        QStringList seven = kBlack;
        const QString incomplete = sheetWith(seven).remove("/*HighColor:#46A9FF*/\n");
        QTest::newRow("no file") << QString() << QStringList { "Default", "Black", "Gray" } << 0;
        QTest::newRow("seven colours") << incomplete << QStringList { "Default", "Black", "Gray" } << 0;
        QTest::newRow("all colours") << sheetWith(kGray)
                                     << QStringList { "Default", "Black", "Gray", "Custom" } << 3;
        QTest::newRow("all colours in 1 MB") << paddedTo(sheetWith(kGray), SkinLoader::kMaxSheetBytes)
                                             << QStringList { "Default", "Black", "Gray", "Custom" } << 3;
        QTest::newRow("all colours, one byte over 1 MB")
            << paddedTo(sheetWith(kGray), SkinLoader::kMaxSheetBytes + 1)
            << QStringList { "Default", "Black", "Gray" } << 0;
        QTest::newRow("all colours, rules at the bound")
            << sheetOfRules(kGray, SkinLoader::kMaxSheetRules)
            << QStringList { "Default", "Black", "Gray", "Custom" } << 3;
        QTest::newRow("all colours, one rule past the bound")
            << sheetOfRules(kGray, SkinLoader::kMaxSheetRules + 1)
            << QStringList { "Default", "Black", "Gray" } << 0;
        QTest::newRow("costliest at the selector bounds")
            << costlySheet(kAtSelectorBounds) << QStringList { "Default", "Black", "Gray", "Custom" } << 3;
        QTest::newRow("costliest, one rule past the selector bounds")
            << costlySheet(kPastSelectorBounds) << QStringList { "Default", "Black", "Gray" } << 0;
        QTest::newRow("costliest at the declaration bound")
            << costlySheet(kAtDeclarationBound) << QStringList { "Default", "Black", "Gray", "Custom" } << 3;
        QTest::newRow("costliest, one rule past the declaration bound")
            << costlySheet(kPastDeclarationBound) << QStringList { "Default", "Black", "Gray" } << 0;
    }
    void customSkinOffered()
    {
        QFETCH(QString, custom);
        QFETCH(QStringList, offered);
        QFETCH(int, stored);
        if (!custom.isEmpty())
            writeFile(SkinLoader::customFilePath(), custom);

        // Start-up with a stored 3.
        AppSettings::SkinType = 3;
        SkinLoader::apply(3);
        QCOMPARE(AppSettings::SkinType, stored);
        QCOMPARE(SkinLoader::styleSheet, stored == 3 ? custom : SkinLoader::readText(":/qss/default.css"));
        if (stored == 0)
            QCOMPARE(storedSkinType(), 0);

        AppSettings::SkinType = 3;
        auto editor = openEditor();
        auto *combo = editor->findChild<QComboBox *>("comboBox_skinStyle");
        QCOMPARE(comboTexts(combo), offered);
        QCOMPARE(AppSettings::SkinType, stored);
        QCOMPARE(storedSkinType(), stored);
        QCOMPARE(combo->currentData().toInt(), stored);
        QCOMPARE(qApp->styleSheet(), stored == 3 ? custom : SkinLoader::readText(":/qss/default.css"));
    }

    // Default offers no colour editing; other skins fill the rows and edit only once ticked.
    void colourRowsFollowTheSkin()
    {
        auto editor = openEditor();
        auto *combo = editor->findChild<QComboBox *>("comboBox_skinStyle");
        auto *check = editor->findChild<QCheckBox *>("checkBox_customSkin");
        auto *area = editor->findChild<QWidget *>("widgetColor");
        auto *text = editor->findChild<QLineEdit *>("txtTextColor");
        QVERIFY(!check->isEnabled());
        QVERIFY(!area->isEnabled());
        QVERIFY(text->text().isEmpty());

        combo->setCurrentIndex(1);
        QCOMPARE(AppSettings::SkinType, 1);
        QCOMPARE(storedSkinType(), 1);
        QVERIFY(check->isEnabled());
        QVERIFY(!area->isEnabled());
        QCOMPARE(text->text(), QString("#DCDCDC"));
        QCOMPARE(editor->findChild<QLineEdit *>("txtHighColor")->text(), QString("#46A9FF"));
        // Filling the rows changed nothing in the sheet.
        QCOMPARE(SkinLoader::styleSheet, SkinLoader::readText(":/qss/black.css"));
        check->setChecked(true);
        QVERIFY(area->isEnabled());

        // From Black to Gray the rows show Gray's colours and the Gray sheet stays as built.
        combo->setCurrentIndex(2);
        QCOMPARE(text->text(), QString("#000000"));
        QCOMPARE(SkinLoader::styleSheet, SkinLoader::readText(":/qss/gray.css"));
        QVERIFY(!check->isChecked());

        combo->setCurrentIndex(0);
        QVERIFY(!check->isEnabled());
        QVERIFY(text->text().isEmpty());
        QCOMPARE(AppSettings::SkinType, 0);
    }

    // An edit replaces every occurrence of the row's colour, also where another key has the same
    // value; the sheet is applied at once; export writes the edited sheet.
    void colourEditReplacesEveryOccurrenceAndExports()
    {
        QStringList colors = kGray;
        colors[3] = "#A9A9A9"; // normal start equals the border colour
        const QString body = "QWidget { border: 1px solid #A9A9A9; background: #A9A9A9; color: %1; }\n";
        writeFile(SkinLoader::customFilePath(), sheetWith(colors, body));
        AppSettings::SkinType = 3;
        auto editor = openEditor();
        auto *combo = editor->findChild<QComboBox *>("comboBox_skinStyle");
        QCOMPARE(combo->currentData().toInt(), 3);
        editor->findChild<QCheckBox *>("checkBox_customSkin")->setChecked(true);
        auto *border = editor->findChild<QLineEdit *>("txtBorderColor");
        auto *normalStart = editor->findChild<QLineEdit *>("txtNormalColorStart");
        QCOMPARE(border->text(), QString("#A9A9A9"));

        // Too short or without "#": ignored.
        for (const char *ignored : { "#12345", "1234567" }) {
            typeColor(border, ignored);
            QVERIFY(SkinLoader::styleSheet.contains("#A9A9A9"));
        }
        typeColor(border, "#123456");
        QCOMPARE(SkinLoader::styleSheet.count("#A9A9A9"), 0);
        QCOMPARE(SkinLoader::styleSheet.count("#123456"), 4);
        QCOMPARE(SkinLoader::borderColor, QString("#123456"));
        QCOMPARE(SkinLoader::normalColorStart, QString("#123456"));
        QCOMPARE(normalStart->text(), QString("#A9A9A9"));
        QCOMPARE(qApp->styleSheet(), SkinLoader::styleSheet);
        QCOMPARE(QApplication::palette().color(QPalette::Window).name(), QString("#f0f0f0"));
        QCOMPARE(editor->findChild<QPushButton *>("btnBorderColor")->styleSheet(),
                 QString("QPushButton{background-color:#123456}"));

        // A longer text goes into the sheet whole; the colour value keeps seven characters.
        typeColor(editor->findChild<QLineEdit *>("txtPanelColor"), "#ABCDEF99");
        QVERIFY(SkinLoader::styleSheet.contains("PanelColor:#ABCDEF99*/"));
        QCOMPARE(SkinLoader::panelColor, QString("#ABCDEF"));

        const QString exported = m_public.filePath("out/edited.css");
        QDir().mkpath(m_public.filePath("out"));
        editor->exportFile(exported);
        QCOMPARE(fileText(exported), SkinLoader::styleSheet);
        QCOMPARE(editor->findChild<QLabel *>("label_tipMessage")->text(), QString("Configuration success!"));
        editor->exportFile(m_public.filePath("missing/folder/x.css"));
        QCOMPARE(editor->findChild<QLabel *>("label_tipMessage")->text(), QString("Configuration failure!"));

        // The stored file is untouched by edits: applying the stored skin restores its look.
        SkinLoader::apply(AppSettings::SkinType);
        QCOMPARE(qApp->styleSheet(), sheetWith(colors, body));
    }

    void importCustomFile()
    {
        MessageBoxRecorder boxes;
        auto editor = openEditor();
        auto *tip = editor->findChild<QLabel *>("label_tipMessage");
        auto *combo = editor->findChild<QComboBox *>("comboBox_skinStyle");
        const QString good = m_public.filePath("in/mine.CSS");
        const QString bad = m_public.filePath("in/bad.css");
        writeFile(good, sheetWith(kBlack));
        writeFile(bad, "QWidget {}\n/*TextColor:#000000*/\n");

        editor->importFile(m_public.filePath("in/mine.txt"));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QString("Velmora"));
        QCOMPARE(boxes.last().text, QString("Selected file is not a xxx.css file!"));
        QCOMPARE(boxes.last().type, 1);

        for (const QString &failing : { bad, m_public.filePath("in/absent.css") }) {
            tip->clear();
            editor->importFile(failing);
            QCOMPARE(tip->text(), QString("Configuration failure!"));
            QVERIFY(!QFile::exists(SkinLoader::customFilePath()));
            QCOMPARE(AppSettings::SkinType, 0);
        }

        editor->importFile(good);
        QCOMPARE(tip->text(), QString("Configuration success!"));
        QCOMPARE(fileText(SkinLoader::customFilePath()), sheetWith(kBlack));
        QCOMPARE(AppSettings::SkinType, 3);
        QCOMPARE(storedSkinType(), 3);
        QCOMPARE(qApp->styleSheet(), sheetWith(kBlack));
        QTRY_COMPARE(combo->count(), 4);
        QCOMPARE(combo->currentData().toInt(), 3);

        // A failed import keeps the stored file.
        editor->importFile(bad);
        QCOMPARE(fileText(SkinLoader::customFilePath()), sheetWith(kBlack));
        QCOMPARE(boxes.count(), 1);
    }

    // A sheet whose windows would not fit the screen is set aside in the Skin window as a refused one
    // is: the skin in use stays, its file too, with a tip. The shown window keeps its size, and a
    // page not shown keeps nothing of the sheet: its button's own maximum, a size within it and the
    // pages' minimum size as they were.
    void skinWindowKeepsTheSkinOfASheetTooLarge()
    {
        QWidget shown;
        auto *column = new QVBoxLayout(&shown);
        auto *row = new QHBoxLayout;
        column->addLayout(row);
        for (int i = 0; i < 2; ++i)
            row->addWidget(new QPushButton("Button"));
        auto *pages = new QStackedWidget;
        column->addWidget(pages);
        pages->addWidget(new QLabel("Shown page"));
        auto *hiddenPage = new QWidget;
        auto *hiddenButton = new QPushButton("On a page not shown", hiddenPage);
        hiddenButton->setMaximumWidth(150);
        (new QVBoxLayout(hiddenPage))->addWidget(hiddenButton);
        pages->addWidget(hiddenPage);
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        const QSize shownSize = shown.size();
        const QSize hiddenButtonSize = hiddenButton->size();
        const QString tooWide = sheetWith(kGray, "QPushButton { min-width: 8000px; max-width: 8100px; }\n");
        const QString black = SkinLoader::readText(":/qss/black.css");
        const QString path = m_public.filePath("in/wide.css");
        writeFile(path, tooWide);
        auto editor = openEditor();
        editor->findChild<QComboBox *>("comboBox_skinStyle")->setCurrentIndex(1);
        const QSize pagesMinimum = pages->minimumSizeHint();
        auto *tip = editor->findChild<QLabel *>("label_tipMessage");
        editor->importFile(path);
        QCOMPARE(tip->text(), SkinWindowGuard::tooLargeText());
        QCOMPARE(AppSettings::SkinType, 1);
        QCOMPARE(storedSkinType(), 1);
        QCOMPARE(qApp->styleSheet(), black);
        QCOMPARE(currentColors(), kBlack);
        QVERIFY(!QFile::exists(SkinLoader::customFilePath()));

        // The Custom choice of such a stored file.
        writeFile(SkinLoader::customFilePath(), tooWide);
        editor = openEditor();
        auto *combo = editor->findChild<QComboBox *>("comboBox_skinStyle");
        tip = editor->findChild<QLabel *>("label_tipMessage");
        QCOMPARE(combo->currentData().toInt(), 1);
        combo->setCurrentIndex(combo->findData(3));
        QCOMPARE(tip->text(), SkinWindowGuard::tooLargeText());
        QCOMPARE(combo->currentData().toInt(), 1);
        QCOMPARE(AppSettings::SkinType, 1);
        QCOMPARE(qApp->styleSheet(), black);
        QCoreApplication::processEvents();
        QCOMPARE(shown.size(), shownSize);
        QCOMPARE(hiddenButton->maximumWidth(), 150);
        QCOMPARE(hiddenButton->minimumWidth(), 0);
        QVERIFY(hiddenButton->width() <= 150 && hiddenButton->height() <= hiddenButtonSize.height());
        QCOMPARE(pages->minimumSizeHint(), pagesMinimum);
    }

    // A window shown later at a custom sheet (a menu; a popup whose content is held at a fixed size)
    // is judged when first shown: one that would not fit sets the sheet aside before it is shown
    // (Default applied and stored, a warning box) and stays on the screen.
    void windowsShownLater_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("popup"); // a frameless popup, else a menu
        QTest::addColumn<bool>("setAside");
        QTest::newRow("menu") << "QMenu { min-width: 8000px; }\n" << false << true;
        QTest::newRow("menu that fits") << "QMenu { min-width: 300px; }\n" << false << false;
        QTest::newRow("popup content") << "QPushButton#wide { min-width: 8000px; }\n" << true << true;
        QTest::newRow("popup that fits") << "QPushButton#wide { min-width: 100px; }\n" << true << false;
    }
    void windowsShownLater()
    {
        QFETCH(QString, body);
        QFETCH(bool, popup);
        QFETCH(bool, setAside);
        MessageBoxRecorder boxes;
        const QString sheet = applyStoredCustom(body);
        QCOMPARE(qApp->styleSheet(), sheet);

        QMenu menu;
        QPointer<FramelessWindow> frame;
        QWidget *shown = &menu;
        if (popup) {
            auto *content = new QWidget;
            auto *layout = new QVBoxLayout(content);
            auto *wide = new QPushButton("Wide");
            wide->setObjectName("wide");
            layout->addWidget(wide);
            frame = FramelessWindow::showPopup(content, "Popup", QSize(300, 200), nullptr, false);
            shown = frame;
        } else {
            menu.addAction("An action");
            menu.popup(QPoint(10, 10));
        }
        QVERIFY(shown->isVisible());
        const QSize bound = SkinWindowGuard::bound(shown);
        QVERIFY(shown->width() <= bound.width() && shown->height() <= bound.height());
        QCOMPARE(AppSettings::SkinType, setAside ? 0 : 3);
        QCOMPARE(storedSkinType(), setAside ? 0 : 3);
        QCOMPARE(qApp->styleSheet(), setAside ? SkinLoader::readText(":/qss/default.css") : sheet);
        if (setAside) {
            QTRY_COMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().text, SkinWindowGuard::tooLargeText());
        }
        QCoreApplication::processEvents();
        QCOMPARE(boxes.count(), setAside ? 1 : 0);
        if (frame)
            frame->close();
    }

    // A widget hidden when its window was judged is judged as it shows: its window judged again
    // with it laid out, once the event loop is free; one that makes the window too large sets the
    // sheet aside as a popup does, and the window is back within the screen.
    void widgetShownLater_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("setAside");
        QTest::newRow("too wide") << "QPushButton#later { min-width: 8000px; }\n" << true;
        QTest::newRow("fits") << "QPushButton#later { min-width: 300px; }\n" << false;
    }
    void widgetShownLater()
    {
        QFETCH(QString, body);
        QFETCH(bool, setAside);
        MessageBoxRecorder boxes;
        const QString sheet = applyStoredCustom(body);

        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(new QPushButton("Shown"));
        auto *panel = new QWidget;
        auto *later = new QPushButton("Later", panel);
        later->setObjectName("later");
        (new QVBoxLayout(panel))->addWidget(later);
        panel->hide();
        layout->addWidget(panel);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(AppSettings::SkinType, 3);

        panel->show();
        QCoreApplication::processEvents();
        QCOMPARE(AppSettings::SkinType, setAside ? 0 : 3);
        QCOMPARE(storedSkinType(), setAside ? 0 : 3);
        QCOMPARE(qApp->styleSheet(), setAside ? SkinLoader::readText(":/qss/default.css") : sheet);
        QTRY_COMPARE(boxes.count(), setAside ? 1 : 0);
        const QSize bound = SkinWindowGuard::bound(&window);
        QTRY_VERIFY(window.width() <= bound.width() && window.height() <= bound.height());
    }

    // A maximised window that a sheet grew past the screen (its restore button too wide) stays
    // maximised once the sheet is set aside, and its title bar shows the restore button.
    void maximisedWindowStaysMaximised()
    {
        writeFile(SkinLoader::customFilePath(),
                  sheetWith(kGray, "QPushButton#restoreButton { min-width: 8000px; }\n"));
        SkinLoader::apply(3);
        FramelessWindow frame;
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.showMaximized();
        const QSize area = frame.screen()->availableGeometry().size();
        QVERIFY(frame.width() > area.width());

        SkinWindowGuard::setAside();
        QVERIFY(frame.width() <= area.width() && frame.height() <= area.height());
        QVERIFY(frame.isMaximized());
        QVERIFY(frame.titleBar()->restoreButton()->isVisible());
        QVERIFY(!frame.titleBar()->maximizeButton()->isVisible());
    }

    // The import's tip is timed from when the window's thread is free again.
    void importTipOutlastsASlowApply()
    {
        const QString path = m_public.filePath("in/slow.css");
        writeFile(path, sheetWith(kBlack));
        auto editor = openEditor();
        auto *tip = editor->findChild<QLabel *>("label_tipMessage");
        SlowApply slow;
        qApp->installEventFilter(&slow);
        editor->importFile(path);
        qApp->removeEventFilter(&slow);
        QVERIFY(slow.held);
        QCoreApplication::processEvents();
        QCOMPARE(tip->text(), QString("Configuration success!"));
        QTRY_COMPARE_WITH_TIMEOUT(tip->text(), QString(), 5000);
    }

    // An ordinary sheet whose apply holds the window's thread while MJPEG cells stream: the pictures
    // the cells go on decoding do not pile up against the memory bound, and Custom stays.
    void sheetAppliedWhileCellsStreamStaysCustom()
    {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        QSKIP("The sanitizer keeps freed pictures resident, so the memory bound measures it, not the hand-over");
#endif
        RtspTestServer server("127.0.0.2", "admin", "secret");
        QVERIFY2(server.start(), qPrintable(server.error()));
        std::vector<std::unique_ptr<FFmpegWidget>> cells;
        for (int i = 0; i < 4; ++i) {
            cells.push_back(std::make_unique<FFmpegWidget>());
            cells.back()->setPlayAudio(false);
            cells.back()->setCheckTime(30000);
            cells.back()->setUrl(server.url(1, 2));
            cells.back()->show();
            cells.back()->open();
        }
        for (const auto &cell : cells)
            QTRY_VERIFY_WITH_TIMEOUT(!cell->getImage().isNull(), 45000);
        // The bound scaled to four small cells: the held pictures would pass it within a second.
        CustomSkinNote::setMemoryBoundBytes(96 << 20);
        const QString path = m_public.filePath("in/streaming.css");
        writeFile(path, sheetWith(kBlack));
        auto editor = openEditor();
        SlowApply slow;
        qApp->installEventFilter(&slow);
        editor->importFile(path);
        qApp->removeEventFilter(&slow);
        QVERIFY(slow.held);
        editor.reset(); // ends the note
        CustomSkinNote::setMemoryBoundBytes(CustomSkinNote::kMemoryBoundBytes);
        QCOMPARE(AppSettings::SkinNote(), QString());
        CustomSkinNote::setAsideIfNoted();
        QCOMPARE(AppSettings::SkinType, 3);
        QCOMPARE(storedSkinType(), 3);
    }

    // Rules are counted per selector; comments, quoted texts and declarations add none.
    void ruleCount_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("rules");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("selector list") << "QLabel, QLineEdit#name, QPushButton:hover { color: red; }" << 3;
        QTest::newRow("commas in declarations") << "QPushButton { background: qlineargradient(x1:0, y1:0, "
                                                   "x2:0, y2:1, stop:0 #fff, stop:1 #000); }"
                                                   "QLabel { font: 12px \"A, B\"; }"
                                                << 2;
        QTest::newRow("braces and commas in comments and quotes")
            << "/* A, B { } */ QWidget[text=\"{,}\"] { } QLabel[text='}'] { }" << 2;
        QTest::newRow("unclosed comment") << "QLabel { } /* QWidget { }" << 1;
        // Qt's parser stops at the broken selector: no rule after it applies.
        QTest::newRow("quote ended by the line end") << "QLabel[text=\"a\nQWidget { } QLabel { }" << 0;
        // As Qt reads them: a backslash outside quotes escapes one character, part of a name, and
        // opens nothing; a backslash and hex digits stand for the character they code, anywhere.
        QTest::newRow("escaped quote outside quotes") << "QLabel#qv\\\"x { } QWidget { } QLabel { }" << 3;
        QTest::newRow("escaped backslash before a quote") << "QLabel[text=\"a\\\\\"] { } QWidget { }" << 2;
        QTest::newRow("escaped braces") << "QLabel#a\\{\\}, QWidget { }" << 2;
        QTest::newRow("hex escapes") << "QLabel\\7b}QWidget\\2c QLabel { } QFrame[text=\\22{\"] { }" << 4;
        QTest::newRow("escaped line end in quotes") << "QLabel[text=\"a\\\r\n\"] { } QWidget { }" << 2;
    }
    void ruleCount()
    {
        QFETCH(QString, sheet);
        QFETCH(int, rules);
        QCOMPARE(SkinLoader::ruleCount(sheet), rules);
    }

    // What the bounds count: compound selectors, declarations and their text once per selector, hex
    // escapes; the costly sheets of the tests above sit exactly at the bounds they name.
    void sheetCost_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QList<qint64>>("cost"); // compounds, declarations, characters, hex escapes
        QTest::newRow("selector list")
            << "QFrame > QLabel#a:hover, QWidget QLabel[text=\"a b\"] { color: red; "
               "border: none }"
            << QList<qint64> { 4, 4, 2 * 16, 0 }; // "none" is a known word, which Qt holds as a number
        QTest::newRow("empty declarations, comment")
            << "QLabel/**/QFrame { ; ; }" << QList<qint64> { 2, 0, 0, 0 };
        // "QLabel{}QA\1F600 { }" once replaced; the escape past 16 bits stays and breaks the rule.
        QTest::newRow("hex escapes") << "QLabel\\7b}Q\\41\\1F600 { }" << QList<qint64> { 1, 0, 0, 2 };
        const auto cost = [](const CostlySheetShape &shape) {
            const SheetCost c = SheetCost::of(costlySheet(shape));
            return QList<qint64> { c.selectors, c.compounds, c.declarations, c.declarationChars };
        };
        QList<qint64> at = cost(kAtSelectorBounds);
        QCOMPARE(at.mid(0, 2),
                 (QList<qint64> { SkinLoader::kMaxSheetRules, SkinLoader::kMaxSheetCompounds }));
        QVERIFY(at[2] <= SkinLoader::kMaxSheetDeclarations && at[3] <= SkinLoader::kMaxSheetDeclarationChars);
        at = cost(kAtDeclarationBound);
        QCOMPARE(at[2], qint64(SkinLoader::kMaxSheetDeclarations));
        QVERIFY(at[0] <= SkinLoader::kMaxSheetRules && at[1] <= SkinLoader::kMaxSheetCompounds);
        QVERIFY(at[3] <= SkinLoader::kMaxSheetDeclarationChars);
    }
    void sheetCost()
    {
        QFETCH(QString, sheet);
        QFETCH(QList<qint64>, cost);
        const SheetCost c = SheetCost::of(sheet);
        QCOMPARE((QList<qint64> { c.compounds, c.declarations, c.declarationChars, c.hexEscapes }), cost);
    }

    // The built-in sheets, a sheet the Skin window writes, and a hand-written sheet four times the
    // largest built-in one are within the bounds; past the character and escape bounds is not.
    void boundsLeaveRealSheets()
    {
        for (const char *path : { ":/qss/default.css", ":/qss/black.css", ":/qss/gray.css" })
            QVERIFY2(SkinLoader::withinCost(SkinLoader::readText(path)), path);
        QVERIFY(SkinLoader::isCustomSheet(SkinLoader::readText(":/qss/black.css").repeated(4)));

        auto editor = openEditor();
        editor->findChild<QComboBox *>("comboBox_skinStyle")->setCurrentIndex(1);
        editor->findChild<QCheckBox *>("checkBox_customSkin")->setChecked(true);
        typeColor(editor->findChild<QLineEdit *>("txtPanelColor"), "#ABCDEF99");
        const QString written = m_public.filePath("out/written.css");
        QDir().mkpath(m_public.filePath("out"));
        editor->exportFile(written);
        QVERIFY(SkinLoader::isCustomSheet(fileText(written)));
        editor->importFile(written);
        QCOMPARE(editor->findChild<QLabel *>("label_tipMessage")->text(), QString("Configuration success!"));
        QCOMPARE(AppSettings::SkinType, 3);

        const auto longValue
            = [](int chars) { return QString("QLabel { font: 1px \"%1\"; }").arg(QString(chars, 'a')); };
        const int around = int(SheetCost::of(longValue(0)).declarationChars);
        QVERIFY(SkinLoader::withinCost(longValue(SkinLoader::kMaxSheetDeclarationChars - around)));
        QVERIFY(!SkinLoader::withinCost(longValue(SkinLoader::kMaxSheetDeclarationChars - around + 1)));
        const QString escape = "QLabel#a\\41 { }\n";
        QVERIFY(SkinLoader::withinCost(escape.repeated(SkinLoader::kMaxSheetHexEscapes)));
        QVERIFY(!SkinLoader::withinCost(escape.repeated(SkinLoader::kMaxSheetHexEscapes + 1)));
    }

    // A file over 1 MB is refused before it is read, a sheet past the cost bounds before Qt parses
    // it; neither is stored nor changes the look. Exactly 1 MB, sheets exactly at the bounds and a
    // sheet Qt cannot parse whole are taken.
    void importRefusesLargeSheets_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("size"); // the file grown to this size with zero bytes; 0: as written
        QTest::addColumn<bool>("taken");
        const QByteArray good = sheetWith(kGray).toUtf8();
        QTest::newRow("1 MB") << paddedTo(sheetWith(kGray), SkinLoader::kMaxSheetBytes).toUtf8() << qint64(0)
                              << true;
        QTest::newRow("1 MB and one byte") << good << SkinLoader::kMaxSheetBytes + 1 << false;
        QTest::newRow("300 MB") << good << qint64(300) * 1024 * 1024 << false;
        QTest::newRow("unclosed rule")
            << sheetWith(kGray, "QWidget { color: red;\n").toUtf8() << qint64(0) << true;
        QTest::newRow("rules at the bound")
            << sheetOfRules(kGray, SkinLoader::kMaxSheetRules).toUtf8() << qint64(0) << true;
        QTest::newRow("one rule past the bound")
            << sheetOfRules(kGray, SkinLoader::kMaxSheetRules + 1).toUtf8() << qint64(0) << false;
        QTest::newRow("costliest at the selector bounds")
            << costlySheet(kAtSelectorBounds).toUtf8() << qint64(0) << true;
        QTest::newRow("costliest, one rule past the selector bounds")
            << costlySheet(kPastSelectorBounds).toUtf8() << qint64(0) << false;
        QTest::newRow("costliest at the declaration bound")
            << costlySheet(kAtDeclarationBound).toUtf8() << qint64(0) << true;
        QTest::newRow("costliest, one rule past the declaration bound")
            << costlySheet(kPastDeclarationBound).toUtf8() << qint64(0) << false;
    }
    void importRefusesLargeSheets()
    {
        QFETCH(QByteArray, content);
        QFETCH(qint64, size);
        QFETCH(bool, taken);
        const QString path = m_public.filePath("in/sized.css");
        QDir().mkpath(QFileInfo(path).absolutePath());
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(content);
            if (size > 0)
                QVERIFY(file.resize(size)); // sparse: the sheet, then zero bytes
        }
        auto editor = openEditor();
        auto *tip = editor->findChild<QLabel *>("label_tipMessage");
        const QString lookBefore = qApp->styleSheet();
        const QString panelBefore = SkinLoader::panelColor;

        editor->importFile(path);
        QFile::remove(path);
        if (taken) {
            QCOMPARE(tip->text(), QString("Configuration success!"));
            QCOMPARE(fileText(SkinLoader::customFilePath()).toUtf8(), content);
            QCOMPARE(AppSettings::SkinType, 3);
            return;
        }
        QCOMPARE(tip->text(), QString("Configuration failure!"));
        QVERIFY(!QFile::exists(SkinLoader::customFilePath()));
        QCOMPARE(AppSettings::SkinType, 0);
        QCOMPARE(qApp->styleSheet(), lookBefore);
        QCOMPARE(SkinLoader::styleSheet, lookBefore);
        QCOMPARE(SkinLoader::panelColor, panelBefore);
    }

    // The name in each url(), as Qt's parser reads it; none in comments or quoted texts.
    void imageNames_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("properties") << "QLabel { background: url(a.png) no-repeat; } QPushButton "
                                       "{ qproperty-icon: url(:/b.png); border-image: url(c.png) 1 }"
                                    << QStringList { "a.png", ":/b.png", "c.png" };
        QTest::newRow("quotes, spaces and comments")
            << "QLabel { image: url( /* c */ \"d e.png\"); border-image: url('f.png' ); }"
            << QStringList { "d e.png", "f.png'" };
        // A function named "URL" is no url() to Qt.
        QTest::newRow("escapes and nested parentheses")
            << "QLabel { image: u\\72l(g\\)h.png); background: URL(i(j).png) }" << QStringList { "g)h.png" };
        QTest::newRow("url() inside a url()'s argument")
            << "QLabel { image: url(a url(b.png) c); } QFrame { image: url(d.png }"
            << QStringList { "a url(b.png) c" };
        QTest::newRow("not a url") << "/* url(x.png) */ QLabel[text=\"url(y.png)\"] { image: xurl(z.png); }"
                                   << QStringList {};
    }
    void imageNames()
    {
        QFETCH(QString, sheet);
        QFETCH(QStringList, names);
        QStringList images = SheetCost::of(sheet).images;
        images.sort();
        names.sort();
        QCOMPARE(images, names);
    }

    // Each sheet applied by Qt to a small window and read back (an icon's size as Qt draws it, which
    // renders an SVG), next to the verdict of the check and of the window judgement: together they
    // refuse exactly the sheets with which Qt hands a widget a style sheet, rich text or a document
    // with an image, draws an icon past the pixmap cache, or makes the window larger than the screen
    // (at least 1920 x 1080). Qt's own parser decides where a declaration ends, what a value is and
    // which rules apply.
    void sheetsAsQtAppliesThem_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("text"); // the label's text after the sheet, when given
        const QString carrier = " qproperty-text: \"<b>X</b>\"; }";
        QTest::newRow("braces in a declaration") << "QLabel { x: {};" + carrier << false << "";
        QTest::newRow("braces in a function") << "QLabel { color: foo({});" + carrier << false << "";
        QTest::newRow("braces in a url()") << "QLabel { border-image: url({});" + carrier << false << "";
        QTest::newRow("braces in brackets") << "QLabel { color: [{}];" + carrier << false << "";
        QTest::newRow("braces in parentheses") << "QLabel { color: ({});" + carrier << false << "";
        QTest::newRow("sheet after braces")
            << "QWidget#window { color: foo({}); qproperty-styleSheet: \"QLabel { color: red }\"; }" << false
            << "";
        QTest::newRow("sheet as a url()'s text, its image present")
            << "QWidget#window { qproperty-styleSheet: url(QLabel{background-image:url(icon.png)}); }"
            << false << "";
        QTest::newRow("rich text as a url()'s text")
            << "QLabel { qproperty-text: url(\"<b>x</b>\"); }" << false << "";
        QTest::newRow("file:/// sheet naming a carrier") << "file:///carrier.css" << false << "";
        QTest::newRow("QPROPERTY-styleSheet")
            << "QWidget#window { QPROPERTY-styleSheet: \"QLabel { color: red }\"; }" << false << "";
        QTest::newRow("markdown with an image")
            << "QTextEdit { qproperty-markdown: \"![a](icon.png)\"; }" << false << "";
        QTest::newRow("hex escapes in a quoted text")
            << "QLabel { qproperty-text: \"\\3c b\\3e x\"; }" << false << "";
        QTest::newRow("rich text format, a tag Qt's guess misses")
            << "QLabel { qproperty-textFormat: RichText; qproperty-text: \"a < 1 <img src=icon.png>\"; }"
            << false << "";
        QTest::newRow("SVG icon at 2000 px")
            << "QPushButton { qproperty-icon: url(tiny.svg); qproperty-iconSize: 2000px 2000px; }" << false
            << "";
        QTest::newRow("minimum size of every widget")
            << "* { min-width: 30000px; min-height: 30000px; }" << false << "";
        QTest::newRow("window's minimum size")
            << "QWidget#window { qproperty-minimumSize: 30000px 30000px; }" << false << "";
        QTest::newRow("font size") << "* { font-size: 4000px; }" << false << "";
        QTest::newRow("border") << "* { border: 30000px solid red; }" << false << "";
        QTest::newRow("margin as a quoted text") << "QLabel { qproperty-margin: \"30000\"; }" << false << "";
        QTest::newRow("geometry") << "QWidget#window { qproperty-geometry: rect(0 0 30000 30000); }" << false
                                  << "";
        QTest::newRow("font as a text") << "QLabel { qproperty-font: \"Sans,3000\"; }" << false << "";
        QTest::newRow("width with an exponent") << "QLabel { min-width: 1e5; }" << false << "";
        QTest::newRow("width in em") << "QLabel { min-width: 600em; }" << false << "";
        QTest::newRow("quoted widths")
            << "* { min-width: \"100000px\"; min-height: \"100000px\"; }" << false << "";
        QTest::newRow("width in single quotes") << "QLabel { min-width: '30000'; }" << false << "";
        QTest::newRow("padding as a quoted text") << "QLabel { padding: 1px \"30000px\"; }" << false << "";
        // Each length under the bound: the window they make is larger than any screen.
        QTest::newRow("buttons and labels at 8000 px")
            << "QPushButton, QLabel { min-width: 8000px; min-height: 8000px; }" << false << "";
        QTest::newRow("a button 8000 px wide") << "QPushButton { min-width: 8000px }" << false << "";
        QTest::newRow("em on a 256 px font")
            << "QPushButton { font-size: 256px; min-width: 20em; }" << false << "";
        QTest::newRow("a line of text at 256 px") << "QLabel { font-size: 256px; }" << false << "";
        QTest::newRow("quoted width under the bound")
            << "QPushButton { min-width: \"8000px\"; }" << false << "";
        QTest::newRow("nested borders") << "* { border: 1000px solid red; }" << false << "";

        QTest::newRow("no maximum") << "QWidget { max-width: 16777215px; max-height: 16777215px; }" << true
                                    << "";
        QTest::newRow("pill radius") << "QPushButton { border-radius: 9999px; }" << true << "";
        QTest::newRow("spin box maximum") << "QSpinBox { qproperty-maximum: 99999; }" << true << "";
        QTest::newRow("SVG icon at 16 px")
            << "QPushButton { qproperty-icon: url(tiny.svg); qproperty-iconSize: 16px 16px; }" << true << "";
        QTest::newRow("text in escapes Qt cannot parse")
            << "QLabel { qproperty-text: \\3c img src=icon.png\\3e; }" << true << "A label of the window";
        QTest::newRow("url() text Qt cannot parse")
            << "QLabel { qproperty-text: url(<b>x</b>); }" << true << "A label of the window";
        QTest::newRow("quote ended by the line end")
            << "QLabel { qproperty-text: \"abc\n; }" << true << "A label of the window";
        QTest::newRow("colon") << "QLabel { qproperty-text: \"Settings:\"; }" << true << "Settings:";
        QTest::newRow("parentheses") << "QLabel { qproperty-text: \"Open (Ctrl+O)\"; }" << true
                                     << "Open (Ctrl+O)";
        QTest::newRow("apostrophe") << "QLabel { qproperty-text: \"Don't\"; }" << true << "Don't";
        QTest::newRow("a known word") << "QLabel { qproperty-text: none; }" << true << "39";
        QTest::newRow("only the first value")
            << "QLabel { qproperty-text: \"a\" \"<b>b</b>\"; }" << true << "a";
        QTest::newRow("numbers that are no lengths")
            << "QLineEdit { lineedit-password-character: 9679; font-weight: 900; }" << true
            << "A label of the window";
        QTest::newRow("flag list") << "QLabel { qproperty-alignment: 'AlignRight | AlignVCenter'; }" << true
                                   << "A label of the window";
        QTest::newRow("@import first")
            << "@import url(other.css);\nQLabel { qproperty-text: \"Imported\"; }" << true << "Imported";
        QTest::newRow("unknown at-rule")
            << "@font-face { src: url(other.css); }\nQLabel { qproperty-text: \"B\"; }" << true << "B";
        for (const char *path : { ":/qss/default.css", ":/qss/black.css", ":/qss/gray.css" })
            QTest::newRow(path) << SkinLoader::readText(path) << true << "A label of the window";
    }
    void sheetsAsQtAppliesThem()
    {
        QFETCH(QString, sheet);
        QFETCH(bool, taken);
        QFETCH(QString, text);
        writeFile("carrier.css", "QLabel { qproperty-text: \"<b>X</b>\"; }");
        writeFile("other.css", "QLabel { qproperty-text: \"<b>X</b>\"; }");
        const bool verdict = SkinLoader::withinCost(sheet);

        QWidget window;
        window.setObjectName("window");
        auto *layout = new QVBoxLayout(&window);
        auto *label = new QLabel("A label of the window");
        auto *button = new QPushButton("Button");
        auto *editor = new QTextEdit;
        auto *spin = new QSpinBox;
        for (QWidget *widget : std::initializer_list<QWidget *> { label, button, editor, spin })
            layout->addWidget(widget);
        qApp->setStyleSheet(sheet);
        window.ensurePolished();
        const bool windowFits = SkinWindowGuard::fits(&window);

        QStringList carried;
        QList<QWidget *> widgets = window.findChildren<QWidget *>();
        widgets << &window;
        for (QWidget *widget : widgets) {
            if (!widget->styleSheet().isEmpty())
                carried << "a sheet";
        }
        if (label->textFormat() == Qt::RichText || label->textFormat() == Qt::MarkdownText
            || Qt::mightBeRichText(label->text()))
            carried << "rich text";
        if (editor->toHtml().contains("<img"))
            carried << "a document with an image";
        const QSize icon = button->icon().actualSize(button->iconSize());
        if (qint64(icon.width()) * icon.height() * 4 > qint64(QPixmapCache::cacheLimit()) * 1024)
            carried << "an icon past the cache";
        const QSize size = window.sizeHint()
                               .expandedTo(window.minimumSizeHint())
                               .expandedTo(window.minimumSize())
                               .expandedTo(window.size());
        const QSize screen
            = QSize(1920, 1080).expandedTo(QGuiApplication::primaryScreen()->availableGeometry().size());
        if (size.width() > screen.width() || size.height() > screen.height())
            carried << "a window larger than the screen";
        qApp->setStyleSheet(SkinLoader::styleSheet);
        if (!text.isEmpty())
            QCOMPARE(label->text(), text);

        QCOMPARE(carried.isEmpty(), taken);
        QCOMPARE(verdict && windowFits, taken);
    }

    // The size an SVG states, read from the start of its text as Qt reads the root element: never
    // below the size Qt's own reader gives, compressed or not; what the start cannot settle is
    // refused.
    void svgStatedSize_data()
    {
        QTest::addColumn<QByteArray>("svg");
        QTest::addColumn<QSizeF>("size"); // empty: refused
        const QByteArray end = "<rect width=\"1\" height=\"1\"/></svg>\n";
        QTest::newRow("width and height")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"20\">" + end
            << QSizeF(10, 20);
        QTest::newRow("after a prolog")
            << "\xef\xbb\xbf<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\" height=\"1\"> -->\n"
               "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"svg11.dtd\">\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"3000\" height=\"10\">"
                + end
            << QSizeF(3000, 10);
        QTest::newRow("\">\" and \"width\" in another value")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" a=\">\" b=' width=\"1\" height=\"1\"' "
               "width=\"3000\" "
               "height=\"10\">"
                + end
            << QSizeF(3000, 10);
        QTest::newRow("view box") << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 3000 2000\">"
                + end << QSizeF(3000, 2000);
        QTest::newRow("units") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10in\" height=\"100mm\">"
                + end << QSizeF(900, 354.3307);
        QTest::newRow("entity")
            << "<!DOCTYPE svg [<!ENTITY w \"3000\">]>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
               "width=\"&w;\" height=\"10\">"
                + end
            << QSizeF();
        QTest::newRow("root past the start") << "<!--" + QByteArray(ImageFileSize::kRootBytes, ' ')
                + "--><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"3000\" height=\"10\">"
                + end << QSizeF();
    }
    void svgStatedSize()
    {
        QFETCH(QByteArray, svg);
        QFETCH(QSizeF, size);
        QFile plain("stated.svg");
        QVERIFY(plain.open(QIODevice::WriteOnly | QIODevice::Truncate));
        plain.write(svg);
        plain.close();
        writeGzip("stated.svgz", svg);
        for (const QString &path : { QString("stated.svg"), QString("stated.svgz") }) {
            const ImageFileSize stated = ImageFileSize::of(path);
            QCOMPARE(stated.image, !size.isEmpty());
            if (size.isEmpty())
                continue;
            QVERIFY(qAbs(stated.size.width() - size.width()) < 0.01);
            QVERIFY(qAbs(stated.size.height() - size.height()) < 0.01);
            const QSize qt = QImageReader(path).size();
            QVERIFY2(stated.size.width() >= qt.width() && stated.size.height() >= qt.height(),
                     qPrintable(QString("Qt reads %1 x %2").arg(qt.width()).arg(qt.height())));
        }
    }

    // A compressed SVG is inflated as a stream, nothing kept, and refused past the bound; a plain
    // SVG past it is refused unread. Here the bound is lowered to 1 MB.
    void svgTextBound()
    {
        const qint64 bound = 1024 * 1024;
        const QByteArray head = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">";
        const auto svg
            = [&](qint64 bytes) { return head + QByteArray(int(bytes - head.size() - 6), ' ') + "</svg>"; };
        writeGzip("at.svgz", svg(bound));
        writeGzip("past.svgz", svg(bound + 1));
        writeFile("past.svg", QString::fromLatin1(svg(bound + 1)));
        QCOMPARE(QFileInfo("past.svgz").size() < 8 * 1024, true);

        const ImageFileSize at = ImageFileSize::of("at.svgz", bound);
        QVERIFY(at.image && at.svg);
        QCOMPARE(at.inflated, bound);
        QCOMPARE(at.size, QSizeF(10, 10));
        const ImageFileSize past = ImageFileSize::of("past.svgz", bound);
        QVERIFY(!past.image);
        QVERIFY(past.inflated > bound && past.inflated <= bound + 64 * 1024);

        const auto sheet = [](const QString &name) { return "QLabel { image: url(" + name + "); }"; };
        QVERIFY(SkinLoader::withinCost(sheet("at.svgz"), bound));
        QVERIFY(!SkinLoader::withinCost(sheet("past.svgz"), bound));
        QVERIFY(!SkinLoader::withinCost(sheet("past.svg"), bound));
        QVERIFY(SkinLoader::withinCost(sheet("past.svg")));
    }

    // Every image file a custom sheet names is an image whose decoded size, with the others', fits
    // Qt's pixmap cache; a name that finds no file counts nothing. The sheet itself is a regular
    // file, and hands widget properties no sheet or rich text. What Qt cannot parse is no reason
    // to refuse. What fails is refused at import and makes a start fall back to Default.
    void customSheetImagesAndFile_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("fifo"); // the sheet's file is a FIFO
        QTest::addColumn<bool>("taken");
        const QString black = sheetWith(kBlack);
        const auto naming = [&](const QString &rule) { return black + rule + "\n"; };
        const QString builtInBlack = SkinLoader::readText(":/qss/black.css");
        QTest::newRow("wallpaper-sized image")
            << naming("QWidget { background-image: url(" + image("wall.png") + ") }") << false << false;
        QTest::newRow("two images, together past the cache")
            << naming("QLabel { border-image: url(" + image("half.png") + ") } QFrame { image: url("
                      + image("half2.png") + ") }")
            << false << false;
        QTest::newRow("wallpaper named with escapes")
            << naming("QWidget { background: u\\72l(\"" + image("wall.png") + "\") }") << false << false;
        QTest::newRow("icon whose @2x file is wallpaper-sized")
            << naming("QPushButton { qproperty-icon: url(" + image("small.png") + ") }") << false << false;
        QTest::newRow("sheet in qproperty-styleSheet")
            << naming("MainWindow { qproperty-styleSheet: \"QWidget { background-image: url("
                      + image("icon.png") + ") }\"; }")
            << false << false;
        QTest::newRow("rich text in qproperty-text")
            << naming("QLabel { qproperty-text: \"<img src=\\\"" + image("icon.png") + "\\\">\"; }") << false
            << false;
        QTest::newRow("image cut short") << naming("QLabel { image: url(cut.png) }") << false << false;
        QTest::newRow("wallpaper found with the suffix Qt adds")
            << naming("QWidget { background-image: url(" + image("wall") + ") }") << false << false;
        QTest::newRow("SVG stating a wallpaper's size")
            << naming("QWidget { background-image: url(wall.svg) }") << false << false;
        QTest::newRow("no image") << naming("QWidget { image: url(notes.png) }") << false << false;
#ifdef Q_OS_UNIX
        QTest::newRow("image that is a FIFO") << naming("QWidget { image: url(pipe.png) }") << false << false;
        QTest::newRow("sheet that is a FIFO") << black << true << false;
#endif
        QTest::newRow("resources") << naming(
            "QCheckBox::indicator { image: url(:/qss/black/checkbox_checked.png) }")
                                   << false << true;
        QTest::newRow("small image") << naming("QWidget { background-image: url(" + image("icon.png") + ") }")
                                     << false << true;
        QTest::newRow("small image, relative") << naming("QLabel { image: url(icon.png) }") << false << true;
        QTest::newRow("Black x 4") << builtInBlack.repeated(4) << false << true;
        QTest::newRow("qproperty flag list")
            << naming("QLabel { qproperty-alignment: 'AlignRight | AlignVCenter'; }") << false << true;
        QTest::newRow("Black, a ';' missing")
            << withoutFirst(builtInBlack, "color: #DCDCDC;", ";") << false << true;
        QTest::newRow("Black, a '}' missing")
            << withoutFirst(builtInBlack, "color: #838383;\n}", "}") << false << true;
        QTest::newRow("missing image")
            << naming("QWidget { image: url(" + image("absent.png") + ") }") << false << true;
        QTest::newRow("relative image not in the working folder")
            << naming("QWidget { background-image: url(images/bg.png) }") << false << true;
        QTest::newRow("file:// name")
            << naming("QLabel { image: url(file://" + image("icon.png") + ") }") << false << true;
        QTest::newRow("name with a query") << naming("QLabel { image: url(icon.png?v=2) }") << false << true;
        QTest::newRow("@import ahead") << "@import url(other.css);\n" + black << false << true;
    }
    void customSheetImagesAndFile()
    {
        QFETCH(QString, sheet);
        QFETCH(bool, fifo);
        QFETCH(bool, taken);
        QVERIFY(SkinLoader::hasAllColors(sheet));
        const auto place = [&](const QString &path) {
            QFile::remove(path);
#ifdef Q_OS_UNIX
            if (fifo) {
                QDir().mkpath(QFileInfo(path).absolutePath());
                QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                return;
            }
#endif
            writeFile(path, sheet);
        };
        const QString imported = m_public.filePath("in/checked.css");
        place(imported);
        auto editor = openEditor();
        auto *tip = editor->findChild<QLabel *>("label_tipMessage");
        editor->importFile(imported);
        QFile::remove(imported);
        QCOMPARE(tip->text(), QString(taken ? "Configuration success!" : "Configuration failure!"));
        QCOMPARE(AppSettings::SkinType, taken ? 3 : 0);
        QCOMPARE(qApp->styleSheet(), taken ? sheet : SkinLoader::readText(":/qss/default.css"));
        editor.reset();

        // Start-up with the sheet stored as the custom file.
        place(SkinLoader::customFilePath());
        AppSettings::SkinType = 3;
        SkinLoader::apply(3);
        QCOMPARE(AppSettings::SkinType, taken ? 3 : 0);
        QCOMPARE(qApp->styleSheet(), taken ? sheet : SkinLoader::readText(":/qss/default.css"));
        QVERIFY(QFileInfo::exists(SkinLoader::customFilePath()));
    }

    // A colour edit that makes the sheet fail the check, or a window too large, is not applied, nor
    // is its button's colour; the tip says so, the row keeps its text, and the next edit replaces the
    // colour the sheet still holds.
    void colourEditThatFailsTheCheckIsNotApplied()
    {
        auto editor = openEditor();
        editor->findChild<QComboBox *>("comboBox_skinStyle")->setCurrentIndex(1);
        editor->findChild<QCheckBox *>("checkBox_customSkin")->setChecked(true);
        auto *panel = editor->findChild<QLineEdit *>("txtPanelColor");
        const QString black = SkinLoader::readText(":/qss/black.css");
        QCOMPARE(SkinLoader::styleSheet, black);

        auto *button = editor->findChild<QPushButton *>("btnPanelColor");
        auto *tip = editor->findChild<QLabel *>("label_tipMessage");
        const QString buttonSheet = button->styleSheet();
        const QString typed = "#ABCDEF; background-image: url(" + image("wall.png") + ")";
        typeColor(panel, typed);
        QCOMPARE(panel->text(), typed);
        QCOMPARE(SkinLoader::styleSheet, black);
        QCOMPARE(qApp->styleSheet(), black);
        QCOMPARE(SkinLoader::panelColor, QString("#444444"));
        QCOMPARE(tip->text(), QString("Configuration failure!"));
        QCOMPARE(button->styleSheet(), buttonSheet);

        // Typed a key at a time: applied once the typing pauses. A sheet that makes a window too large
        // is not kept, nor is the button's; the tip says so.
        const int appliedBefore = SkinLoader::appliedCount();
        const QString tooWide = "#ABCDEF; min-width: 8000px";
        for (int length = 1; length < tooWide.size(); ++length)
            panel->setText(tooWide.left(length));
        typeColor(panel, tooWide);
        QVERIFY(SkinLoader::appliedCount() - appliedBefore <= 2); // the sheet tried, the one before back
        QCOMPARE(SkinLoader::styleSheet, black);
        QCOMPARE(qApp->styleSheet(), black);
        QCOMPARE(tip->text(), SkinWindowGuard::tooLargeText());
        QCOMPARE(button->styleSheet(), buttonSheet);

        typeColor(panel, "#ABCDEF");
        QCOMPARE(SkinLoader::styleSheet, QString(black).replace("#444444", "#ABCDEF"));
        QCOMPARE(qApp->styleSheet(), SkinLoader::styleSheet);
        QCOMPARE(button->styleSheet(), QString("QPushButton{background-color:#ABCDEF}"));
    }
};

QTEST_MAIN(SkinsTest)
#include "skins_test.moc"
