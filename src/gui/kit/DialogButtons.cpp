// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/kit/DialogButtons.h"

// Both buttons are created as children of dialog, so it owns them. The returned row has no parent
// until the caller adds it to a layout. Only OK can be made the default.
QHBoxLayout* NewOkCancelRow(QWidget* dialog, QPushButton*& btnOk, QPushButton*& btnCancel, bool okIsDefault)
{
    btnOk = new QPushButton(QStringLiteral("&OK"), dialog);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(okIsDefault);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), dialog);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    return buttons;
}
