/*
 * Checks an INI document held in memory: text enters through loadText or loadFile, is looked up
 * and changed by section and key, and leaves sorted through toText or saveFile. The parsing cases
 * compare the whole printed text, so each pins both what the parser keeps and the order it is
 * printed in. The later tests cover lookups, repeated loads into one document and the trip through
 * a file in a temporary folder.
 */
#include "core_base/inidocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace MERZAN;

namespace {

std::string Printed(const QString &text)
{
    IniDocument doc;
    EXPECT_TRUE(doc.loadText(text));
    return doc.toText().toStdString();
}

} // namespace

TEST(IniDocument, ParsesAndPrintsSorted)
{
    // A doubled "=" counts as one, but "a=b=c" drops the line, as does an empty key or value. A
    // section left without keys is not printed. Keys sort by character code, so "B" (66) comes
    // before "_" (95) and "a" (97). After an empty header the keys are lost rather than added to
    // the section before it, and a lone "\r" does not end a line.
    struct Case
    {
        const char *text;
        const char *printed;
    } cases[] = {
        { "", "" },
        { "[b]\nz=1\ny=2\n[a]\nk=v\n", "[a]\nk=v\n\n[b]\ny=2\nz=1\n" },
        { "[s]\r\na==b\r\n", "[s]\na=b\n" },
        { "[s]\na=\n=b\na=b=c\nnoequals\n", "" },
        { "[s]\n  key  =  two words  \t\n", "[s]\nkey=two words\n" },
        { "[ video ]\nsensor_flip=1\n", "[video]\nsensor_flip=1\n" },
        { "before=header\n[s]\nk=v\n", "[s]\nk=v\n" },
        { "[s]\nk=1\n[t]\nx=0\n[s]\nk=2\nj=3\n", "[s]\nj=3\nk=2\n\n[t]\nx=0\n" },
        { "[s]\n;k=1\n#k=2\n  ; k=3\nk=4 ; remark\n", "[s]\nk=4 ; remark\n" },
        { "[s]\nk=v\n[ ]\nlost=1\n[]\nlost=2\n", "[s]\nk=v\n" },
        { "[s\nk=v\n", "" },
        { "[s]\nk=v\rj=w\n", "" },
        { "[s]\nB=1\na=2\n_=3\n", "[s]\nB=1\n_=3\na=2\n" },
        { "[\xe7\x89\x88\xe6\x9c\xac]\nk=\xe4\xb8\xad\n", "[\xe7\x89\x88\xe6\x9c\xac]\nk=\xe4\xb8\xad\n" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Printed(QString::fromUtf8(c.text)), c.printed);
    }
}

TEST(IniDocument, LooksUpWithoutCreating)
{
    IniDocument doc;
    doc.loadText("[sys_cap]\nwdr_level=3\n[ai_cap]\nface_pid_hide=1\n");
    EXPECT_EQ(doc.value("sys_cap", "wdr_level", "0"), "3");
    EXPECT_EQ(doc.value("sys_cap", "digit_ptz", "0"), "0");
    EXPECT_EQ(doc.value("video", "sensor_flip", "none"), "none");
    // Without a default, a missing pair gives a null string.
    EXPECT_TRUE(doc.value("video", "sensor_flip").isNull());
    EXPECT_TRUE(doc.contains("ai_cap", "face_pid_hide"));
    EXPECT_FALSE(doc.contains("ai_cap", "wdr_level"));
    EXPECT_FALSE(doc.contains("video", "sensor_flip"));
    EXPECT_EQ(doc.toText(), "[ai_cap]\nface_pid_hide=1\n\n[sys_cap]\nwdr_level=3\n");

    // Later loads add to the document; setValue creates and replaces.
    doc.loadText("[video]\nsensor_flip=0\n[sys_cap]\nwdr_level=4\n");
    // The ends of section, key and value are trimmed; the space inside "v w" stays.
    doc.setValue(" fresh ", " k ", " v w ");
    doc.setValue("video", "sensor_flip", "1");
    EXPECT_EQ(doc.value("sys_cap", "wdr_level"), "4");
    EXPECT_EQ(doc.value("video", "sensor_flip"), "1");
    EXPECT_EQ(doc.value("fresh", "k"), "v w");
}

TEST(IniDocument, Files)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString saved = dir.filePath("saved.ini");

    IniDocument doc;
    EXPECT_FALSE(doc.loadFile(dir.filePath("missing.ini")));
    EXPECT_FALSE(doc.saveFile(dir.filePath("no/such/folder/x.ini")));

    doc.setValue("b", "k", "\xe4\xb8\xad");
    doc.setValue("a", "x", "1");
    ASSERT_TRUE(doc.saveFile(saved));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is opened without text translation, so the CRLF line ends that saveFile writes,
    // where toText has a bare LF, show up here.
    EXPECT_EQ(file.readAll(), QByteArray("[a]\r\nx=1\r\n\r\n[b]\r\nk=\xe4\xb8\xad\r\n"));
    file.close();

    IniDocument reread;
    ASSERT_TRUE(reread.loadFile(saved));
    EXPECT_EQ(reread.toText(), doc.toText());

    // The text ends at the first zero byte; bytes that are no UTF-8 still decode.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const char bytes[] = "[s]\nbad=\xff\xfe\nk=v\n\0[t]\nlost=1\n";
    // The size comes from the array, since strlen would stop at the embedded zero; the 1 taken off
    // is the literal's own terminator.
    file.write(bytes, sizeof bytes - 1);
    file.close();
    IniDocument partial;
    ASSERT_TRUE(partial.loadFile(saved));
    EXPECT_EQ(partial.value("s", "k"), "v");
    EXPECT_TRUE(partial.contains("s", "bad"));
    EXPECT_FALSE(partial.contains("t", "lost"));
}
