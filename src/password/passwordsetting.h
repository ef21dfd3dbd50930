#pragma once
// The administrator password of the defaults editor, kept only as a salted Argon2id
// hash in the settings file; the password itself is never stored, logged or shown.

#include <QString>
#include <optional>

namespace yb::password {

inline constexpr const char* PasswordSettingsFile = "Keldmoor.conf";

class PasswordSetting {
public:
    explicit PasswordSetting(QString settingsPath) : path_(std::move(settingsPath)) {}

    enum class Check { Passed, Failed, Unavailable };
    // Compares the whole text exactly (letter case and blanks count) with the stored
    // hash. Unavailable when the setting is missing or damaged; `error` then says why.
    Check check(const QString& candidate, QString* error = nullptr) const;

    // Stores a new password's hash; on failure returns false with `error` set.
    bool store(const QString& password, QString* error = nullptr) const;

    const QString& path() const { return path_; }

private:
    QString path_;
};

// A fresh Argon2id hash string of a password (empty if hashing failed).
QString hashPassword(const QString& password);

} // namespace yb::password
