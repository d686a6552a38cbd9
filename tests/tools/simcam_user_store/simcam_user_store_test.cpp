/*
 * Checks SimUserStore, which holds a camera's user list and passwords, through the requests that
 * change them. The tests send XML to apply() with 734 to add, 735 to modify and 733 to delete,
 * then look at the answer code, the listed users and which login digests are accepted. Password
 * fields are sent encrypted, so the store needs the matching key from reset() to read them.
 * Checking state after a refusal matters as much as the code, since a refused request must change
 * nothing.
 */
#include "tools/simcam/simuserstore.h"

#include "core_base/strcipher.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <string>

namespace {

// The ids have gaps, so 1 and 3 are free for the add tests while 2 is taken. The list carries no
// passwords; reset() is given one for admin alone.
const QByteArray kList = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n"
                         "<user id=\"0\" name=\"admin\" groupid=\"0\" used=\"1\" />\n"
                         "<user id=\"2\" name=\"op\" groupid=\"1\" used=\"1\" />\n"
                         "<user id=\"5\" name=\"guest\" groupid=\"2\" used=\"1\" />\n"
                         "</root>\n";

// A password field as the program sends it.
QByteArray field(const std::string &password)
{
    std::string hex;
    EXPECT_TRUE(MERZAN::EncryptFieldText(password, &hex));
    return QByteArray::fromStdString(hex);
}

// The attributes go into the XML as they are, so a caller must escape special characters itself,
// as in "bob&amp;co".
QByteArray request(const QByteArray &attributes)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n<user " + attributes
        + " used='1'/>\n</root>\n";
}

// Builds what a login presents: the MD5 of "user:password" in hex, so the user name is part of the
// digest and must match exactly.
QByteArray digest(const QByteArray &user, const QByteArray &password)
{
    return QCryptographicHash::hash(user + ':' + password, QCryptographicHash::Md5).toHex();
}

// id -> "name/groupid" of the listed users.
std::map<int, std::string> listed(const SimUserStore &store)
{
    std::map<int, std::string> users;
    TiXmlDocument doc;
    doc.Parse(store.listDocument().constData(), nullptr, TIXML_ENCODING_UTF8);
    for (const TiXmlElement *e = doc.RootElement()->FirstChildElement("user"); e;
         e = e->NextSiblingElement("user"))
        users[std::stoi(e->Attribute("id"))]
            = std::string(e->Attribute("name")) + "/" + e->Attribute("groupid");
    return users;
}

class UserStore : public ::testing::Test
{
protected:
    // Runs before each test, so users added or passwords changed in one test do not reach another.
    void SetUp() override { store.reset(kList, "admin", "secret", MERZAN::kFieldCipherKey); }
    SimUserStore store;
};

} // namespace

TEST_F(UserStore, ListsTheFixtureAndLogsInOnlyKnownPasswords)
{
    EXPECT_EQ(listed(store),
              (std::map<int, std::string> { { 0, "admin/0" }, { 2, "op/1" }, { 5, "guest/2" } }));
    EXPECT_TRUE(store.acceptsLogin(digest("admin", "secret")));
    EXPECT_FALSE(store.acceptsLogin(digest("admin", "other")));
    // The store was given no password for op, and that must not be treated as an empty password.
    EXPECT_FALSE(store.acceptsLogin(digest("op", "")));
}

TEST_F(UserStore, AddsTakeAFreeIdAndANewName)
{
    struct Row
    {
        const char *name;
        QByteArray attributes;
        int code;
    };
    // The rows share one store and run in order. Each refused row spoils one thing in an otherwise
    // good request, so its code can be traced to that. Id 3 can be reused throughout because none
    // of the refused requests may occupy it. A name in use has its own code, 532375, unlike the
    // other refusals.
    const Row rows[] = {
        { "added", "id='1' username='bob&amp;co' password='" + field("Passw0rd!") + "' groupid='1'", 0 },
        { "name in use", "id='3' username='op' password='" + field("Passw0rd!") + "' groupid='1'", 532375 },
        { "id in use", "id='2' username='eve' password='" + field("Passw0rd!") + "' groupid='1'", 532225 },
        { "id out of range", "id='8' username='eve' password='" + field("Passw0rd!") + "' groupid='1'",
          532225 },
        { "group out of range", "id='3' username='eve' password='" + field("Passw0rd!") + "' groupid='3'",
          532225 },
        { "password not hex", "id='3' username='eve' password='zz' groupid='1'", 532225 },
        { "password longer than its field",
          "id='3' username='eve' password='" + field(std::string(17, 'a')) + "' groupid='1'", 532225 },
    };
    for (const Row &row : rows)
        EXPECT_EQ(store.apply(734, request(row.attributes)), row.code) << row.name;
    EXPECT_EQ(listed(store).at(1), "bob&co/1");
    // Three users from the start list plus bob make 4, so none of the refused rows left an entry
    // behind.
    EXPECT_EQ(listed(store).size(), 4u);
    // The digest uses the name with a plain '&', so the store must keep the name decoded from XML.
    EXPECT_TRUE(store.acceptsLogin(digest("bob&co", "Passw0rd!")));
}

TEST_F(UserStore, ModifyChecksTheOldPasswordAndAnswersPermissionChanged)
{
    // The new password is valid and only the old one is wrong, so the refusal must come from the
    // comparison with the stored password.
    const QByteArray wrong
        = "username='admin' oldpwd='" + field("nope") + "' newpwd='" + field("NewPass1(") + "' groupid='0'";
    EXPECT_EQ(store.apply(735, request(wrong)), 532225);
    EXPECT_TRUE(store.acceptsLogin(digest("admin", "secret")));

    const QByteArray right
        = "username='admin' oldpwd='" + field("secret") + "' newpwd='" + field("NewPass1(") + "' groupid='2'";
    // A successful modify answers 532376 rather than 0, so a caller cannot take every nonzero code
    // for a failure.
    EXPECT_EQ(store.apply(735, request(right)), 532376);
    EXPECT_TRUE(store.acceptsLogin(digest("admin", "NewPass1(")));
    EXPECT_FALSE(store.acceptsLogin(digest("admin", "secret")));
    // The request asked for group 2, yet the new password is taken and the group change is not.
    EXPECT_EQ(listed(store).at(0), "admin/0"); // the administrator stays one

    // A listed user whose password the camera was not given takes any old password.
    const QByteArray op
        = "username='op' oldpwd='" + field("x") + "' newpwd='" + field("OpPass1.") + "' groupid='2'";
    EXPECT_EQ(store.apply(735, request(op)), 532376);
    EXPECT_EQ(listed(store).at(2), "op/2");
    // The name is matched against the listed users before anything is changed; an unknown one gets
    // 532225 and is not created.
    EXPECT_EQ(store.apply(
                  735, request("username='nobody' oldpwd='" + field("x") + "' newpwd='" + field("y") + "'")),
              532225);
}

TEST_F(UserStore, DeleteFreesTheEntryButNeverTheAdministrator)
{
    // Refusing to delete the administrator has a code of its own, 532374, while an unknown name
    // gets 532225.
    EXPECT_EQ(store.apply(733, "<?xml version=\"1.0\"?><root><user username='admin' /></root>"), 532374);
    EXPECT_EQ(store.apply(733, "<?xml version=\"1.0\"?><root><user username='nobody' /></root>"), 532225);
    EXPECT_EQ(store.apply(733, "<?xml version=\"1.0\"?><root><user username='op' /></root>"), 0);
    // The remaining users keep their ids: guest stays 5 and does not move up into the gap.
    EXPECT_EQ(listed(store), (std::map<int, std::string> { { 0, "admin/0" }, { 5, "guest/2" } }));
    // Its id is free again.
    EXPECT_EQ(
        store.apply(734, request("id='2' username='new' password='" + field("Passw0rd!") + "' groupid='1'")),
        0);
}

TEST_F(UserStore, WithoutAKeyAddsAndModifiesChangeNothing)
{
    // Resets again with no key, replacing the state from SetUp. The encrypted fields cannot be
    // read now, so apply() answers 0 but leaves users and passwords alone.
    store.reset(kList, "admin", "secret", QByteArray());
    EXPECT_EQ(
        store.apply(734, request("id='1' username='bob' password='" + field("Passw0rd!") + "' groupid='1'")),
        0);
    // The answer here is 0, not the 532376 of a modify that took effect.
    EXPECT_EQ(store.apply(735,
                          request("username='admin' oldpwd='" + field("secret") + "' newpwd='"
                                  + field("NewPass1(") + "'")),
              0);
    // Still the three users of the start list, so the add that answered 0 did not create bob.
    EXPECT_EQ(listed(store).size(), 3u);
    EXPECT_TRUE(store.acceptsLogin(digest("admin", "secret")));
}
