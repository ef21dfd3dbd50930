#pragma once
// The refusals every export command of a window makes: a pipe is refused and stays a
// pipe, and a file on a full disk keeps its old bytes, each said through the dialogs.

#include <QString>

class QWidget;

namespace yb::test {

class FakeDialogs;

// Clicks `button` of `window` twice, answering its file question with a pipe made in
// `folder` and then with a file on a full small disk (where one can be mounted). Fails the
// running test through QVERIFY; the caller checks QTest::currentTestFailed().
void checkExportRefusals(QWidget* window, const QString& button, FakeDialogs& dialogs,
                         const QString& folder);

} // namespace yb::test
