#pragma once
#include <QBoxLayout>
#include <QPushButton>
#include <QString>
#include <array>
#include <string>

#include "editors/tunnel/TovinSupport.h"
#include "platform/Ui.h"

// Small pieces both of Tovin's windows use.
namespace TovinWidgets {

inline QString T(const char* token) { return QString::fromStdString(Read_Language::GetToken(token)); }

// Add, change and delete buttons in a row, with their tool tips.
inline std::array<QPushButton*, 3> CommandRow(QWidget* parent, QBoxLayout* into, const char* const (&tips)[3]) {
    static const char* const kFaces[] = {"+", "=", "-"};
    std::array<QPushButton*, 3> b{};
    auto* row = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        b[i] = new QPushButton(kFaces[i], parent);
        b[i]->setToolTip(T(tips[i]));
        row->addWidget(b[i]);
    }
    row->addStretch();
    into->addLayout(row);
    return b;
}

// The open or save dialog of tunnel profile files; empty when cancelled.
inline std::string ChooseFile(Platform::FileDialogRequest::Kind eKind, const std::string& sPreset) {
    Platform::FileDialogRequest req;
    req.eKind = eKind;
    req.sFilter = "LandXML (*.XML)|*.xml|(*.*)|*.*";
    req.sFileName = sPreset;
    const Platform::FileDialogAnswer a = Platform::FileDialogs().Show(req);
    return a.bCancelled ? std::string() : a.sPath;
}

}  // namespace TovinWidgets
