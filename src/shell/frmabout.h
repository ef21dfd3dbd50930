#pragma once
// The about box: the database's name, the author credit and the maker's address.

#include <QWidget>

namespace yb::shell {

// The maker's own texts, supplied with the build.
struct AboutTexts {
    QString company;
    QString phone;
    QString web; // left out by the defaults editor
    QString mail;
    QString sponsor;
    QString author;
    static AboutTexts fromBuild();
};

class FrmAbout : public QWidget {
    Q_OBJECT
public:
    FrmAbout(const AboutTexts& texts, bool withWebAddress, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace yb::shell
