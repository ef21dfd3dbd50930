#pragma once
// Keldmoor run whole for the tests of its windows: a folder of its own with the shipped
// master and the password "Timber" stored, the seams faked, and the selection screen
// shown. For tests that link the defaults editor.

#include "admin/adminnavigator.h"
#include "adminselection/frmmainadmin.h"
#include "fakes.h"
#include "fixture.h"
#include "password/passwordsetting.h"

#include <QTest>
#include <memory>

namespace yb::test {

// The program and its fakes, as members of a test class (which derives from QObject
// first and from this second).
struct KeldmoorProgram {
    std::unique_ptr<TempWorkdir> dir;
    std::unique_ptr<password::PasswordSetting> password;
    FakeDialogs dialogs;
    FakeEnd end;
    std::unique_ptr<admin::AdminNavigator> editor;

    void startEditor() {
        dir = std::make_unique<TempWorkdir>();
        QVERIFY(copyShippedMaster());
        password = std::make_unique<password::PasswordSetting>("Keldmoor.conf");
        QVERIFY(password->store("Timber"));
        dialogs = {};
        end = {};
        editor = std::make_unique<admin::AdminNavigator>(*password, dialogs, end, 10);
        editor->start();
        QTRY_VERIFY(editor->main() && editor->main()->isVisible());
    }
    void stopEditor() {
        editor.reset();
        dir.reset();
    }
};

} // namespace yb::test
