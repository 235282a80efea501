/*
 * Lays out two lines of text, the product with its three-part version number and a short
 * description, above an OK button that closes the dialog as accepted.
 */
#include "programs/tovin/frmAbout.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/SystemValues.h"

frmAbout::frmAbout(QWidget* owner) : QDialog(owner) {
    setObjectName("frmAbout");
    setWindowTitle("About Tovin");
    auto* lay = new QVBoxLayout(this);
    lblInfo[0] = new QLabel(QString("Tovin    %1.%2.%3")
                                .arg(Platform::VersionMajor())
                                .arg(Platform::VersionMinor())
                                .arg(Platform::VersionRevision()),
                            this);
    lblInfo[1] = new QLabel("Tunnel section editor of the Kestrun converters.", this);
    lay->addWidget(lblInfo[0]);
    lay->addWidget(lblInfo[1]);
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // The button box only reports the click; without this connection OK would leave the dialog
    // open.
    connect(ok, &QDialogButtonBox::accepted, this, &QDialog::accept);
    lay->addWidget(ok);
}
