/*
 * Checks how the camera's user list is read into NSD_USER_CFG_S and how a single NSD_USER_S
 * becomes a password change request. The two directions differ in record and content: reading
 * places name, group and use by user id and leaves the passwords alone, while building sends the
 * name with the old and new password enciphered. The tests cut the password attributes out of the
 * text and decipher them again instead of spelling out cipher output. The last test runs a read
 * and a change through a session with the simulated camera.
 */
#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramuser.h"
#include "tests/device_protocol/param_object/paramcamera.h"
#include "tests/device_protocol/param_support/converterrules.h"

#include <regex>

using namespace paramtest;

namespace {

// The value of one attribute in a request text.
std::string AttributeOf(const std::string &xml, const std::string &name)
{
    std::smatch m;
    // The leading blank keeps a name from matching the tail of a longer one, such as "name" inside
    // "username". The value ends at the first single quote and is returned as it stands in the
    // text, still escaped.
    const std::regex pattern(" " + name + "='([^']*)'");
    // The marker keeps a missing attribute apart from an empty one, which matters where an empty
    // password is expected.
    return std::regex_search(xml, m, pattern) ? m[1].str() : std::string("(missing)");
}

// The clear text of an enciphered password attribute.
std::string Deciphered(const std::string &hex)
{
    // The zeroed buffer provides the terminator that the conversion to std::string relies on.
    char clear[128] = {};
    NETSDK::CBaseParam::SetPassword(clear, sizeof(clear), hex);
    return clear;
}

} // namespace

TEST(UserRecord, ReadPlacesUsersByIdAndLeavesTheRest)
{
    // 40 characters for a field that keeps 31 and a terminating zero, so the cut becomes visible.
    const std::string longName(40, 'n');
    // Every byte starts as 0x33, which makes unwritten fields recognisable. Ids 0, 3 and 5 have to
    // land in their entries. Id 8, a missing id, an empty id and -1 must be dropped; all but the
    // first could end up in entry 0 if a bad number were read as 0, and as they come after "admin"
    // the name checked below would then be replaced.
    NSD_USER_CFG_S rec = Filled<NSD_USER_CFG_S>(0x33);
    ASSERT_EQ(ParseInto<NETSDK::CParamUser>("<root><code>0</code>"
                                            "<user id='0' name='admin' groupid='0' used='1'/>"
                                            "<user id='3' name='"
                                                + longName
                                                + "' groupid='2' used='1'/>"
                                                  "<user id='8' name='eight' groupid='1' used='1'/>"
                                                  "<user name='noid' groupid='1' used='1'/>"
                                                  "<user id='' name='emptyid'/>"
                                                  "<user id='-1' name='minus'/>"
                                                  "<user id='5' name='' groupid='' used='0x1'/>"
                                                  "</root>",
                                            &rec),
              0);
    EXPECT_STREQ(rec.user[0].name, "admin");
    EXPECT_EQ(+rec.user[0].groupid, 0);
    EXPECT_EQ(+rec.user[0].used, 1);
    EXPECT_EQ(std::string(rec.user[3].name), longName.substr(0, 31));
    EXPECT_EQ(+rec.user[3].groupid, 2);
    // Entry 5: only "used" was given.
    EXPECT_EQ(rec.user[5].name[0], 0x33);
    EXPECT_EQ(+rec.user[5].groupid, 0x33);
    EXPECT_EQ(+rec.user[5].used, 1);

    // Passwords are never read; untouched entries keep every byte.
    const NSD_USER_S before = Filled<NSD_USER_S>(0x33);
    for (int i : { 0, 3 }) {
        EXPECT_EQ(std::memcmp(rec.user[i].password, before.password, sizeof(before.password)), 0);
        EXPECT_EQ(
            std::memcmp(rec.user[i].currentPassword, before.currentPassword, sizeof(before.currentPassword)),
            0);
    }
    for (int i : { 1, 2, 4, 6, 7 })
        EXPECT_EQ(std::memcmp(&rec.user[i], &before, sizeof(before)), 0) << "entry " << i;
}

TEST(UserRecord, BuildWritesAPasswordChange)
{
    // An empty password has to give an empty attribute, not a missing one. The apostrophe in the
    // last name would end its attribute early if it were not escaped.
    const struct
    {
        const char *name;
        const char *current;
        const char *next;
        uint8_t groupid, used;
    } cases[] = {
        { "admin", "old-secret", "new-secret", 0, 1 },
        { "operator", "", "abc", 2, 0 }, // group and use are always written as 0 and 1
        { "o'brien", "x", "", 1, 1 },
    };
    for (const auto &c : cases) {
        NSD_USER_S rec {};
        std::strcpy(rec.name, c.name);
        std::strcpy(rec.currentPassword, c.current);
        std::strcpy(rec.password, c.next);
        rec.groupid = c.groupid;
        rec.used = c.used;
        const std::string xml = Built<NETSDK::CParamUser>(&rec);
        // Both values are taken from the text under test and put back into the expected text, so
        // the full comparison covers everything around them. Their content is checked afterwards
        // by length and by deciphering.
        const std::string oldpwd = AttributeOf(xml, "oldpwd");
        const std::string newpwd = AttributeOf(xml, "newpwd");
        EXPECT_EQ(xml,
                  std::string(kUtf8Head) + "<user username='" + NETSDK::CXmlWriter::Escape(c.name)
                      + "' oldpwd='" + oldpwd + "' newpwd='" + newpwd
                      + "' groupid='0' used='1' />\n</root>\n");
        // Two hex digits stand for one character: "old-secret" has 10 characters and gives 20
        // digits.
        EXPECT_EQ(oldpwd.size(), 2 * std::strlen(c.current)) << c.name;
        EXPECT_EQ(newpwd.size(), 2 * std::strlen(c.next)) << c.name;
        EXPECT_EQ(Deciphered(oldpwd), c.current);
        EXPECT_EQ(Deciphered(newpwd), c.next);
        // Lower-case hex only: no clear password reaches the text.
        EXPECT_TRUE(std::regex_match(oldpwd + newpwd, std::regex("[0-9a-f]*"))) << xml;
    }
}

TEST(UserRecord, PasswordsStayWithinTheirFields)
{
    // A new password of exactly 16 characters has no zero byte in its field; what
    // follows (group, use, current password) is not part of it.
    const struct
    {
        uint8_t groupid, used;
    } neighbours[] = { { 0, 0 }, { 'G', 'U' } };
    // With zeros behind the password, a read that runs past the field would stop at once and go
    // unnoticed. With 'G' and 'U' there it would run on through the current password, giving 16 +
    // 2 + 7 = 25 characters, or 50 digits instead of 32.
    for (const auto &n : neighbours) {
        NSD_USER_S rec = Filled<NSD_USER_S>(0);
        // The 16 characters fill the field, so memcpy is needed: strcpy would write its
        // terminating zero into the byte behind it.
        std::memcpy(rec.password, "0123456789abcdef", 16);
        rec.groupid = n.groupid;
        rec.used = n.used;
        std::strcpy(rec.currentPassword, "current");
        const std::string newpwd = AttributeOf(Built<NETSDK::CParamUser>(&rec), "newpwd");
        EXPECT_EQ(newpwd.size(), 32u);
        EXPECT_EQ(Deciphered(newpwd), "0123456789abcdef");
    }

    // A current password is enciphered whole, up to the field's width.
    NSD_USER_S rec = Filled<NSD_USER_S>('c');
    // Name and new password are made empty, which leaves the current password as the text field
    // without a terminating zero.
    rec.name[0] = 0;
    rec.password[0] = 0;
    const std::string oldpwd = AttributeOf(Built<NETSDK::CParamUser>(&rec), "oldpwd");
    EXPECT_EQ(oldpwd.size(), 2 * sizeof(rec.currentPassword));
    std::string clear(sizeof(rec.currentPassword), 'c');
    char decoded[128] = {};
    NETSDK::CBaseParam::SetPassword(decoded, sizeof(decoded), oldpwd);
    EXPECT_EQ(std::string(decoded), clear);
}

TEST(UserRecord, SharedRules)
{
    ExpectSharedRules({ Case<NETSDK::CParamUser, NSD_USER_CFG_S>("user") });
}

// ---- Against the simulated camera ----

namespace {

class UserCamera : public ParamCamera
{
protected:
    UserCamera()
        : ParamCamera(93)
    {
    }
};

} // namespace

TEST_F(UserCamera, ListAndPasswordChange)
{
    NSD_USER_CFG_S list {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_USER, &list, 0, 0), 0);
    EXPECT_STREQ(list.user[0].name, "admin");
    EXPECT_EQ(+list.user[0].used, 1);

    // Reading fills a whole list, but writing the same parameter kind takes one NSD_USER_S. A copy
    // of the list entry brings the user name along; the passwords have to be filled in by the
    // caller.
    NSD_USER_S change = list.user[0];
    std::strcpy(change.currentPassword, "secret-test");
    // In clear the ampersand would need escaping in XML; enciphered, the attribute holds hex
    // digits alone, so the character has to survive the trip unchanged.
    std::strcpy(change.password, "n3w&pass");
    ASSERT_EQ(session->SetParam(NSD_PARAM_USER, &change, 0, 0), 0);
    const QList<SimLogEntry> edits
        = camera->log().http(QStringLiteral("/cgi/devicemanage.cgi?act=user_edit"));
    ASSERT_EQ(edits.size(), 1);
    const std::string sent = edits[0].data.toStdString();
    EXPECT_EQ(sent, Built<NETSDK::CParamUser>(&change));
    EXPECT_EQ(AttributeOf(sent, "username"), "admin");
    EXPECT_EQ(Deciphered(AttributeOf(sent, "oldpwd")), "secret-test");
    EXPECT_EQ(Deciphered(AttributeOf(sent, "newpwd")), "n3w&pass");
    // Searches the whole body, so the old password may not turn up in clear outside its own
    // attribute either.
    EXPECT_EQ(sent.find("secret-test"), std::string::npos);
}
