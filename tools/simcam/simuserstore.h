#pragma once

#include <QByteArray>
#include <QMap>

#include <array>
#include <mutex>

// The camera's accounts: eight entries by id, listed to reads of the user list and changed by the
// add, modify and delete commands. Passwords in requests are RC4 under the field key as hex; a
// camera without a key takes adds and modifies without applying them.
class SimUserStore
{
public:
    static constexpr int kEntries = 8;

    // Starts over from a user list document, the login account and the field key.
    void reset(const QByteArray &listDocument, const QByteArray &loginUser, const QByteArray &loginPassword,
               const QByteArray &fieldKey);

    // The user list as the camera answers it.
    QByteArray listDocument() const;
    // Whether a login digest (MD5 of "user:password", hex) names an account with that password.
    bool acceptsLogin(const QByteArray &digest) const;
    // The login digest of every account whose password the camera knows, by user name.
    QList<QByteArray> loginDigests() const;

    // Applies a user command (733 delete, 734 add, 735 modify) and gives the answer code.
    int apply(int command, const QByteArray &xml);

private:
    struct Entry
    {
        bool present = false;
        QByteArray name;
        int groupid = 0;
        int used = 1;
    };

    int add(const QMap<QByteArray, QByteArray> &attributes);
    int modify(const QMap<QByteArray, QByteArray> &attributes);
    int remove(const QMap<QByteArray, QByteArray> &attributes);
    int indexOf(const QByteArray &name) const;
    bool decipher(const QByteArray &hex, QByteArray *text) const;

    mutable std::mutex mutex_;
    std::array<Entry, kEntries> entries_;
    QMap<QByteArray, QByteArray> passwords_; // by user name; only the ones the camera knows
    QByteArray fieldKey_;
};
